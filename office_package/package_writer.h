#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QIODevice;

namespace velunor {

// One part of a package to be made: its name inside the package and its bytes.
struct PackagePart {
    QString name;
    QByteArray bytes;
};

// A zip package of the parts, in their order, made in memory; empty where it could not be made.
QByteArray packageBytes(const std::vector<PackagePart>& parts);

enum class PackageWrite { Written, NotMade, OutputFailed };

// A package kept in memory to make others from, as a school's form makes every map: opened once
// and shared. A package written from it copies each part as it is stored, not even inflated and
// deflated again, except the parts given in their place; it is written to out as it is read from
// memory, piece by piece, never held whole a second time. One write at a time.
class KeptPackage {
public:
    explicit KeptPackage(QByteArray bytes);
    ~KeptPackage();
    KeptPackage(const KeptPackage&) = delete;
    KeptPackage& operator=(const KeptPackage&) = delete;

    // NotMade where the kept package cannot be opened or a part not copied.
    PackageWrite writeWith(QIODevice& out, const std::map<QString, QByteArray>& replaced);

private:
    struct Archive;
    const QByteArray bytes;
    std::mutex writing;
    std::unique_ptr<Archive> archive;  // opened at the first write
};

}  // namespace velunor
