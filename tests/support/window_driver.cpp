#include "support/window_driver.h"

#include "support/page_text.h"
#include "support/stderr_capture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace testing_support {

window_driver::window_driver()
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

ui::month_canvas* window_driver::canvas() const { return window_.findChild<ui::month_canvas*>(); }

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

window_driver::answer window_driver::answer_of(const press_outcome& outcome)
{
    if (outcome.error_box_shown)
        return answer::box;
    return outcome.standard_error.empty() ? answer::drawn : answer::report;
}

QImage window_driver::grab()
{
    return window_.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

namespace {

int count_of(const QWidget& window, const char* name)
{
    return static_cast<int>(window.findChildren<QWidget*>(QString::fromLatin1(name)).size());
}

} // namespace

window_driver::screen window_driver::look()
{
    screen s;
    s.zodiac_label = label("zodiac_label");
    s.julian_label = label("julian_label");
    s.canvas = canvas();
    s.header_labels = count_of(window_, "zodiac_label") + count_of(window_, "julian_label");
    s.canvases = count_of(window_, "canvas");
    if (const QLabel* zodiac = label("zodiac_label"))
        s.zodiac_text = zodiac->text().toStdString();
    if (const QLabel* julian = label("julian_label"))
        s.julian_text = julian->text().toStdString();
    if (ui::month_canvas* page = canvas()) {
        s.page_text = describe(page->page());
        s.page = page->grab().toImage();
    }
    return s;
}

void window_driver::expect_unchanged(const screen& before, const screen& after)
{
    EXPECT_EQ(after.zodiac_label, before.zodiac_label);
    EXPECT_EQ(after.julian_label, before.julian_label);
    EXPECT_EQ(after.canvas, before.canvas);
    EXPECT_EQ(after.header_labels, before.header_labels);
    EXPECT_EQ(after.canvases, before.canvases);
    EXPECT_EQ(after.zodiac_text, before.zodiac_text);
    EXPECT_EQ(after.julian_text, before.julian_text);
    EXPECT_EQ(after.page_text, before.page_text);
    EXPECT_TRUE(after.page == before.page) << "the page's pixels changed";
}

} // namespace testing_support
