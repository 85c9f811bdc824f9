// The window for keyboard and screen reader users: what each control is
// called, where Tab goes, and which keys press a button.

#include "support/window_driver.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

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

    void expect_tab_cycle()
    {
        const char* order[] = {"month_in", "convert_button", "quit_button", "year_in"};
        driver.year_in()->setFocus();
        for (const char* next : order) {
            key(Qt::Key_Tab);
            EXPECT_EQ(focused(), QString::fromLatin1(next));
        }
        for (const char* previous : {"quit_button", "convert_button", "month_in", "year_in"}) {
            key(Qt::Key_Backtab);
            EXPECT_EQ(focused(), QString::fromLatin1(previous));
        }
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
    expect_tab_cycle();

    // The month page and the header line that a press adds take no focus.
    ASSERT_FALSE(driver.press(QStringLiteral("2024"), QStringLiteral("1")).error_box_shown);
    ASSERT_NE(driver.canvas(), nullptr);
    expect_tab_cycle();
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
