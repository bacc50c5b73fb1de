#include "map_in_form.h"

#include "form_marks.h"
#include "map_output.h"
#include "package_archive.h"

#include <QLocale>

#include <map>

namespace velunor {
namespace {

// A text of the form and what it says of the text in its place in a map: the marks it holds, each
// occurrence in order, and a pattern of the text around them as the form has it.
class FormText {
public:
    explicit FormText(const QString& text)
    {
        QString expression = QStringLiteral("\\A");
        qsizetype after = 0;
        for (const QRegularExpressionMatch& found : markExpression().globalMatch(text)) {
            expression += QRegularExpression::escape(text.sliced(after, found.capturedStart() - after))
                          + QStringLiteral("(.*?)");
            marks.push_back(formMarkNamed(markName(found.captured())));
            names.push_back(ownColumnName(found.captured()));
            after = found.capturedEnd();
        }
        expression += QRegularExpression::escape(text.sliced(after)) + QStringLiteral("\\z");
        pattern = QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
    }

    bool hasMarks() const { return !marks.empty(); }

    // Each mark's value in the text, with the mark (none for an unknown one) and its name, where
    // the text is laid out as the form's (a text without marks: the same text); nothing where it
    // is not.
    struct Value {
        const FormMark* mark;
        QString name;
        QString text;
    };
    std::optional<std::vector<Value>> valuesIn(const QString& text) const
    {
        const QRegularExpressionMatch match = pattern.match(text);
        if (!match.hasMatch())
            return std::nullopt;
        std::vector<Value> values;
        for (std::size_t mark = 0; mark < marks.size(); ++mark)
            values.push_back({marks[mark], names[mark], match.captured(int(mark) + 1)});
        return values;
    }

    bool hasStageMark() const
    {
        return std::any_of(marks.begin(), marks.end(), [](const FormMark* mark) { return mark && mark->kind == MarkKind::Stage; });
    }

private:
    std::vector<const FormMark*> marks;
    std::vector<QString> names;
    QRegularExpression pattern;
};

// The lesson as the marks' values fill it; the first value of a field stands.
class Filling {
public:
    // Whether the map's text is laid out as the form's text; its values taken when it is.
    bool take(const QString& formText, const QString& mapText, LessonStage* stage = nullptr)
    {
        const std::optional values = FormText(formText).valuesIn(mapText);
        if (!values)
            return false;
        for (const FormText::Value& value : *values) {
            if (!value.mark) {
                // In the stage row, a column of the school's own.
                if (stage)
                    setStageText(*stage, schoolColumn(value.name), value.text);
            } else if (value.mark->kind == MarkKind::Field && !lesson.texts.contains(value.mark->field)) {
                lesson.texts[value.mark->field] = value.text;
            } else if (value.mark->kind == MarkKind::Stage && stage) {
                setStageText(*stage, stageColumns()[value.mark->stageColumn], value.text);
            }
        }
        return true;
    }

    Lesson lesson;
};

std::vector<const DocumentBlock*> blocksOf(const std::vector<DocumentBlock>& blocks, DocumentBlock::Kind kind)
{
    std::vector<const DocumentBlock*> found;
    for (const DocumentBlock& block : blocks) {
        if (block.kind == kind)
            found.push_back(&block);
    }
    return found;
}

// Row by row and cell by cell, the map's rows laid out as the form's.
bool takeRows(Filling& filling, const std::vector<QStringList>& form, const std::vector<QStringList>& map,
              std::size_t formFirst, std::size_t mapFirst, std::size_t count, LessonStage* stage = nullptr)
{
    for (std::size_t row = 0; row < count; ++row) {
        const QStringList& formRow = form[formFirst + row];
        const QStringList& mapRow = map[mapFirst + row];
        if (formRow.size() != mapRow.size())
            return false;
        for (qsizetype cell = 0; cell < formRow.size(); ++cell) {
            if (!filling.take(formRow[cell], mapRow[cell], stage))
                return false;
        }
    }
    return true;
}

bool takeTable(Filling& filling, const std::vector<QStringList>& form, const std::vector<QStringList>& map)
{
    const auto stageRow = std::find_if(form.begin(), form.end(), [](const QStringList& row) {
        return std::any_of(row.begin(), row.end(), [](const QString& cell) { return FormText(cell).hasStageMark(); });
    });
    if (stageRow == form.end())
        return form.size() == map.size() && takeRows(filling, form, map, 0, 0, form.size());
    const std::size_t above = std::size_t(stageRow - form.begin());
    const std::size_t below = form.size() - above - 1;
    if (map.size() < above + below + 1)
        return false;
    if (!takeRows(filling, form, map, 0, 0, above) || !takeRows(filling, form, map, above + 1, map.size() - below, below))
        return false;
    const std::size_t stages = map.size() - above - below;
    for (std::size_t row = above; row < above + stages; ++row) {
        LessonStage stage;
        if (!takeRows(filling, form, map, above, row, 1, &stage))
            return false;
        // The stage row of a map saved without stages stays once, its marks empty.
        if (stages > 1 || stage != LessonStage{})
            filling.lesson.stages.push_back(std::move(stage));
    }
    return true;
}

}  // namespace

std::optional<Lesson> readMapInForm(const QString& path, const std::vector<DocumentBlock>& map,
                                    const std::vector<DocumentBlock>& form)
{
    using Kind = DocumentBlock::Kind;
    const auto formTables = blocksOf(form, Kind::Table);
    const auto mapTables = blocksOf(map, Kind::Table);
    if (formTables.size() != mapTables.size())
        return std::nullopt;
    Filling filling;
    for (std::size_t table = 0; table < formTables.size(); ++table) {
        if (!takeTable(filling, formTables[table]->rows, mapTables[table]->rows))
            return std::nullopt;
    }
    // A paragraph's value may have made paragraphs of its own: each marked paragraph of the form
    // is looked for after the one found before it.
    // A paragraph that is a mark alone matches any text: it is looked for after the paragraph
    // above it, a label's, found as the form has it.
    const auto mapParagraphs = blocksOf(map, Kind::Paragraph);
    const auto formParagraphs = blocksOf(form, Kind::Paragraph);
    auto next = mapParagraphs.begin();
    for (auto formParagraph = formParagraphs.begin(); formParagraph != formParagraphs.end(); ++formParagraph) {
        const DocumentBlock* paragraph = *formParagraph;
        if (!FormText(paragraph->text).hasMarks()) {
            const auto under = formParagraph + 1;
            const bool labelsMarkAlone = under != formParagraphs.end() && markExpression().match((*under)->text.trimmed()).captured()
                                                                          == (*under)->text.trimmed();
            if (!labelsMarkAlone || paragraph->text.trimmed().isEmpty())
                continue;
            next = std::find_if(next, mapParagraphs.end(), [&](const DocumentBlock* candidate) { return candidate->text == paragraph->text; });
            if (next == mapParagraphs.end())
                return std::nullopt;
            ++next;
            continue;
        }
        next = std::find_if(next, mapParagraphs.end(),
                            [&](const DocumentBlock* candidate) { return filling.take(paragraph->text, candidate->text); });
        if (next == mapParagraphs.end())
            return std::nullopt;
        ++next;
    }
    Lesson& lesson = filling.lesson;
    if (lesson.texts.empty() && lesson.stages.empty())
        return std::nullopt;
    const QDate date = QLocale::system().toDate(lesson.texts[Meaning::Date].trimmed(), QLocale::ShortFormat);
    lesson.texts.erase(Meaning::Date);
    if (date.isValid())
        lesson.date = date;
    if (lesson.text(Meaning::Subject).isEmpty())
        lesson.texts[Meaning::Subject] =
            subjectOfMapFile(path, lesson.text(Meaning::Class), lesson.text(Meaning::LessonNumber));
    return lesson;
}

std::optional<Lesson> openMapInForm(const QString& path, const SchoolForm* form)
{
    if (!form)
        return std::nullopt;
    try {
        return readMapInForm(path, documentBlocks(path), form->marked);
    } catch (const PackageError&) {
        return std::nullopt;  // read as any other map, which says why it cannot be
    }
}

}  // namespace velunor
