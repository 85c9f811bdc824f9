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
    return act([this] { QTest::mouseClick(button("convert_button"), Qt::LeftButton); });
}

window_driver::press_outcome window_driver::act(const std::function<void()>& action)
{
    press_outcome outcome;
    // A modal box runs its own event loop inside the action; a timer answers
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
    // Platform plugins warn on standard error too ("This plugin does not
    // support propagateSizeHints()" when the box opens); those are kept
    // apart so standard_error holds only the program's own report.
    static std::vector<std::string>* messages = nullptr;
    messages = &outcome.qt_messages;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            messages->push_back(message.toStdString());
        });
    stderr_capture capture;
    action();
    outcome.standard_error = capture.text();
    qInstallMessageHandler(previous);
    messages = nullptr;
    return outcome;
}

QImage window_driver::grab()
{
    return window_.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

std::string describe(const ui::month_drawing& drawing)
{
    auto point = [](QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); };
    std::string out =
        "frame " + point(drawing.frame.topLeft()) + " " + point(drawing.frame.bottomRight()) + "\n";
    for (const QLine& rule : drawing.rules)
        out += "rule " + point(rule.p1()) + " " + point(rule.p2()) + "\n";
    static const char* const font_names[] = {"day", "pair", "reading"};
    for (const ui::canvas_text& text : drawing.texts)
        out += "text " + point(text.centre) + " " + font_names[static_cast<int>(text.font)] + " "
             + text.colour.name().toStdString() + " \"" + text.text.toStdString() + "\"\n";
    return out;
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

void PrintTo(const QString& value, std::ostream* out)
{
    *out << '"' << value.toStdString() << '"';
}

void PrintTo(const QPoint& value, std::ostream* out)
{
    *out << "QPoint(" << value.x() << ", " << value.y() << ")";
}

void PrintTo(const QSize& value, std::ostream* out)
{
    *out << "QSize(" << value.width() << ", " << value.height() << ")";
}

void PrintTo(const QRect& value, std::ostream* out)
{
    *out << "QRect(" << value.x() << ", " << value.y() << ", " << value.width() << ", "
         << value.height() << ")";
}

void PrintTo(const QLine& value, std::ostream* out)
{
    *out << "QLine(" << value.x1() << ", " << value.y1() << ", " << value.x2() << ", " << value.y2()
         << ")";
}

void PrintTo(const QColor& value, std::ostream* out)
{
    *out << value.name().toStdString();
}
