#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <functional>

namespace velunor {

struct MessageBoxRequest {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// Where message boxes go: the desktop in the program, a recorder in tests.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void show(const MessageBoxRequest& request) = 0;
};

class DesktopMessageSink : public MessageSink {
public:
    void show(const MessageBoxRequest& request) override;
};

// The program file's name without its folder, cut at its first ".", every character after
// the first in lower case.
QString applicationTitle(const QString& programPath);

// The message with a full stop added, unless it ends in "." or a character of lower code.
QString errorBoxText(const QString& message);

// The application object: the one place where an error that leaves an event handler
// becomes the error box.
class VelunorApplication : public QApplication {
public:
    VelunorApplication(int& argc, char** argv, MessageSink& messages);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows a message box through the application's sink.
    static void showMessage(const MessageBoxRequest& request);

    // Runs a handler; an exception that leaves it is shown in the error box.
    static void runGuarded(const std::function<void()>& handler);

private:
    MessageSink& messages;
};

}  // namespace velunor
