#pragma once

#include "automation.h"
#include "document_model.h"
#include "read_forms.h"
#include "word_application.h"

#include <functional>
#include <memory>
#include <vector>

namespace velunor::word {

// What the engine's objects share inside one application object.
struct ApplicationState {
    bool visible = false;
    bool displayAlerts = true;
    QString userName;
    PrintPreview preview;
    DocumentViewer viewer;
    // Shared by the application objects of one registration: each Save starts one.
    std::shared_ptr<ReadForms> forms;
    // The open documents, the engine's own and those made from a form, until they are closed.
    std::vector<std::shared_ptr<const void>> documents;
};

inline constexpr int pdfFormat = 17;  // wdExportFormatPDF

// Runs a part of the engine for a member: what it throws reaches the caller as the automation
// error a member raises.
template <class Part>
auto asAutomationError(Part part)
{
    try {
        return part();
    } catch (const AutomationError&) {
        throw;
    } catch (const TeacherError& error) {
        throw AutomationError(error.message(), error.caption(), error.kind());
    }
}

template <class Object, class... Arguments>
Variant object(Arguments&&... arguments)
{
    return AutomationObject(std::make_shared<Object>(std::forward<Arguments>(arguments)...));
}

template <class Object>
std::shared_ptr<Object> engineObject(const Variant& value)
{
    auto found = std::dynamic_pointer_cast<Object>(value.toObject().dispatch());
    if (!found)
        throw AutomationError(QStringLiteral("Type mismatch"));
    return found;
}

inline AutomationError noSuchMember()
{
    return AutomationError(QStringLiteral("The requested member of the collection does not exist."));
}

// A collection's member by its number from 1, as Item takes it.
template <class Collection>
int itemIndex(const Collection& collection, const Variant& number)
{
    const int index = number.toInt() - 1;
    if (index < 0 || index >= int(collection.size()))
        throw noSuchMember();
    return index;
}

inline Variant countOf(const auto& collection)
{
    return Variant(std::int32_t(collection.size()));
}

// A new document made from the form at path (Documents.Add with a Template), open in the
// application.
Variant addFormDocument(const std::shared_ptr<ApplicationState>& application, const QString& path);

}  // namespace velunor::word
