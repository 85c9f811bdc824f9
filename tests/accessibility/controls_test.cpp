// The window for keyboard and screen reader users: what each control is
// called, where Tab goes, and which keys press a button.

#include "support/window_driver.h"

#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::window_driver;

class AccessibleControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&driver.window()));
    }

    QAccessibleInterface* accessible(const char* object_name)
    {
        auto* widget = driver.window().findChild<QWidget*>(QString::fromLatin1(object_name));
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }

    static QString focused()
    {
        QWidget* widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QStringLiteral("<none>");
    }

    // Sends the key to whatever has the focus, as the keyboard does.
    static void key(Qt::Key k)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, k);
    }

    // Tab from the year field all the way round and back, through `order`.
    void expect_tab_cycle(const std::vector<const char*>& order)
    {
        driver.year_in()->setFocus();
        for (const char* next : order) {
            key(Qt::Key_Tab);
            EXPECT_EQ(focused(), QString::fromLatin1(next));
        }
        for (auto previous = order.rbegin() + 1; previous != order.rend(); ++previous) {
            key(Qt::Key_Backtab);
            EXPECT_EQ(focused(), QString::fromLatin1(*previous));
        }
        key(Qt::Key_Backtab);
        EXPECT_EQ(focused(), QStringLiteral("year_in"));
    }

    // Shows the month and puts the keyboard on its page, as Tab does.
    void enter_month(const char* year, const char* month)
    {
        ASSERT_FALSE(
            driver.press(QString::fromLatin1(year), QString::fromLatin1(month)).error_box_shown);
        driver.canvas()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focused(), QStringLiteral("canvas"));
    }

    // The names of the table's cells that say they have the focus.
    QStringList focused_cells()
    {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(driver.canvas());
        QStringList names;
        for (int i = 0; i < table->childCount(); ++i)
            if (table->child(i)->state().focused)
                names << table->child(i)->text(QAccessible::Name);
        return names;
    }

    window_driver driver;
};

TEST_F(AccessibleControls, ReadTheirNames)
{
    ASSERT_FALSE(driver.press(QStringLiteral("2024"), QStringLiteral("1")).error_box_shown);
    struct expected_control {
        const char* object_name;
        QAccessible::Role role;
        QString name; // empty: the label's own text
    };
    const expected_control cases[] = {
        {"year_in", QAccessible::EditableText, QStringLiteral("年")},
        {"month_in", QAccessible::EditableText, QStringLiteral("月")},
        {"convert_button", QAccessible::Button, QStringLiteral("Show Calendar")},
        {"quit_button", QAccessible::Button, QStringLiteral("QUIT")},
        {"Title_label", QAccessible::StaticText, {}},
        {"zodiac_label", QAccessible::StaticText, {}},
        {"julian_label", QAccessible::StaticText, {}},
    };
    for (const expected_control& e : cases) {
        SCOPED_TRACE(e.object_name);
        QAccessibleInterface* control = accessible(e.object_name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->role(), e.role);
        const QString name = e.name.isEmpty() ? driver.label(e.object_name)->text() : e.name;
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(control->text(QAccessible::Name), name);
    }

    // The fields are labelled by the 年 and 月 after them, which is how a
    // screen reader ties a label to its field.
    const auto labelled_by = [this](const char* field) {
        QStringList labels;
        for (const auto& [other, relation] : accessible(field)->relations(QAccessible::Label))
            labels << other->object()->objectName();
        return labels;
    };
    EXPECT_EQ(labelled_by("year_in"), QStringList{QStringLiteral("year_label")});
    EXPECT_EQ(labelled_by("month_in"), QStringList{QStringLiteral("month_label")});

    // The month a press showed, for readers alone: a notice, and Show
    // Calendar's description.
    QAccessibleInterface* notice = accessible("reader_notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    EXPECT_EQ(notice->text(QAccessible::Name), QStringLiteral("2024年1月 甲辰 (きのえたつ)"));
    EXPECT_EQ(accessible("convert_button")->text(QAccessible::Description),
              QStringLiteral("2024年1月 甲辰 (きのえたつ)"));

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&driver.window());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Velmarin"));
}

TEST_F(AccessibleControls, TabFromTheStartGoesThroughTheInputLineThenQuit)
{
    // At start-up the window keeps the focus itself.
    EXPECT_EQ(QApplication::focusWidget(), &driver.window());
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("year_in"));
    expect_tab_cycle({"month_in", "convert_button", "quit_button", "year_in"});

    // Once a month is shown, its page is a stop between Show Calendar and
    // QUIT; the header line takes no focus. Another month takes its place.
    for (const char* month : {"1", "2"}) {
        SCOPED_TRACE(month);
        ASSERT_FALSE(
            driver.press(QStringLiteral("2024"), QString::fromLatin1(month)).error_box_shown);
        expect_tab_cycle({"month_in", "convert_button", "canvas", "quit_button", "year_in"});
    }
}

// Only Tab reaches the page: a click on it does not mark a cell.
TEST_F(AccessibleControls, AClickDoesNotFocusThePage)
{
    ASSERT_FALSE(driver.press(QStringLiteral("2024"), QStringLiteral("1")).error_box_shown);
    driver.month_in()->setFocus();
    QTest::mouseClick(driver.canvas(), Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_NE(focused(), QStringLiteral("canvas"));
}

// On the page, the keys a table is read with move the current cell over the
// days; the cell a reader is told has the focus moves with it. (That each
// move is announced, focus_events_test and the AT-SPI test see: Qt sends
// nothing while no screen reader listens.)
TEST_F(AccessibleControls, KeysMoveTheCurrentCellOverTheDays)
{
    enter_month("2024", "2"); // Thursday 1st to Thursday 29th
    EXPECT_EQ(focused_cells(), QStringList{QStringLiteral("1 乙未 (きのとひつじ)")});

    struct step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int day; // of the current cell after the key
    };
    const step steps[] = {
        {Qt::Key_Right, {}, 2},
        {Qt::Key_Down, {}, 9},
        {Qt::Key_Left, {}, 8},
        {Qt::Key_Up, {}, 1},
        {Qt::Key_Up, {}, 1},   // above the 1st no day: it stays
        {Qt::Key_Left, {}, 1}, // nor before it
        {Qt::Key_End, {}, 3},  // the week's last day, a Saturday
        {Qt::Key_Home, {}, 1}, // its first day of the month
        {Qt::Key_Down, {}, 8},
        {Qt::Key_Home, {}, 4}, // a whole week: its Sunday
        {Qt::Key_PageDown, {}, 25},
        {Qt::Key_Down, {}, 25}, // the column's last day
        {Qt::Key_End, {}, 29},  // the last week ends on the 29th
        {Qt::Key_Right, {}, 29},
        {Qt::Key_PageUp, {}, 1},
        {Qt::Key_End, Qt::ControlModifier, 29},
        {Qt::Key_Home, Qt::ControlModifier, 1},
        {Qt::Key_Right, Qt::KeypadModifier, 2},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(testing::Message()
                     << QKeySequence(s.key | s.modifiers).toString().toStdString() << " to day "
                     << s.day);
        QTest::keyClick(driver.canvas(), s.key, s.modifiers);
        const QStringList cells = focused_cells();
        ASSERT_EQ(cells.size(), 1);
        EXPECT_TRUE(cells[0].startsWith(QString::number(s.day) + u' ')) << cells[0].toStdString();
    }

    // Away from the page no cell has the focus; back on it, the same one.
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("quit_button"));
    EXPECT_EQ(focused_cells(), QStringList());
    key(Qt::Key_Backtab);
    EXPECT_EQ(focused_cells(), QStringList{QStringLiteral("2 丙申 (ひのえさる)")});
}

// Only while the page has the keyboard is its current cell marked, and
// nothing else on it changes.
TEST_F(AccessibleControls, OnlyTheFocusedPageMarksItsCurrentCell)
{
    ASSERT_FALSE(driver.press(QStringLiteral("2024"), QStringLiteral("1")).error_box_shown);
    ui::month_canvas* canvas = driver.canvas();
    const QImage unfocused = canvas->grab().toImage();
    enter_month("2024", "1");
    canvas = driver.canvas();
    QTest::keyClick(canvas, Qt::Key_Down); // the 8th, row 1, Monday
    const QImage marked = canvas->grab().toImage();
    ASSERT_EQ(marked.size(), unfocused.size());
    const QRect cell = canvas->page().cells[1][1].area;
    QRect changed;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (marked.pixel(x, y) != unfocused.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_TRUE(cell.contains(changed)) << "changed " << testing::PrintToString(changed)
                                        << " outside the cell " << testing::PrintToString(cell);

    key(Qt::Key_Tab);
    EXPECT_EQ(canvas->grab().toImage(), unfocused);
}

// The page's keys are a table's alone: Return and the rest press nothing,
// and a modified arrow is left to others.
TEST_F(AccessibleControls, OnThePageOtherKeysDoNothing)
{
    enter_month("2024", "1");
    ui::month_canvas* canvas = driver.canvas();
    driver.month_in()->setText(QStringLiteral("2"));
    for (const Qt::Key k :
         {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A, Qt::Key_Escape}) {
        SCOPED_TRACE(QKeySequence(k).toString().toStdString());
        const auto outcome = driver.act([&] { QTest::keyClick(canvas, k); });
        EXPECT_FALSE(outcome.error_box_shown);
        EXPECT_EQ(driver.canvas(), canvas); // no new month
        EXPECT_EQ(focused(), QStringLiteral("canvas"));
    }
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(canvas, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(canvas->current_cell(), (page::cell_place{0, 1}));
}

TEST_F(AccessibleControls, SpaceOnShowCalendarPressesIt)
{
    driver.type_into(driver.year_in(), QStringLiteral("2024"));
    driver.type_into(driver.month_in(), QStringLiteral("1"));
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("convert_button"));
    key(Qt::Key_Space);
    ASSERT_NE(driver.canvas(), nullptr);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(driver.canvas());
    EXPECT_EQ(table->tableInterface()->cellAt(0, 1)->text(QAccessible::Name),
              QStringLiteral("1 甲子 (きのえね)"));
}

} // namespace
