/*
 * Shows messages through one sink and turns exceptions that leave event handlers into error boxes.
 * Events pass through notify into runGuarded, and both errors and ordinary messages end in
 * showMessage.
 */
#include "error_box.h"

#include <QFileInfo>

#include <exception>

namespace velunor {

void DesktopMessageSink::show(const MessageBoxRequest& request)
{
    QMessageBox box(request.icon, request.title, request.text, QMessageBox::Ok);
    box.exec();
}

QString applicationTitle(const QString& programPath)
{
    const QString fileName = QFileInfo(programPath).fileName();
    // A name without a dot stays whole, since left() takes a negative length as the full string;
    // "PLAN.v2.exe" gives "Plan".
    const QString name = fileName.left(fileName.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

VelunorApplication::VelunorApplication(int& argc, char** argv, MessageSink& messages)
    : QApplication(argc, argv), messages(messages)
{
}

bool VelunorApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false when the handler throws, so the event then counts as not handled.
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void VelunorApplication::showMessage(const MessageBoxRequest& request)
{
    // The cast needs the running application object to be a VelunorApplication, so no message can
    // be shown before it is constructed.
    static_cast<VelunorApplication*>(instance())->messages.show(request);
}

void VelunorApplication::runGuarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        showMessage({QMessageBox::Critical, applicationTitle(applicationFilePath()),
                     errorBoxText(QString::fromUtf8(error.what()))});
    }
}

}  // namespace velunor
