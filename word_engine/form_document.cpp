#include "form_document.h"

#include "atomic_file.h"
#include "core_properties.h"
#include "document_error.h"
#include "docx_conversion.h"
#include "form_story.h"
#include "form_tables.h"
#include "kept_part.h"
#include "package_archive.h"
#include "package_writer.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <map>
#include <vector>

namespace velunor::word {
namespace {

// What a part besides the main one may hold: a picture of the school is a few megabytes, the
// whole form at most what a map may inflate to.
constexpr PartLimits otherPartLimits{64LL << 20, std::numeric_limits<qint64>::max(), 64LL << 20, 64LL << 20};
constexpr qint64 formBytesLimit = 256LL << 20;

const QByteArray templateContentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
const QByteArray documentContentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
const QString contentTypesPart = QStringLiteral("[Content_Types].xml");

[[noreturn]] void refuse(const QString& why)
{
    throw DocumentError(why);
}

QByteArray readWhole(PackageArchive::Part& part)
{
    QByteArray bytes = part.readAll();
    part.throwIfRefused();
    return bytes;
}

}  // namespace

struct FormDocument::Model {
    std::shared_ptr<KeptPackage> package;  // whose other parts the saved document copies
    QString mainPart;
    // A template's content types as a document's: a document made from a template is a document,
    // not another template. Empty for a form that is a document.
    QByteArray documentContentTypes;
    FormStories stories;
    FormTables tables{stories};
    // The document's core properties, which a Save gives the application's user as its author
    // and the times it was made and saved, as Word does; none where the form has none.
    std::unique_ptr<KeptPart> properties;
    QString author;
    QDateTime made;
    // Each section's own headers and footers, by Word's kind (1 primary, 2 first page, 3 even
    // pages), as stories; a kind the section does not have is not there.
    struct Section {
        std::map<int, int> headers;
        std::map<int, int> footers;
    };
    std::vector<Section> sections;

    Model() = default;
    // A model of its own with the same content, its trees copied.
    Model(const Model& other)
        : package(other.package), mainPart(other.mainPart), documentContentTypes(other.documentContentTypes),
          stories(other.stories), author(other.author), made(other.made), sections(other.sections)
    {
        if (other.properties) {
            properties = std::make_unique<KeptPart>();
            properties->copyFrom(*other.properties);
        }
    }
};

FormDocument::FormDocument(const QString& path) : model(std::make_unique<Model>())
{
    try {
        // A form kept as .odt or .doc is read as LibreOffice converts it.
        const QTemporaryDir folder;
        readPackage(readableDocx(path, folder));
    } catch (const PackageError& error) {
        refuse(error.message());
    }
}

FormDocument::FormDocument(const FormDocument& other) : model(std::make_unique<Model>(*other.model))
{
}

FormDocument::~FormDocument() = default;

void FormDocument::readPackage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("файл не удалось открыть (%1)").arg(file.errorString()));
    if (file.size() > formBytesLimit)
        refuse(QStringLiteral("файл больше %1 МБ").arg(formBytesLimit >> 20));
    file.close();
    const PackageArchive package(path, u"документом Word (.docx, .dotx)");
    model->mainPart = mainDocumentPart(package);
    if (!package.contains(model->mainPart))
        refuse(QStringLiteral("файл не является документом Word (.docx, .dotx)"));
    // Every part is inflated once within its limits, so that a form that would inflate
    // beyond any map is refused here, not copied into every map made from it. The markup
    // the engine may fill is kept.
    std::map<QString, QByteArray> markup;
    qint64 inflated = 0;
    for (const QString& name : package.partNames()) {
        const auto part = package.openPart(name, name == model->mainPart ? documentPartLimits : otherPartLimits);
        QByteArray bytes = readWhole(*part);
        inflated += bytes.size();
        if (inflated > formBytesLimit)
            throw PartTooLarge(QStringLiteral("больше %1 МБ после распаковки").arg(formBytesLimit >> 20));
        if (name == contentTypesPart && bytes.contains(templateContentType))
            model->documentContentTypes = QByteArray(bytes).replace(templateContentType, documentContentType);
        if (name.endsWith(QStringLiteral(".xml")) || name.endsWith(QStringLiteral(".rels")))
            markup[name] = std::move(bytes);
    }
    model->stories.readMain(model->mainPart, markup[model->mainPart]);
    readSections(markup);
    model->properties = formCoreProperties(markup);
    model->package = std::make_shared<KeptPackage>([&] {
        QFile whole(path);
        whole.open(QIODevice::ReadOnly);
        return whole.readAll();
    }());
}

// The headers and footers each section names through the main part's relationships.
void FormDocument::readSections(const std::map<QString, QByteArray>& markup)
{
    const QString folder = model->mainPart.section(u'/', 0, -2);
    const QString relationshipsPart =
        (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + model->mainPart.section(u'/', -1) + QStringLiteral(".rels");
    std::map<std::string, QString> targets;
    if (const auto found = markup.find(relationshipsPart); found != markup.end()) {
        pugi::xml_document relationships;
        if (!relationships.load_buffer(found->second.constData(), std::size_t(found->second.size())))
            throw DamagedFile();
        for (const pugi::xml_node& relationship : relationships.document_element().children()) {
            const QString type = QString::fromUtf8(relationship.attribute("Type").value());
            if (!type.endsWith(QStringLiteral("/header")) && !type.endsWith(QStringLiteral("/footer")))
                continue;
            QString target = QString::fromUtf8(relationship.attribute("Target").value());
            target = target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath((folder.isEmpty() ? QString() : folder + u'/') + target);
            targets[relationship.attribute("Id").value()] = target;
        }
    }
    const pugi::xml_node root = model->stories.mainPart().tree.document_element();
    const std::string relationshipId =
        prefixOf(root, QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships")).value_or("r:") + "id";
    const std::string& paragraph = model->stories.elements().p;
    const std::string wordPrefix = paragraph.substr(0, paragraph.size() - 1);
    for (const pugi::xpath_node& found : root.select_nodes(("//" + wordPrefix + "sectPr").c_str())) {
        if (std::strstr(found.node().parent().name(), "Change"))
            continue;  // a revision's former properties
        Model::Section section;
        for (const pugi::xml_node& reference : found.node().children()) {
            const std::string name = reference.name();
            const bool header = name.ends_with(":headerReference") || name == "headerReference";
            if (!header && !name.ends_with(":footerReference") && name != "footerReference")
                continue;
            const auto target = targets.find(reference.attribute(relationshipId.c_str()).value());
            if (target == targets.end() || !markup.contains(target->second))
                continue;
            const std::string kind = reference.attribute((wordPrefix + "type").c_str()).value();
            (header ? section.headers : section.footers)[kind == "first" ? 2 : kind == "even" ? 3 : 1] =
                model->stories.storyOf(target->second, markup);
        }
        model->sections.push_back(std::move(section));
    }
}

void FormDocument::setMadeBy(const QString& author, const QDateTime& made)
{
    model->author = author;
    model->made = made;
}

FormStories& FormDocument::stories()
{
    return model->stories;
}

const FormStories& FormDocument::stories() const
{
    return model->stories;
}

FormTables& FormDocument::tables()
{
    return model->tables;
}

const FormTables& FormDocument::tables() const
{
    return model->tables;
}

int FormDocument::sectionCount() const
{
    return int(model->sections.size());
}

std::optional<int> FormDocument::headerFooterStory(int section, bool footer, int kind) const
{
    if (section < 0 || section >= sectionCount())
        refuse(QStringLiteral("Такого раздела в документе нет."));
    const auto& stories = footer ? model->sections[std::size_t(section)].footers : model->sections[std::size_t(section)].headers;
    const auto found = stories.find(kind);
    return found == stories.end() ? std::nullopt : std::optional(found->second);
}

void FormDocument::save(const QString& path) const
{
    // The parts the engine filled, written from their trees; every other part is the form's.
    std::map<QString, QByteArray> filled;
    model->stories.putChanged(filled);
    if (model->properties) {
        const QDateTime saved = QDateTime::currentDateTimeUtc();
        filled[model->properties->partName] =
            stampedCoreProperties(*model->properties, model->author, model->made.isValid() ? model->made : saved, saved);
    }
    if (!model->documentContentTypes.isEmpty())
        filled[contentTypesPart] = model->documentContentTypes;
    const auto write = [&](QIODevice& file) {
        const PackageWrite written = model->package->writeWith(file, filled);
        if (written == PackageWrite::NotMade)
            throwUnsaved(path, QStringLiteral("не удалось упаковать документ"));
        return written == PackageWrite::Written;
    };
    writeFileAtomically(path, write, MissingFolder::Fails, documentNotSaved);
}

}  // namespace velunor::word
