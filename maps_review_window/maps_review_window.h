#pragma once

#include "choosers.h"
#include "maps_review.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace velunor {

// "Проверить карты": the maps chosen, or a folder's with its folders', listed as they are
// reviewed, each with its teacher, when it was saved and its count, its findings under it; the
// window stays with the teacher all the while, and "Отмена" stops the review. Enter or a double
// click on a map (or one of its findings) opens it in a window of its own at its first finding;
// "Сохранить отчёт…" writes the list as a document through Word's members.
class MapsReviewWindow : public QWidget {
public:
    struct Choosers {
        ChooseFiles maps;
        ChooseFolder folder;
        ChooseSaveFile report;
    };
    using OpenMap = std::function<void(const QString& path)>;

    MapsReviewWindow(MapReviewContext context, QString startFolder, Choosers choose, OpenMap openMap,
                     QWidget* parent = nullptr);

    // The maps the paths name are reviewed after those the list holds.
    void review(const QStringList& paths);

private:
    void chooseMaps();
    void chooseFolder();
    void listMap(const ReviewedMap& map, int done, int total);
    void reviewEnded();
    void openChosen();
    void saveReport();

    QString startFolder;
    Choosers choose;
    OpenMap openMap;
    MapsReview* maps;
    std::vector<ReviewedMap> reviewed;
    QTreeWidget* list;
    QProgressBar* progress;
    QPushButton* cancelButton;
    QPushButton* reportButton;
    QLabel* summary;
};

}  // namespace velunor
