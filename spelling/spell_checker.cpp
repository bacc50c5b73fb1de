/*
 * Splits text into words, judges them against Hunspell's dictionaries and keeps a text's marks up
 * to date while it is edited. misspelt cuts the text with wordsOf and asks isCorrect about each
 * word, which goes from the cache of earlier answers to capitals, known words and then the
 * dictionaries. marksAfterChange narrows an edit to the pieces it touches and sends those through
 * misspelt. Positions count from the start of the whole text, also when a part is asked for.
 * setKnownWords empties the cache, since the answers in it depend on the known words.
 */
#include "spell_checker.h"

#include "lesson_names.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <hunspell/hunspell.hxx>

#include <algorithm>

namespace velunor {
namespace {

// The letters of Russian text are looked up in Unicode's tables by none of these: most of what is
// checked is Cyrillic.
bool isCyrillicLetter(QChar ch)
{
    return (ch.unicode() >= 0x0410 && ch.unicode() <= 0x044F) || ch.unicode() == 0x0401 || ch.unicode() == 0x0451;
}

bool isWordLetter(QChar ch)
{
    // A combining mark, such as a stress accent over a vowel, stays inside its word instead of
    // cutting it in two.
    return isCyrillicLetter(ch) || ch.isLetter() || ch.category() == QChar::Mark_NonSpacing;
}

bool isSpace(QChar ch)
{
    return !isCyrillicLetter(ch) && ch.isSpace();
}

bool isJoiner(QChar ch)
{
    return ch == u'-' || ch == u'\'' || ch == u'’' || ch == QChar(0x2011);
}

// An e-mail or web address: no word of it is checked.
bool isAddress(QStringView piece)
{
    return piece.contains(u'@') || piece.contains(u"://") || piece.startsWith(u"www.", Qt::CaseInsensitive);
}

bool isLatin(QStringView word)
{
    // Characters that are not letters do not count, so "don't" is Latin; one Cyrillic letter is
    // enough to send the word to the Russian dictionary.
    return std::all_of(word.begin(), word.end(), [](QChar ch) { return !ch.isLetter() || ch.unicode() < 0x250; });
}

bool isCapitalsOnly(QStringView word)
{
    int letters = 0;
    for (const QChar ch : word) {
        if (ch.isLower())
            return false;
        letters += ch.isLetter();
    }
    // A hyphen neither counts nor disqualifies. "ФГОС" has four letters and passes; "Я" has one
    // and does not.
    return letters > 1;
}

bool spells(const Hunspell& dictionary, const QString& word)
{
    // Hunspell's spell is not a const method, hence the cast. The word goes over as UTF-8, so the
    // dictionaries must be in UTF-8.
    return const_cast<Hunspell&>(dictionary).spell(word.toStdString());
}

// The words of school method the dictionary lacks, each with the forms of the dictionary word
// written after it.
void addSchoolWords(Hunspell& dictionary)
{
    QFile list(QStringLiteral(":/spelling/school_words.txt"));
    list.open(QIODevice::ReadOnly);
    for (const QByteArray& line : list.readAll().split('\n')) {
        // An empty line still splits into one empty string, so front() is there to ask. Two words
        // on a line give the first the affixes of the second; a word alone gets no further forms.
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.front().isEmpty() || words.front().startsWith('#'))
            continue;
        if (words.size() > 1)
            dictionary.add_with_affix(words[0].toStdString(), words[1].toStdString());
        else
            dictionary.add(words[0].toStdString());
    }
}

}  // namespace

WordSpan piecesAround(QStringView text, qsizetype from, qsizetype to)
{
    if (to < 0 || to > text.size())
        to = text.size();
    // to is settled first, as clamp needs 0 <= to. In "мама мыла раму", 6 to 7 widens to start 5,
    // length 4; an empty range inside a word widens to its piece as well.
    from = std::clamp<qsizetype>(from, 0, to);
    while (from > 0 && !isSpace(text[from - 1]))
        --from;
    while (to < text.size() && !isSpace(text[to]))
        ++to;
    return {from, to - from};
}

std::vector<WordSpan> wordsOf(QStringView text, qsizetype from, qsizetype to)
{
    // Out to the spaces around the part asked for, so that a piece is judged whole.
    const WordSpan part = piecesAround(text, from, to);
    from = part.start;
    to = part.end();
    std::vector<WordSpan> words;
    for (qsizetype pieceStart = from; pieceStart < to;) {
        while (pieceStart < to && isSpace(text[pieceStart]))
            ++pieceStart;
        qsizetype pieceEnd = pieceStart;
        while (pieceEnd < to && !isSpace(text[pieceEnd]))
            ++pieceEnd;
        const QStringView piece = text.sliced(pieceStart, pieceEnd - pieceStart);
        if (!isAddress(piece)) {
            for (qsizetype at = 0; at < piece.size();) {
                if (!isWordLetter(piece[at])) {
                    ++at;
                    continue;
                }
                qsizetype end = at;
                // A joiner is taken in when a letter follows: "кто-то" is one word, "кто-" gives
                // "кто", and "кто--то" gives two words.
                while (end < piece.size()
                       && (isWordLetter(piece[end])
                           || (isJoiner(piece[end]) && end + 1 < piece.size() && isWordLetter(piece[end + 1]))))
                    ++end;
                // A word next to a digit, as in "11кл", is left out whole. The length test drops
                // single letters.
                const bool touchesDigit = (at > 0 && piece[at - 1].isDigit()) || (end < piece.size() && piece[end].isDigit());
                if (!touchesDigit && end - at > 1)
                    words.push_back({pieceStart + at, end - at});
                at = end;
            }
        }
        pieceStart = pieceEnd;
    }
    return words;
}

// Defined here, where Hunspell is a complete type; the header just declares it, and unique_ptr
// could not delete it there.
SpellChecker::~SpellChecker() = default;

QStringList SpellChecker::standardFolders()
{
#ifdef Q_OS_WIN
    // Windows has no dictionaries of its own for Hunspell: the installer puts Debian's beside the
    // program.
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/" VELUNOR_DICTIONARIES_FROM_PROGRAM)};
#else
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell/dicts")};
#endif
}

std::unique_ptr<SpellChecker> SpellChecker::load(const QStringList& folders)
{
    auto dictionary = [](const QString& folder, const QString& name) -> std::unique_ptr<Hunspell> {
        const QString affixes = folder + u'/' + name + QStringLiteral(".aff");
        const QString words = folder + u'/' + name + QStringLiteral(".dic");
        if (!QFileInfo::exists(affixes) || !QFileInfo::exists(words))
            return nullptr;
        return std::make_unique<Hunspell>(QFile::encodeName(affixes).constData(), QFile::encodeName(words).constData());
    };
    for (const QString& folder : folders) {
        std::unique_ptr<Hunspell> russian = dictionary(folder, QStringLiteral("ru_RU"));
        if (!russian)
            continue;
        addSchoolWords(*russian);
        std::unique_ptr<SpellChecker> checker(new SpellChecker);
        checker->russian = std::move(russian);
        // Searched from the first folder again, so English may come from another folder than
        // Russian; with none, english stays null and Latin words pass.
        for (const QString& englishFolder : folders) {
            if ((checker->english = dictionary(englishFolder, QStringLiteral("en_US"))))
                break;
        }
        return checker;
    }
    return nullptr;
}

bool SpellChecker::inDictionary(const QString& word) const
{
    if (isLatin(word))
        return !english || spells(*english, word);
    if (spells(*russian, word))
        return true;
    // ё written as е, or е where the dictionary has ё: each way, as far as a word has few of them.
    QString plain = word;
    for (QChar& ch : plain)
        ch = yoAsYe(ch);
    if (plain != word && spells(*russian, plain))
        return true;
    std::vector<qsizetype> es;
    for (qsizetype at = 0; at < word.size(); ++at) {
        if (word[at] == u'е' || word[at] == u'Е')
            es.push_back(at);
    }
    if (es.empty() || es.size() > 4)
        return false;
    // Bit i of variant says whether the i-th е becomes ё; 0 is skipped as the word itself, already
    // looked up. "еще" has two: 1 tries "ёще", 2 tries "ещё". With the limit of four there are at
    // most 15 lookups.
    for (unsigned variant = 1; variant < (1u << es.size()); ++variant) {
        QString withYo = word;
        for (std::size_t index = 0; index < es.size(); ++index) {
            if (variant & (1u << index))
                withYo[es[index]] = withYo[es[index]] == u'е' ? u'ё' : u'Ё';
        }
        if (spells(*russian, withYo))
            return true;
    }
    return false;
}

bool SpellChecker::isCorrect(const QString& word)
{
    if (const auto found = checked.constFind(word); found != checked.cend())
        return *found;
    // The dictionaries come last, as they may take many lookups. known is in lower case, while the
    // cache keeps the word as written.
    const bool correct = isCapitalsOnly(word) || known.contains(word.toLower()) || inDictionary(word);
    checked.insert(word, correct);
    return correct;
}

QStringList SpellChecker::suggestions(const QString& word, int most)
{
    Hunspell& dictionary = isLatin(word) && english ? *english : *russian;
    QStringList found;
    for (const std::string& suggestion : dictionary.suggest(word.toStdString())) {
        if (found.size() == most)
            break;
        found.append(QString::fromStdString(suggestion));
    }
    return found;
}

std::vector<WordSpan> SpellChecker::misspelt(QStringView text, qsizetype from, qsizetype to)
{
    std::vector<WordSpan> wrong;
    for (const WordSpan& word : wordsOf(text, from, to)) {
        if (!isCorrect(text.sliced(word.start, word.length).toString()))
            wrong.push_back(word);
    }
    return wrong;
}

QSet<QString> SpellChecker::wordsOfTexts(const QStringList& texts)
{
    QSet<QString> words;
    for (const QString& text : texts) {
        for (const WordSpan& word : wordsOf(text))
            words.insert(QStringView(text).sliced(word.start, word.length).toString().toLower());
    }
    return words;
}

void SpellChecker::setKnownWords(QSet<QString> words)
{
    known = std::move(words);
    checked.clear();
}

TextMarks marksAfterChange(SpellChecker& checker, const QString& before, const std::vector<WordSpan>& marks,
                           const QString& text, std::optional<qsizetype> typingAt)
{
    qsizetype prefix = 0;
    const qsizetype shortest = std::min(before.size(), text.size());
    while (prefix < shortest && before[prefix] == text[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The bound keeps a letter from counting at both ends: "аа" to "ааа" has prefix 2 and suffix
    // 0, so the change is the third letter.
    while (suffix < shortest - prefix && before[before.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    const WordSpan oldPart = piecesAround(before, prefix, before.size() - suffix);
    const WordSpan newPart = piecesAround(text, prefix, text.size() - suffix);
    // Adding ы to "мама мла раму" gives prefix 6 and suffix 7. The old part is 5 to 8, the new one
    // 5 to 9, and shift 1 moves a mark on "раму" from 9 to 10.
    const qsizetype shift = text.size() - before.size();

    TextMarks now;
    // Marks inside the old part are dropped, as its words are checked anew. The loops go before,
    // inside, after, so marks given in order come out in order.
    for (const WordSpan& word : marks) {
        if (word.end() <= oldPart.start)
            now.marks.push_back(word);
    }
    for (const WordSpan& word : checker.misspelt(text, newPart.start, newPart.end())) {
        // Held apart from marks: a later call reports this word if the caller adds it to the marks
        // or its piece is checked again.
        if (typingAt && word.end() == *typingAt)
            now.atCaret = word;
        else
            now.marks.push_back(word);
    }
    for (const WordSpan& word : marks) {
        if (word.start >= oldPart.end())
            now.marks.push_back({word.start + shift, word.length});
    }
    return now;
}

}  // namespace velunor
