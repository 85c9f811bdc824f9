// The month page as a screen reader reads it: a table of six weeks by seven
// days, read back through Qt's accessibility API as the AT-SPI bridge does.

#include "support/layout_numbers.h"
#include "support/window_driver.h"

#include "calendar/integer.h"
#include "page/day_details.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

namespace expected = testing_support::expected;
using testing_support::window_driver;

const std::array<QString, 7> weekdays{
    QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
    QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")};
constexpr int header_count = 7; // the table's first children

class AccessibleMonth : public ::testing::Test {
protected:
    // The table a screen reader finds for the month on screen.
    QAccessibleInterface* table() const
    {
        ui::month_canvas* canvas = driver.canvas();
        return canvas ? QAccessible::queryAccessibleInterface(canvas) : nullptr;
    }

    QAccessibleInterface* cell(int row, int column) const
    {
        QAccessibleInterface* t = table();
        return t && t->tableInterface() ? t->tableInterface()->cellAt(row, column) : nullptr;
    }

    QString name(int row, int column) const
    {
        QAccessibleInterface* c = cell(row, column);
        return c ? c->text(QAccessible::Name) : QStringLiteral("<no cell>");
    }

    // The names of the cells that show a day, in reading order.
    QStringList day_names() const
    {
        QStringList names;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 7; ++c)
                if (!name(r, c).isEmpty())
                    names << name(r, c);
        return names;
    }

    void show_month(const char* year, const char* month)
    {
        const auto outcome = driver.press(QString::fromLatin1(year), QString::fromLatin1(month));
        ASSERT_FALSE(outcome.error_box_shown) << year << "-" << month;
        ASSERT_NE(table(), nullptr);
    }

    window_driver driver;
};

TEST_F(AccessibleMonth, IsSixWeeksOfSevenDaysUnderWeekdayHeaders)
{
    show_month("2024", "1");
    QAccessibleInterface* t = table();
    EXPECT_EQ(t->role(), QAccessible::Table);
    EXPECT_EQ(t->text(QAccessible::Name), QStringLiteral("2024年1月 甲辰 (きのえたつ)"));
    QAccessibleTableInterface* grid = t->tableInterface();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(grid->columnCount(), 7);
    EXPECT_EQ(t->childCount(), header_count + 6 * 7);
    EXPECT_EQ(grid->cellAt(6, 0), nullptr);
    EXPECT_EQ(grid->cellAt(0, 7), nullptr);
    EXPECT_EQ(grid->cellAt(-1, 0), nullptr);

    for (int c = 0; c < 7; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(grid->columnDescription(c), weekdays[c]);
        QAccessibleInterface* header = t->child(c);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(header->text(QAccessible::Name), weekdays[c]);
        EXPECT_EQ(header->parent(), t);
        // Every cell of the column points at that header.
        for (int r = 0; r < 6; ++r) {
            QAccessibleTableCellInterface* day = grid->cellAt(r, c)->tableCellInterface();
            ASSERT_NE(day, nullptr);
            EXPECT_EQ(day->columnHeaderCells(), QList<QAccessibleInterface*>{header});
        }
    }
}

TEST_F(AccessibleMonth, CellsReadDayPairAndReading)
{
    show_month("2024", "1"); // the 1st is a Monday
    struct expected_cell {
        int row;
        int column; // 0 Sunday .. 6 Saturday
        const char* name;
    };
    const expected_cell cases[] = {
        {0, 0, ""}, // Sunday before the 1st
        {0, 1, "1 甲子 (きのえね)"},
        {0, 6, "6 己巳 (つちのとみ)"},
        {1, 0, "7 庚午 (かのえうま)"},
        {4, 3, "31 甲午 (きのえうま)"},
        {4, 4, ""}, // after the last day
        {5, 6, ""},
    };
    QAccessibleInterface* t = table();
    for (const expected_cell& e : cases) {
        SCOPED_TRACE(testing::Message() << "row " << e.row << " column " << e.column);
        QAccessibleInterface* c = cell(e.row, e.column);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->text(QAccessible::Name), QString::fromUtf8(e.name));
        EXPECT_EQ(c->role(), QAccessible::Cell);
        QAccessibleTableCellInterface* place = c->tableCellInterface();
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->rowIndex(), e.row);
        EXPECT_EQ(place->columnIndex(), e.column);
        EXPECT_EQ(place->rowExtent(), 1);
        EXPECT_EQ(place->columnExtent(), 1);
        EXPECT_EQ(place->table(), t);
        EXPECT_EQ(c->parent(), t);
        // Navigation by index and by cell agree, and give the same object.
        const int index = t->indexOfChild(c);
        EXPECT_EQ(index, header_count + e.row * 7 + e.column);
        EXPECT_EQ(t->child(index), c);
    }

    // Every day of the month once, in order, and nothing else.
    const QStringList days = day_names();
    ASSERT_EQ(days.size(), 31) << days.join(u'|').toStdString();
    for (int d = 0; d < 31; ++d)
        EXPECT_TRUE(days[d].startsWith(QString::number(d + 1) + u' ')) << days[d].toStdString();
}

// The name stays what the cell shows; the description is that day's
// details, the text its tooltip shows. Empty cells and headers describe
// nothing.
TEST_F(AccessibleMonth, DayCellsDescribeTheirDay)
{
    show_month("2024", "1");
    // 1 January 2024, Julian Day 2460311, is a Monday: row 0, column 1.
    constexpr long first_julian_day = 2460311;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            const int day = row * 7 + column;
            QAccessibleInterface* c = cell(row, column);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->text(QAccessible::Description),
                      day >= 1 && day <= 31
                          ? page::day_details(calendar::integer(first_julian_day + day - 1))
                          : QString());
        }
    }
    EXPECT_TRUE(cell(2, 1)
                    ->text(QAccessible::Description)
                    .startsWith(QStringLiteral("2024年1月15日 (月)\n")));
    EXPECT_EQ(name(2, 1), QStringLiteral("15 戊寅 (つちのえとら)"));
    EXPECT_EQ(table()->child(1)->text(QAccessible::Description), QString());

    // A year of 32,767 digits: the description stays readable, its numbers
    // shortened as on the screen.
    const std::string huge_year = "1" + std::string(32762, '0') + "2024";
    show_month(huge_year.c_str(), "1");
    const QString huge = cell(2, 1)->text(QAccessible::Description);
    EXPECT_TRUE(huge.startsWith(QStringLiteral("1000000000…0000002024 (32767桁)年1月15日 (")))
        << huge.left(200).toStdString();
    EXPECT_LT(huge.size(), 300);
}

TEST_F(AccessibleMonth, CellAreasAreWhereTheCellsAreOnScreen)
{
    show_month("2024", "1");
    ui::month_canvas* canvas = driver.canvas();
    QAccessibleInterface* t = table();
    auto on_screen = [canvas](const QRect& area) {
        return QRect(canvas->mapToGlobal(area.topLeft()), area.size());
    };
    for (int c = 0; c < 7; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(t->child(c)->rect(), on_screen(expected::cell_area(-1, c)));
        for (int r = 0; r < 6; ++r) {
            SCOPED_TRACE(r);
            QAccessibleInterface* day = cell(r, c);
            EXPECT_EQ(day->rect(), on_screen(expected::cell_area(r, c)));
            // Pointing at a day's number finds its cell, as screen review does.
            const QPoint day_number = canvas->mapToGlobal(expected::day_centre(r, c));
            EXPECT_EQ(t->childAt(day_number.x(), day_number.y()), day);
        }
    }
    const QPoint outside = canvas->mapToGlobal(QPoint(expected::frame_bottom_right.x() + 5, 30));
    EXPECT_EQ(t->childAt(outside.x(), outside.y()), nullptr);
}

TEST_F(AccessibleMonth, AnotherMonthReplacesTheTable)
{
    show_month("2024", "1");
    const QAccessible::Id old_table = QAccessible::uniqueId(table());
    const QAccessible::Id old_cell = QAccessible::uniqueId(cell(0, 1));

    show_month("2024", "2"); // the 1st is a Thursday
    EXPECT_EQ(name(0, 1), QString());
    EXPECT_EQ(name(0, 4), QStringLiteral("1 乙未 (きのとひつじ)"));
    EXPECT_EQ(name(4, 4), QStringLiteral("29 癸亥 (みずのとい)"));
    EXPECT_EQ(day_names().size(), 29);
    // The old table and its cells are gone, not left behind for a reader to find.
    EXPECT_EQ(QAccessible::accessibleInterface(old_table), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(old_cell), nullptr);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&driver.window());
    int tables = 0;
    for (int i = 0; i < window->childCount(); ++i)
        tables += window->child(i)->role() == QAccessible::Table ? 1 : 0;
    EXPECT_EQ(tables, 1);

    // A press that fails leaves the page, and so the table, as it was.
    const QAccessible::Id shown = QAccessible::uniqueId(table());
    EXPECT_TRUE(driver.press(QStringLiteral("-4713"), QStringLiteral("1")).error_box_shown);
    EXPECT_EQ(QAccessible::uniqueId(table()), shown);
    EXPECT_EQ(name(0, 4), QStringLiteral("1 乙未 (きのとひつじ)"));
}

} // namespace
