#pragma once

#include "form_story.h"

#include <QString>

#include <optional>
#include <vector>

namespace velunor::word {

// The tables of a school's form's main text as Word numbers their rows and cells (from 0
// here): their cells' text read and filled, and rows added like the one beside them.
class FormTables {
public:
    explicit FormTables(FormStories& stories) : stories(stories) {}
    FormTables(const FormTables&) = delete;
    FormTables& operator=(const FormTables&) = delete;

    // The body's tables that no other table holds, in reading order.
    int tableCount() const;
    int rowCount(int table) const;
    int cellCount(int table, int row) const;
    bool hasCell(int table, int row, int cell) const;
    // The cell's paragraphs, each ending in "\r".
    QString cellText(int table, int row, int cell) const;
    // Replaces the cell's content with text, which takes the formatting of the cell's first
    // character, or of its first paragraph's mark.
    void setCellText(int table, int row, int cell, const QString& text);
    // Adds an empty row formatted as the row before which it goes; without one, as the last row,
    // after it.
    void addRow(int table, std::optional<int> beforeRow);

private:
    const std::vector<pugi::xml_node>& tables() const;
    void collectTables(const pugi::xml_node& parent, std::vector<pugi::xml_node>& found) const;
    pugi::xml_node table(int number) const;
    pugi::xml_node row(int tableNumber, int number) const;
    pugi::xml_node cell(int tableNumber, int rowNumber, int number) const;
    pugi::xml_node firstRunFormat(const pugi::xml_node& element) const;
    pugi::xml_node emptyCell(pugi::xml_node cell);

    FormStories& stories;
    mutable std::vector<pugi::xml_node> tableElements;
    mutable bool tablesRead = false;
};

}  // namespace velunor::word
