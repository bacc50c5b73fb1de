#pragma once

#include "year_plan.h"

#include <QDialog>
#include <QList>

#include <optional>
#include <vector>

class QComboBox;
class QTableWidget;

namespace velunor {

// "Где уроки в этой КТП?": the tables of a plan whose lesson table was not recognised, each with
// its first rows, for the teacher to choose the table and its number, topic and (optional) date
// columns. Enter opens the plan so, Esc leaves it unopened.
class PlanColumnsDialog : public QDialog {
public:
    PlanColumnsDialog(const QString& planName, std::vector<PlanTablePreview> tables, QWidget* parent = nullptr);

    PlanColumns columns() const;

private:
    void showTable(int index);

    std::vector<PlanTablePreview> tables;
    QComboBox* table = nullptr;
    QTableWidget* rows = nullptr;
    QComboBox* number = nullptr;
    QComboBox* topic = nullptr;
    QComboBox* date = nullptr;
};

}  // namespace velunor
