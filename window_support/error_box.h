#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTranslator>

#include <concepts>
#include <functional>
#include <memory>

namespace velunor {

struct MessageBoxRequest {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

enum class Answer { Yes, No, Cancel };

// Where message boxes and questions go: the desktop in the program, a recorder in tests.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void show(const MessageBoxRequest& request) = 0;
    // A question answered "Да" (true) or "Нет".
    virtual bool ask(const MessageBoxRequest& request) = 0;
    // A question answered "Да", "Нет" or "Отмена".
    virtual Answer askOrCancel(const MessageBoxRequest& request) = 0;
};

class DesktopMessageSink : public MessageSink {
public:
    void show(const MessageBoxRequest& request) override;
    bool ask(const MessageBoxRequest& request) override;
    Answer askOrCancel(const MessageBoxRequest& request) override;
};

// The box the desktop shows for a request. Its text may break after "/" and "\" and inside
// any long word, so a long path wraps within the screen instead of being cut off.
std::unique_ptr<QMessageBox> messageBox(const MessageBoxRequest& request);

// The program file's name without its folder, cut at its first ".", every character after
// the first in lower case.
QString applicationTitle(const QString& programPath);

// The message with a full stop added, unless it ends in "." or a character of lower code.
QString errorBoxText(const QString& message);

// The application object and the program's one error boundary. Qt's own frames are built
// without exception support, so no exception may unwind through them: every handler Qt calls
// runs inside runGuarded (see guarded), and notify only catches what a handler let slip.
class VelunorApplication : public QApplication {
public:
    // Loads Qt's own texts (context menus, dialog buttons) in the language of the system locale.
    VelunorApplication(int& argc, char** argv, MessageSink& messages);

    // Qt's translations for a locale, replacing those loaded before; false where none are installed.
    bool loadQtTranslations(const QLocale& locale);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows a message box, or asks a question, through the application's sink.
    static void showMessage(const MessageBoxRequest& request);
    static bool ask(const MessageBoxRequest& request);
    static Answer askOrCancel(const MessageBoxRequest& request);

    // Runs a handler; an exception that leaves it is shown in the error box.
    static void runGuarded(const std::function<void()>& handler);

private:
    MessageSink& messages;
    QTranslator qtTranslations;
};

// A handler for Qt to call (a slot, a timer, a window's creation) that shows in the error box
// whatever the handler throws, so that nothing unwinds into Qt; a signal's arguments are passed on.
template <class Handler>
auto guarded(Handler handler)
{
    return [handler = std::move(handler)]<class... Arguments>(const Arguments&... arguments)
        requires std::invocable<const Handler&, const Arguments&...>
    {
        VelunorApplication::runGuarded([&] { handler(arguments...); });
    };
}

}  // namespace velunor
