#include "word_stems.h"

#include "lesson_names.h"

#include <libstemmer.h>

#include <QHash>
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

QString stemmed(const QString& word)
{
    const QByteArray bytes = word.toUtf8();
    sb_stemmer& stemmer = russianStemmer();
    const sb_symbol* stem = sb_stemmer_stem(&stemmer, reinterpret_cast<const sb_symbol*>(bytes.constData()), int(bytes.size()));
    if (stem == nullptr)
        return word;
    return QString::fromUtf8(reinterpret_cast<const char*>(stem), sb_stemmer_length(&stemmer));
}

// The same words recur in a lesson's fields and stages and in every review of them after a
// change: each is cut once, up to a bound on the words kept.
QString stemOf(const QString& word)
{
    constexpr qsizetype wordsKept = 50'000;
    thread_local QHash<QString, QString> stems;
    if (const auto kept = stems.constFind(word); kept != stems.constEnd())
        return *kept;
    if (stems.size() >= wordsKept)
        stems.clear();
    return *stems.insert(word, stemmed(word));
}

}  // namespace

QStringList wordStems(QStringView text)
{
    const QString letters = folded(text);
    QStringList stems;
    QSet<QString> seen;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= letters.size(); ++at) {
        if (at < letters.size() && letters[at].isLetter())
            continue;
        if (at - start >= shortestWord) {
            QString stem = stemOf(letters.sliced(start, at - start));
            if (!seen.contains(stem)) {
                seen.insert(stem);
                stems.append(std::move(stem));
            }
        }
        start = at + 1;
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
