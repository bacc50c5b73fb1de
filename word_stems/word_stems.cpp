#include "word_stems.h"

#include "lesson_names.h"

#include <libstemmer.h>

#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace velunor {
namespace {

constexpr qsizetype shortestWord = 3;

struct StemmerRelease {
    void operator()(sb_stemmer* stemmer) const { sb_stemmer_delete(stemmer); }
};

// A Snowball stemmer keeps its state between calls: one for each thread.
sb_stemmer& russianStemmer()
{
    thread_local const std::unique_ptr<sb_stemmer, StemmerRelease> stemmer(sb_stemmer_new("russian", "UTF_8"));
    return *stemmer;
}

QString stemOf(const QString& word)
{
    const QByteArray bytes = word.toUtf8();
    sb_stemmer& stemmer = russianStemmer();
    const sb_symbol* stem = sb_stemmer_stem(&stemmer, reinterpret_cast<const sb_symbol*>(bytes.constData()), int(bytes.size()));
    if (stem == nullptr)
        return word;
    return QString::fromUtf8(reinterpret_cast<const char*>(stem), sb_stemmer_length(&stemmer));
}

}  // namespace

QStringList wordStems(QStringView text)
{
    static const QRegularExpression nonLetters(QStringLiteral("[^\\p{L}]+"));
    QStringList stems;
    QSet<QString> seen;
    for (const QString& word : folded(text).split(nonLetters, Qt::SkipEmptyParts)) {
        if (word.size() < shortestWord)
            continue;
        QString stem = stemOf(word);
        if (!seen.contains(stem)) {
            seen.insert(stem);
            stems.append(std::move(stem));
        }
    }
    return stems;
}

int sharedStems(const QStringList& stems, const QStringList& others)
{
    int shared = 0;
    for (const QString& stem : stems)
        shared += others.contains(stem) ? 1 : 0;
    return shared;
}

}  // namespace velunor
