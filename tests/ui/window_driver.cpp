#include "window_driver.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace testing_support {

window_driver::window_driver()
    : window_(day_array_)
{
    window_.show();
    if (!QTest::qWaitForWindowExposed(&window_))
        throw std::runtime_error("main window was never exposed");
}

QLineEdit* window_driver::year_in() const
{
    return window_.findChild<QLineEdit*>(QStringLiteral("year_in"));
}

QLineEdit* window_driver::month_in() const
{
    return window_.findChild<QLineEdit*>(QStringLiteral("month_in"));
}

QPushButton* window_driver::button(const char* name) const
{
    return window_.findChild<QPushButton*>(QString::fromLatin1(name));
}

QLabel* window_driver::label(const char* name) const
{
    return window_.findChild<QLabel*>(QString::fromLatin1(name));
}

ui::month_canvas* window_driver::canvas() const
{
    return window_.findChild<ui::month_canvas*>();
}

void window_driver::type_into(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // keyClicks sends one key per UTF-16 unit, which would split characters
    // outside the BMP; insert() takes the text whole, as an input method does.
    field->insert(text);
}

window_driver::press_outcome window_driver::press(const QString& year, const QString& month)
{
    type_into(year_in(), year);
    type_into(month_in(), month);
    return click_show_calendar();
}

window_driver::press_outcome window_driver::click_show_calendar()
{
    press_outcome outcome;
    // A modal box runs its own event loop inside the click; a timer answers
    // it from there.
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&outcome] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        outcome.error_box_shown = true;
        outcome.box_title = box->windowTitle();
        outcome.box_text = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    watcher.start();
    stderr_capture capture;
    QTest::mouseClick(button("convert_button"), Qt::LeftButton);
    outcome.standard_error = capture.text();
    return outcome;
}

stderr_capture::stderr_capture()
{
    std::fflush(stderr);
    char path[] = "/tmp/velmarin-stderr-XXXXXX";
    file_fd_ = mkstemp(path);
    if (file_fd_ < 0)
        throw std::runtime_error("cannot capture standard error");
    unlink(path);
    saved_fd_ = dup(STDERR_FILENO);
    dup2(file_fd_, STDERR_FILENO);
}

stderr_capture::~stderr_capture()
{
    std::fflush(stderr);
    dup2(saved_fd_, STDERR_FILENO);
    close(saved_fd_);
    close(file_fd_);
}

std::string stderr_capture::text()
{
    std::fflush(stderr);
    std::string out;
    char buffer[4096];
    for (off_t offset = 0;;) {
        const ssize_t n = pread(file_fd_, buffer, sizeof buffer, offset);
        if (n <= 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
        offset += n;
    }
    return out;
}

} // namespace testing_support
