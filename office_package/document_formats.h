#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>

namespace velunor {

// The formats a teacher's documents come in, a suffix a row: the kind a file dialog names it by,
// and whether the program reads it as it is or from a .docx that Word or LibreOffice converted.
struct DocumentFormat {
    QStringView suffix;
    QStringView kind;
    bool converted = false;
};

inline constexpr DocumentFormat documentFormats[] = {
    {u"docx", u"Документ Word"},
    {u"dotx", u"Шаблон Word"},
    {u"doc", u"Документ Word", true},
    {u"rtf", u"Документ Word", true},
    {u"odt", u"Текст OpenDocument", true},
    {u"xlsx", u"Книга Excel"},
    {u"ods", u"Таблица OpenDocument"},
    {u"csv", u"Текст CSV"},
};

// Which of the formats each reading takes, in the order its file dialog lists them.
inline constexpr std::initializer_list<QStringView> lessonMapSuffixes = {u"docx", u"doc", u"odt", u"rtf"};
inline constexpr std::initializer_list<QStringView> mapFormSuffixes = {u"docx", u"dotx", u"doc", u"rtf", u"odt"};
inline constexpr std::initializer_list<QStringView> yearPlanSuffixes = {u"docx", u"doc", u"rtf", u"odt",
                                                                        u"xlsx", u"ods", u"csv"};

// Whether a suffix (lower case) is of a format read only from its conversion to .docx.
bool isConvertedFormat(QStringView suffix);

// A file dialog's filter for the suffixes: first all of them under the reading's name, then each
// kind with its suffixes ("Технологические карты (*.docx *.doc);;Документ Word (*.docx *.doc)").
QString fileDialogFilter(QStringView readingName, std::initializer_list<QStringView> suffixes);

// The suffixes as a folder listing's name filters ("*.docx").
QStringList nameFilters(std::initializer_list<QStringView> suffixes);

// What a teacher is advised to do with a document the program cannot read as it stands: the
// document named ("карту", "КТП") with its pronoun ("её", "его").
QString saveAsDocxAdvice(QStringView document, QStringView pronoun);

}  // namespace velunor
