// The window as a user meets it: what is there at start-up, what a press of
// Show Calendar puts in the header line, what a refused press leaves alone,
// and how the program ends.

#include "support/layout_numbers.h"
#include "support/powers.h"
#include "support/text.h"
#include "support/window_driver.h"

#include "calendar/integer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

namespace expected = testing_support::expected;

using testing_support::window_driver;

using testing_support::str;
using testing_support::u;

int count_of(const QWidget& window, const char* name)
{
    return static_cast<int>(window.findChildren<QWidget*>(QString::fromLatin1(name)).size());
}

// True when the window shows the label's pixels as the label draws them:
// nothing lies over it.
bool drawn_on_top(window_driver& driver, QLabel& label)
{
    const QImage window = driver.grab();
    const QImage alone = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect shown = label.geometry() & driver.window().rect();
    return window.copy(shown) == alone.copy(shown.translated(-label.pos()));
}

std::size_t line_count(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(MainWindowStart, TitleSizeAndFixedControls)
{
    window_driver driver;
    const ui::main_window& window = driver.window();
    EXPECT_EQ(str(window.windowTitle()), "Velmarin");
    EXPECT_EQ(window.size(), expected::client_size);

    const struct {
        const char* name;
        QPoint position;
        const char* text; // nullptr for an entry field, which starts empty
    } controls[] = {
        {"Title_label", expected::title_position, "Velmarin"},
        {"year_in", expected::year_in_position, nullptr},
        {"year_label", expected::year_label_position, "年"},
        {"month_in", expected::month_in_position, nullptr},
        {"month_label", expected::month_label_position, "月"},
        {"convert_button", expected::convert_button_position, "Show Calendar"},
        {"quit_button", expected::quit_button_position, "QUIT"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(count_of(window, c.name), 1);
        const auto* widget = window.findChild<QWidget*>(QString::fromLatin1(c.name));
        EXPECT_EQ(widget->pos(), c.position);
        EXPECT_TRUE(widget->isVisible());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            EXPECT_EQ(str(label->text()), c.text);
        else if (const auto* button = qobject_cast<const QPushButton*>(widget))
            EXPECT_EQ(str(button->text()), c.text);
        else if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            EXPECT_EQ(str(field->text()), "");
        else
            ADD_FAILURE() << "not a label, button or field";
    }

    // The header line and the page appear only with the first month.
    for (const char* later : {"zodiac_label", "julian_label", "canvas"})
        EXPECT_EQ(count_of(window, later), 0) << later;
}

TEST(MainWindowStart, NoControlHasTheFocus)
{
    window_driver driver;
    ui::main_window& window = driver.window();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused == nullptr || focused == &window)
        << "focus on " << str(focused->objectName());
    for (const QWidget* child : window.findChildren<QWidget*>())
        EXPECT_FALSE(child->hasFocus()) << str(child->objectName());
}

// No key is bound: Return and Enter press nothing, in a field or on Show
// Calendar itself.
TEST(MainWindowStart, ReturnAndEnterPressNothing)
{
    window_driver driver;
    driver.type_into(driver.year_in(), u("2024"));
    driver.type_into(driver.month_in(), u("1"));
    for (const char* name : {"year_in", "month_in", "convert_button"}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(testing::Message() << name << " key " << key);
            auto* target = driver.window().findChild<QWidget*>(QString::fromLatin1(name));
            target->setFocus();
            const auto outcome = driver.act([target, key] { QTest::keyClick(target, key); });
            EXPECT_FALSE(outcome.error_box_shown);
            EXPECT_EQ(outcome.standard_error, "");
            for (const char* later : {"zodiac_label", "julian_label", "canvas"})
                EXPECT_EQ(count_of(driver.window(), later), 0) << later;
        }
    }
}

// --- The header line ---------------------------------------------------------

struct header_case {
    const char* what;
    QString year;
    QString month;
    const char* cycle_year;
    const char* julian_day;
};

TEST(ShowCalendar, HeaderLine)
{
    const header_case cases[] = {
        {"January 2024", u("2024"), u("1"), "2024年 : 甲辰 (きのえたつ)",
         "1月1日の Julian Day = 2460311"},
        {"the earliest month", u("-4712"), u("1"), "-4712年 : 戊子 (つちのえね)",
         "1月1日の Julian Day = 38"},
        {"a reading that runs under the Julian Day text", u("1979"), u("1"),
         "1979年 : 己未 (つちのとひつじ)", "1月1日の Julian Day = 2443875"},
        {"year 0 (1 BC)", u("0"), u("1"), "0年 : 庚申 (かのえさる)",
         "1月1日の Julian Day = 1721060"},
        {"full-width digits", u("２０２４"), u("１"), "2024年 : 甲辰 (きのえたつ)",
         "1月1日の Julian Day = 2460311"},
        {"December of 1 BC, spaces around", u(" 0 "), u("\t12"), "0年 : 庚申 (かのえさる)",
         "12月1日の Julian Day = 1721395"},
    };
    // One window for all: each press must replace the header, never add to it.
    window_driver driver;
    for (const header_case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto outcome = driver.press(c.year, c.month);
        EXPECT_FALSE(outcome.error_box_shown);
        EXPECT_EQ(outcome.standard_error, "");
        ASSERT_EQ(count_of(driver.window(), "zodiac_label"), 1);
        ASSERT_EQ(count_of(driver.window(), "julian_label"), 1);
        QLabel* zodiac = driver.label("zodiac_label");
        QLabel* julian = driver.label("julian_label");
        EXPECT_EQ(str(zodiac->text()), c.cycle_year);
        EXPECT_EQ(str(julian->text()), c.julian_day);
        EXPECT_EQ(zodiac->pos(), expected::zodiac_label_position);
        EXPECT_EQ(julian->pos(), expected::julian_label_position);
        EXPECT_TRUE(zodiac->isVisible());
        EXPECT_TRUE(julian->isVisible());
        // A long year runs under the Julian Day text, not over it.
        EXPECT_TRUE(drawn_on_top(driver, *julian));
        // The fields keep what was typed.
        EXPECT_EQ(driver.year_in()->text(), c.year);
        EXPECT_EQ(driver.month_in()->text(), c.month);
    }
}

TEST(ShowCalendar, FortyDigitYear)
{
    // Julian Days repeat every 400 years, 146097 days apart; 10^39 is a
    // multiple of 400, so January of 10^39 + 2024 starts 146097 * 10^39 / 400
    // days after 1 January 2024 (JD 2460311). Its pair follows year mod 60:
    // 10^39 + 2024 = 2004 (mod 60), a 甲申 year.
    const std::string year = "1" + std::string(35, '0') + "2024";
    ASSERT_EQ(year.size(), 40u);
    const calendar::integer julian_day = 2460311 + 146097 * (testing_support::power(10, 39) / 400);

    window_driver driver;
    const auto outcome = driver.press(QString::fromStdString(year), u("1"));
    EXPECT_FALSE(outcome.error_box_shown);
    ASSERT_NE(driver.label("zodiac_label"), nullptr);
    ASSERT_NE(driver.label("julian_label"), nullptr);
    EXPECT_EQ(str(driver.label("zodiac_label")->text()), year + "年 : 甲申 (きのえさる)");
    EXPECT_EQ(str(driver.label("julian_label")->text()),
              "1月1日の Julian Day = " + julian_day.get_str());
    EXPECT_NE(driver.canvas(), nullptr);
}

// --- Refused presses change nothing -------------------------------------------

// A refused press answers with the box or with one line on standard error,
// and leaves the header, the page and the fields as they were. (Signs,
// controls and the longest texts are in hostile_input_test.)
struct refused_case {
    const char* what;
    bool month_shown_first; // January 2024 on screen before the press
    QString year;
    QString month;
    window_driver::answer expected; // box or report
    const char* reported = "";      // report: what standard error must quote
};

TEST(ShowCalendar, RefusedPressAnswersAndChangesNothing)
{
    using answer = window_driver::answer;
    const refused_case cases[] = {
        {"year before -4712", true, u("-4713"), u("1"), answer::box},
        {"month 0", true, u("2024"), u("0"), answer::box},
        {"month 13", true, u("2024"), u("13"), answer::box},
        {"30-digit month", true, u("2024"), QString::fromStdString("1" + std::string(29, '0')),
         answer::box},
        {"huge negative year", true, QString::fromStdString("-1" + std::string(30, '0')), u("1"),
         answer::box},
        {"out of range at the first press of the session", false, u("-4713"), u("1"), answer::box},
        {"both fields empty at start-up", false, u(""), u(""), answer::report,
         "year field: empty\n"},
        {"decimal point", true, u("2024.0"), u("1"), answer::report, "\"2024.0\""},
        {"month with a decimal point", true, u("2024"), u("1.0"), answer::report, "\"1.0\""},
        {"both bad: the year is named", true, u("x2024"), u("1y"), answer::report, "\"x2024\""},
        {"kanji numerals", true, u("二〇二四"), u("1"), answer::report, "\"二〇二四\""},
    };
    for (const refused_case& c : cases) {
        SCOPED_TRACE(c.what);
        window_driver driver;
        if (c.month_shown_first) {
            ASSERT_FALSE(driver.press(u("2024"), u("1")).error_box_shown);
        }
        const window_driver::screen before = driver.look();
        ASSERT_EQ(before.canvas != nullptr, c.month_shown_first);

        const auto outcome = driver.press(c.year, c.month);
        ASSERT_EQ(window_driver::answer_of(outcome), c.expected) << outcome.standard_error;
        if (c.expected == answer::box) {
            EXPECT_EQ(str(outcome.box_title), "Error");
            EXPECT_EQ(str(outcome.box_text), "Out of Range");
            EXPECT_EQ(outcome.standard_error, "");
        } else {
            const std::string& err = outcome.standard_error;
            EXPECT_EQ(line_count(err), 1u) << err;
            EXPECT_EQ(err.back(), '\n') << err;
            EXPECT_NE(err.find(c.reported), std::string::npos) << err;
        }
        window_driver::expect_unchanged(before, driver.look());
        EXPECT_EQ(driver.year_in()->text(), c.year);
        EXPECT_EQ(driver.month_in()->text(), c.month);
    }
}

// --- Ending --------------------------------------------------------------------

// Runs the application's event loop, does `ending` from inside it, and
// reports whether the loop stopped by itself within ten seconds.
struct loop_result {
    bool stopped = false;
    int exit_code = -1;
};

loop_result run_loop_and(const std::function<void()>& ending)
{
    // Closing the last window would stop the loop on its own; only an
    // explicit quit may count here.
    const bool quit_on_close = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);

    loop_result result;
    bool timed_out = false;
    QTimer::singleShot(0, ending);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&timed_out] {
        timed_out = true;
        QCoreApplication::exit(99);
    });
    guard.start(10000);
    result.exit_code = QCoreApplication::exec();
    result.stopped = !timed_out;

    QGuiApplication::setQuitOnLastWindowClosed(quit_on_close);
    return result;
}

// Each way stops the loop with status 0 and says nothing. A close request
// is accepted, so the window goes at once; after QUIT the window's owner
// destroys it once the loop has returned (main does so in the program).
TEST(MainWindowEnd, QuitAndCloseStopTheProgram)
{
    const struct {
        const char* what;
        std::function<void(window_driver&)> ending;
        bool closes_window;
    } ways[] = {
        {"QUIT button",
         [](window_driver& d) { QTest::mouseClick(d.button("quit_button"), Qt::LeftButton); },
         false},
        {"window's close button",
         [](window_driver& d) {
             QCloseEvent request;
             QCoreApplication::sendEvent(d.window().windowHandle(), &request);
         },
         true},
        {"QWidget::close", [](window_driver& d) { d.window().close(); }, true},
        {"QUIT after a month was shown",
         [](window_driver& d) {
             d.press(u("2024"), u("1"));
             QTest::mouseClick(d.button("quit_button"), Qt::LeftButton);
         },
         false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        window_driver driver;
        testing_support::stderr_capture capture;
        const loop_result result = run_loop_and([&] { way.ending(driver); });
        EXPECT_TRUE(result.stopped) << "the event loop went on";
        EXPECT_EQ(result.exit_code, 0);
        if (way.closes_window) {
            EXPECT_FALSE(driver.window().isVisible());
        }
        EXPECT_EQ(capture.text(), "");
    }
}

} // namespace
