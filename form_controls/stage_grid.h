#pragma once

#include "course_columns.h"
#include "lesson.h"

#include <QTableWidget>
#include <QTextLayout>

#include <functional>
#include <vector>

class QMenu;
class QPlainTextEdit;

namespace velunor {

class StageCellDelegate;

// What a cell's phrase entries do with a phrase of the column, in the cell's stage.
using StagePhraseAction = std::function<void(const StageColumn& column, const QString& phrase, const QString& stage)>;

// The table of a lesson's stages. A text cell wraps its text, may hold line breaks (Shift+Enter)
// and offers its column's phrases as the teacher types and on F4 or Alt+Down; Enter or Tab
// commits it. The minutes take whole numbers 0–999. Tab walks the cells and leaves the table
// after the last one (or before the first, with Shift+Tab), also from an open editor.
class StageGrid : public QTableWidget {
public:
    explicit StageGrid(QWidget* parent);

    // The columns as their list holds them, each under its title.
    void showColumns();
    // The school's columns, by name, after the lesson's five; the cells are shown again.
    void setOwnColumns(const QStringList& names);
    const CourseColumns& columns() const { return courseColumns; }

    // Why the columns are fitted: the table's width changed, or only what it holds.
    enum class Fit { ToWidth, ToContent };
    // The columns share the width by what they hold: each at least as wide as its longest word
    // (title or cell) up to its share of the table (a fifth at least), the rest by the length of
    // its texts, an empty column by its width in the map; the minutes only as wide as their
    // title's words. The titles wrap, and every row is as high as its texts.
    void fitColumns(Fit fit = Fit::ToWidth);
    // Everything the table shows, its header and every row.
    int contentHeight() const;
    // Called after the columns and rows were fitted to the table's width.
    void setFittedHandler(std::function<void()> handler);

    void setPhrases(int column, const QStringList& phrases);
    void setPhraseBankActions(StagePhraseAction addToPhrases, StagePhraseAction removeFromPhrases);
    // What a text cell's editor gets when it opens, and the entries put at the top of its context
    // menu for the character position right-clicked.
    void setEditorHooks(std::function<void(QPlainTextEdit&)> opened,
                        std::function<void(QMenu&, QPlainTextEdit&, int position)> menuHead);
    // Formats drawn on the text cells' texts (spelling marks).
    void setCellMarks(std::function<QList<QTextLayout::FormatRange>(const QString& text)> marks);
    // Called as the teacher types in a cell's editor, with the cell's column.
    void setTypedHandler(std::function<void(int column)> typed);

    // The open editor, if any, commits its text and closes: before the table is changed.
    void commitOpenEditor();
    // The stages with the open editor's text in its cell, as the teacher sees them.
    void showTyped(std::vector<LessonStage>& stages) const;
    QWidget* openEditor() const;

protected:
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Tab enters the table at its first cell, Shift+Tab at its last.
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool atLastCell() const;
    bool atFirstCell() const;
    // The header as high as its longest wrapped title.
    void fitTitles();

    CourseColumns courseColumns;
    StageCellDelegate* delegate;
    std::function<void()> fitted;
    std::vector<int> shownWidths;  // of the columns, as last set
};

}  // namespace velunor
