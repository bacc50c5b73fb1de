/*
 * Shows messages and questions in Qt message boxes and turns TeacherError and standard exceptions
 * that leave a handler into error boxes. Requests enter through the static functions of
 * VelunorApplication, which pass them to the sink given at construction. The desktop sink builds a
 * box and blocks in exec until it is answered. A caught exception takes the same road: runGuarded
 * picks icon, title and text, then calls showMessage, so the application object must exist before
 * a handler can report anything.
 */
#include "error_box.h"

#include "teacher_error.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLibraryInfo>

#include <exception>

namespace velunor {

namespace {

// Zero-width spaces where a line may break: after each folder separator, and after every
// longestUnbrokenRun characters of a word that has none (never inside a surrogate pair).
QString withLineBreakChances(const QString& text)
{
    constexpr QChar zeroWidthSpace(0x200B);
    constexpr int longestUnbrokenRun = 24;
    QString result;
    result.reserve(text.size() + text.size() / 8);
    // Counts characters since the last space or inserted break. A high surrogate is not counted,
    // so a pair counts once: a word of 50 plain letters gets its breaks after the 24th and the
    // 48th.
    int run = 0;
    for (const QChar ch : text) {
        result += ch;
        if (ch.isSpace()) {
            run = 0;
        } else if (!ch.isHighSurrogate() && (ch == u'/' || ch == u'\\' || ++run >= longestUnbrokenRun)) {
            result += zeroWidthSpace;
            run = 0;
        }
    }
    return result;
}

}  // namespace

std::unique_ptr<QMessageBox> messageBox(const MessageBoxRequest& request)
{
    return std::make_unique<QMessageBox>(request.icon, request.title, withLineBreakChances(request.text),
                                         QMessageBox::Ok);
}

void DesktopMessageSink::show(const MessageBoxRequest& request)
{
    messageBox(request)->exec();
}

namespace {

// A question's box with the buttons given, named in Russian.
std::unique_ptr<QMessageBox> questionBox(const MessageBoxRequest& request, QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton)
{
    std::unique_ptr<QMessageBox> box = messageBox(request);
    // Replaces the Ok button that messageBox put in. This comes before setDefaultButton, which can
    // only choose a button the box already has.
    box->setStandardButtons(buttons);
    box->setDefaultButton(defaultButton);
    for (const auto& [button, name] : {std::pair{QMessageBox::Yes, u"Да"}, std::pair{QMessageBox::No, u"Нет"},
                                       std::pair{QMessageBox::Cancel, u"Отмена"}}) {
        // button() gives null for a button that is not in the box, as for Cancel in a yes-or-no
        // question.
        if (QAbstractButton* shown = box->button(button))
            shown->setText(QString::fromUtf16(name));
    }
    return box;
}

}  // namespace

bool DesktopMessageSink::ask(const MessageBoxRequest& request)
{
    return questionBox(request, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)->exec() == QMessageBox::Yes;
}

Answer DesktopMessageSink::askOrCancel(const MessageBoxRequest& request)
{
    switch (questionBox(request, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)->exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Closing the box or pressing Escape counts as the Cancel button, so it ends here too.
    default:
        return Answer::Cancel;
    }
}

QString applicationTitle(const QString& programPath)
{
    const QString fileName = QFileInfo(programPath).fileName();
    // Without a "." indexOf gives -1, and left(-1) keeps the whole name. "C:/School/JOURNAL.EXE"
    // becomes "JOURNAL" here and "Journal" below.
    const QString name = fileName.left(fileName.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

QString errorBoxText(const QString& message)
{
    // The comparison is by character code: "Файл занят" gets a full stop, while "Файл занят!"
    // stays as it is because "!" comes before "." in Unicode. The empty check must come first,
    // since back() needs a character.
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

VelunorApplication::VelunorApplication(int& argc, char** argv, MessageSink& messages)
    : QApplication(argc, argv), messages(messages)
{
    loadQtTranslations(QLocale::system());
}

bool VelunorApplication::loadQtTranslations(const QLocale& locale)
{
    // Taken out before loading, so that after a failed load no translator of ours stays installed
    // and Qt falls back to its built-in texts.
    removeTranslator(&qtTranslations);
    if (!qtTranslations.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installTranslator(&qtTranslations);
    return true;
}

bool VelunorApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false when the handler throws, so Qt is told that the event was not handled.
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void VelunorApplication::showMessage(const MessageBoxRequest& request)
{
    // The cast is unchecked: the running application object must be a VelunorApplication.
    static_cast<VelunorApplication*>(instance())->messages.show(request);
}

bool VelunorApplication::ask(const MessageBoxRequest& request)
{
    return static_cast<VelunorApplication*>(instance())->messages.ask(request);
}

Answer VelunorApplication::askOrCancel(const MessageBoxRequest& request)
{
    return static_cast<VelunorApplication*>(instance())->messages.askOrCancel(request);
}

void VelunorApplication::runGuarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const TeacherError& error) {
        const QMessageBox::Icon icon = error.kind() == TeacherError::Kind::Notice    ? QMessageBox::Information
                                       : error.kind() == TeacherError::Kind::Warning ? QMessageBox::Warning
                                                                                     : QMessageBox::Critical;
        showMessage({icon,
                     error.caption().isEmpty() ? applicationTitle(applicationFilePath()) : error.caption(),
                     errorBoxText(error.message())});
    } catch (const std::exception& error) {
        showMessage({QMessageBox::Critical, applicationTitle(applicationFilePath()),
                     errorBoxText(QString::fromUtf8(error.what()))});
    }
}

}  // namespace velunor
