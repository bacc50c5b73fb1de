#pragma once

#include "lesson.h"
#include "lesson_history.h"
#include "stage_grid.h"

#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace velunor {

// The lesson's course: the stage table, its buttons and the line with the total of minutes.
class LessonCourse : public QWidget {
public:
    explicit LessonCourse(QWidget* parent = nullptr);
    ~LessonCourse() override;

    std::vector<LessonStage> stages() const;
    void setStages(const std::vector<LessonStage>& stages);
    // The columns a school's form adds after the lesson's five, by name; the stages keep their
    // texts in the columns that stay.
    void setSchoolColumns(const QStringList& names);
    QStringList schoolColumns() const;

    // Replaces a column's phrases; the cells keep their texts.
    void setPhrases(const StageColumn& column, const QStringList& phrases);
    void setPhraseBankActions(StagePhraseAction addToPhrases, StagePhraseAction removeFromPhrases);
    // What a text cell's editor gets when it opens, and the entries put at the top of its context
    // menu for the character position right-clicked.
    void setEditorHooks(std::function<void(QPlainTextEdit&)> opened,
                        std::function<void(QMenu&, QPlainTextEdit&, int position)> menuHead);
    // Formats drawn on the text cells' texts where the table shows them (spelling marks); the
    // table is drawn again with repaint().
    void setCellMarks(std::function<QList<QTextLayout::FormatRange>(const QString& text)> marks);
    void repaintCells();
    // Called after every change of the stages.
    void setChangeHandler(std::function<void()> changed);
    // Called after a stage is removed or moved, with which it was and the stages before it.
    void setStepRecorder(std::function<void(LessonStep::Kind step, const std::vector<LessonStage>& before)> recorder);
    // The lesson's length in minutes, which the total of the stages is held against.
    void setLessonLength(int minutes);
    // The height of the form's visible area: the table grows with its rows up to it.
    void setVisibleHeight(int pixels);
    // Called when the table has grown or shrunk with its rows, for the form to be laid out again.
    void setHeightChangeHandler(std::function<void()> handler);

    QTableWidget* grid() const;
    // Opens the text cell's editor with the text from start over length selected, for the
    // teacher to mend it.
    void selectInCell(int row, int column, qsizetype start, qsizetype length);
    QPushButton* fillButton() const { return fillByTypeButton; }
    // The block's controls in their tab order: the table, then the buttons.
    std::vector<QWidget*> tabOrder() const;

    void addStage();
    void removeStage();
    void moveStage(int rows);

private:
    // Puts the stage into the row's cells, the row as high as its texts.
    void showStage(int row, const LessonStage& stage);
    void stagesChanged();
    void showTotal();
    void fitHeight();

    StageGrid* table = nullptr;
    QPushButton* addStageButton = nullptr;
    QPushButton* removeStageButton = nullptr;
    QPushButton* stageUpButton = nullptr;
    QPushButton* stageDownButton = nullptr;
    QPushButton* fillByTypeButton = nullptr;
    QLabel* minutesTotalLabel = nullptr;
    int lessonLength = 45;
    int mostTableHeight = 0;  // until the form tells its visible height: the least
    std::function<void()> changed;
    std::function<void()> heightChanged;
    std::function<void(LessonStep::Kind, const std::vector<LessonStage>&)> stepRecorder;
};

}  // namespace velunor
