#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace velunor::testing {

// Answers the modal windows that the code under test opens and waits in: each one that shows
// is handed to `seen` (to note what the test needs of it while it lives), then closed, whatever
// it is, so a window the test did not expect cannot hang it. One that will not close is still
// open when the time is up: then it is made to give up its loop and the test fails.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(QWidget* modal)> seen = {},
                        std::chrono::milliseconds limit = std::chrono::seconds(10))
        : seen(std::move(seen)), limit(limit)
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { look(); });
        timer.start(10);
        running.start();
    }

    // How many times a modal window was found open.
    int count() const { return found; }

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        ++found;
        if (seen)
            seen(modal);
        if (running.elapsed() <= limit.count()) {
            modal->close();
            return;
        }
        ADD_FAILURE() << "the modal window «" << modal->windowTitle().toStdString() << "» was still open after "
                      << limit.count() << " ms";
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->hide();
    }

    std::function<void(QWidget*)> seen;
    std::chrono::milliseconds limit;
    QTimer timer;
    QElapsedTimer running;
    int found = 0;
};

}  // namespace velunor::testing
