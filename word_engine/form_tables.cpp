/*
 * Reads and fills the tables of the form's main text by walking the XML tree that FormStories
 * holds. A table number leads to its node through a list collected once; row and cell numbers are
 * counted among direct children from there, and a number that leads nowhere ends in a
 * DocumentError, except that hasCell answers false for a row or cell that is not there. Edits go
 * straight into the tree and are made known to FormStories, through changeWithin for one cell and
 * changed for a new row, so that its paragraphs are read again.
 */
#include "form_tables.h"

#include "document_error.h"

namespace velunor::word {
namespace {

// The parent's child elements of the name: how many, and the one at number (from 0), none past
// the last.
int childCount(const pugi::xml_node& parent, const std::string& name)
{
    int count = 0;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        count += named(child, name) ? 1 : 0;
    return count;
}

pugi::xml_node child(const pugi::xml_node& parent, const std::string& name, int number)
{
    for (pugi::xml_node found = parent.first_child(); found; found = found.next_sibling()) {
        // The number goes down only at a child of the right name, as && stops before it otherwise:
        // from 1, the first match leaves 0 and the second is returned. Callers turn negative
        // numbers away first.
        if (named(found, name) && number-- == 0)
            return found;
    }
    return {};
}

}  // namespace

int FormTables::tableCount() const
{
    return int(tables().size());
}

int FormTables::rowCount(int table) const
{
    return childCount(this->table(table), stories.elements().tr);
}

int FormTables::cellCount(int table, int row) const
{
    return childCount(this->row(table, row), stories.elements().tc);
}

bool FormTables::hasCell(int table, int row, int cell) const
{
    const WordElements& names = stories.elements();
    // A missing row gives an empty node, which has no children, so the cell is then simply not
    // found; a table number out of range still throws.
    return row >= 0 && cell >= 0 && child(child(this->table(table), names.tr, row), names.tc, cell);
}

QString FormTables::cellText(int table, int row, int cell) const
{
    const pugi::xml_node element = this->cell(table, row, cell);
    QString text;
    for (const FormStories::Paragraph& paragraph : stories.paragraphsOf(0)) {
        // A paragraph counts when the climb from it meets this cell before any other: one in a
        // table nested in the cell meets the inner cell first and is left out.
        for (pugi::xml_node up = paragraph.element.parent(); up; up = up.parent()) {
            if (up == element) {
                text += paragraph.text + u'\r';
                break;
            }
            if (named(up, stories.elements().tc))
                break;
        }
    }
    return text;
}

void FormTables::setCellText(int table, int row, int cell, const QString& text)
{
    const pugi::xml_node element = this->cell(table, row, cell);
    // Emptying and filling form one change, so the paragraphs are read again after both.
    stories.changeWithin(element, [&] { stories.insertText(emptyCell(element), 0, text); });
}

void FormTables::addRow(int table, std::optional<int> beforeRow)
{
    // In a table without rows the last row's number comes out as -1, which row() refuses.
    const pugi::xml_node pattern = row(table, beforeRow ? *beforeRow : rowCount(table) - 1);
    pugi::xml_node rows = pattern.parent();
    pugi::xml_node added = beforeRow ? rows.insert_copy_before(pattern, pattern) : rows.insert_copy_after(pattern, pattern);
    for (pugi::xml_node cell = added.first_child(); cell; cell = cell.next_sibling()) {
        if (named(cell, stories.elements().tc))
            emptyCell(cell);
    }
    FormStories::dropIdentities(added);
    stories.changed(0);
}

// The main text's tables; filling the form never adds or removes one.
const std::vector<pugi::xml_node>& FormTables::tables() const
{
    // A flag rather than an empty list tells whether the tables were read, since a form may have
    // none. The nodes kept stay good when rows are added: pugixml does not move a node when others
    // are inserted.
    if (!tablesRead) {
        collectTables(stories.mainContent(), tableElements);
        tablesRead = true;
    }
    return tableElements;
}

void FormTables::collectTables(const pugi::xml_node& parent, std::vector<pugi::xml_node>& found) const
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        // A table found is not entered, so nested ones are not counted, nor is a paragraph, so
        // those in its text boxes are not either. Other elements are entered, since they may wrap
        // a table.
        if (named(child, stories.elements().tbl))
            found.push_back(child);
        else if (child.type() == pugi::node_element && !named(child, stories.elements().p))
            collectTables(child, found);
    }
}

pugi::xml_node FormTables::table(int number) const
{
    const auto& all = tables();
    if (number < 0 || number >= int(all.size()))
        throw DocumentError(QStringLiteral("Такой таблицы в документе нет."));
    return all[std::size_t(number)];
}

pugi::xml_node FormTables::row(int tableNumber, int number) const
{
    const pugi::xml_node found = number < 0 ? pugi::xml_node() : child(table(tableNumber), stories.elements().tr, number);
    if (!found)
        throw DocumentError(QStringLiteral("Такой строки в таблице нет."));
    return found;
}

pugi::xml_node FormTables::cell(int tableNumber, int rowNumber, int number) const
{
    const pugi::xml_node found = number < 0 ? pugi::xml_node() : child(row(tableNumber, rowNumber), stories.elements().tc, number);
    if (!found)
        throw DocumentError(QStringLiteral("Такой ячейки в строке нет."));
    return found;
}

// The properties of the paragraph's first run that has any.
pugi::xml_node FormTables::firstRunFormat(const pugi::xml_node& element) const
{
    const WordElements& names = stories.elements();
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (named(child, names.r)) {
            if (const pugi::xml_node format = child.child(names.rPr.c_str()))
                return format;
        } else if (child.type() == pugi::node_element && !named(child, names.pPr)) {
            // Runs may stand inside a wrapping element, such as a hyperlink.
            if (const pugi::xml_node format = firstRunFormat(child))
                return format;
        }
    }
    return {};
}

// Empties the cell down to one paragraph with its properties and one empty run formatted as the
// cell's first character; gives that run's text element.
pugi::xml_node FormTables::emptyCell(pugi::xml_node cell)
{
    const WordElements& names = stories.elements();
    pugi::xml_node paragraph = child(cell, names.p, 0);
    if (!paragraph)
        paragraph = cell.append_child(names.p.c_str());
    pugi::xml_node format = firstRunFormat(paragraph);
    // No check is needed between the two steps: a child of an empty node is an empty node.
    if (!format)
        format = paragraph.child(names.pPr.c_str()).child(names.rPr.c_str());
    // The new run first, formatted while the format it copies is still there.
    pugi::xml_node run = paragraph.append_child(names.r.c_str());
    if (format)
        run.append_copy(format);
    for (pugi::xml_node child = cell.first_child(); child;) {
        // Taken before the removal, after which the child has no sibling to give.
        pugi::xml_node next = child.next_sibling();
        if (child != paragraph && !named(child, names.tcPr) && child.type() == pugi::node_element)
            cell.remove_child(child);
        child = next;
    }
    // The new run was appended last, so stopping at it clears all the old content before it.
    for (pugi::xml_node child = paragraph.first_child(); child != run;) {
        pugi::xml_node next = child.next_sibling();
        if (!named(child, names.pPr))
            paragraph.remove_child(child);
        child = next;
    }
    return run.append_child(names.t.c_str());
}

}  // namespace velunor::word
