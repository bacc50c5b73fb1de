#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace velunor {

// The grade a plan's title, a table's heading or a file's name names, as teachers write it
// ("для 5 класса", "в 10 классе", "5-й класс", "7 кл.", "КТП математика 5А"): "5", "10"; empty
// where it names none, or a range of grades ("5-9 классы").
QString gradeIn(QStringView text);

// The subject of subjects that the text names in any case ("по математике", "Физическая
// культура", "по русскому языку"), as the subjects' list writes it; the longest where several
// fit ("по физической культуре" is not physics). Empty where none.
QString subjectIn(QStringView text, const QStringList& subjects);

// The subject of the first of a plan's titles that names one.
QString subjectOfPlan(const QStringList& titles, const QStringList& subjects);

}  // namespace velunor
