/*
 * Keeps the lesson's fields as a JSON object with three entries: the time written, the saved flag
 * and the texts by field name. The reader and the writer must agree on these keys. Reading gives a
 * complete draft or none, moving a damaged file aside; writing goes through a temporary file that
 * takes the old draft's place only at the end.
 */
#include "lesson_draft.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace velunor {
namespace {

void setAside(const QString& path)
{
    QFile::rename(path, path + QStringLiteral(".damaged-")
                            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

}  // namespace

std::optional<LessonDraft> readDraft(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    QJsonParseError error;
    // A file that cannot be opened gives an empty document, which fails the check below just as
    // broken JSON does.
    const QJsonDocument json = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error)
                                                              : QJsonDocument();
    const QJsonObject root = json.object();
    const QJsonObject fields = root.value(QStringLiteral("fields")).toObject();
    LessonDraft draft;
    draft.written = QDateTime::fromString(root.value(QStringLiteral("written")).toString(), Qt::ISODate);
    draft.saved = root.value(QStringLiteral("saved")).toBool();
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        if (!field.value().isString())
            break;
        draft.fields[field.key()] = field.value().toString();
    }
    // A value that is not text ends the loop early, so the counts differ: with three fields and a
    // number in the second, 1 is held against 3.
    if (!json.isObject() || !draft.written.isValid() || draft.fields.size() != std::size_t(fields.size())) {
        // Closed first because Windows may refuse to rename an open file.
        file.close();
        setAside(path);
        return std::nullopt;
    }
    return draft;
}

bool writeDraft(const QString& path, const LessonDraft& draft)
{
    QJsonObject fields;
    for (const auto& [name, text] : draft.fields)
        fields.insert(name, text);
    const QJsonObject root{{QStringLiteral("written"), draft.written.toString(Qt::ISODateWithMs)},
                           {QStringLiteral("saved"), draft.saved},
                           {QStringLiteral("fields"), fields}};
    const QByteArray bytes = QJsonDocument(root).toJson();
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    // Without commit, QSaveFile drops its temporary file and the earlier draft stays, so a short
    // write must stop here.
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size()
           && file.commit();
}

}  // namespace velunor
