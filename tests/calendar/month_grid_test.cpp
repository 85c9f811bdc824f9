#include "calendar/month_grid.h"

#include "calendar/julian_day.h"
#include "support/chrono_month.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using calendar::month_grid;

constexpr int garbage = -12345;

void fill_with_garbage(month_grid& grid)
{
    for (auto& row : grid)
        row.fill(garbage);
}

// The first and the last row of the stored grid are written out; between
// them the count runs on by one, as the 400-year test below checks of
// every month.
struct literal_month {
    const char* what;
    int day_number; // weekday of the 1st, 0 Monday .. 6 Sunday
    int lastday;
    std::array<int, calendar::grid_columns> first_row; // columns 0 Sunday .. 6 Saturday
    std::array<int, calendar::grid_columns> last_row;
    int last_day_row; // where the last day stands; the cells after it show nothing
    int last_day_column;
};

TEST(MonthGrid, LiteralMonths)
{
    const literal_month cases[] = {
        {"January 2024, 1st on a Monday",
         0,
         31,
         {0, 1, 2, 3, 4, 5, 6},
         {35, 36, 37, 38, 39, 40, 41},
         4,
         3},
        {"February 2015, 1st on a Sunday, four full weeks",
         6,
         28,
         {1, 2, 3, 4, 5, 6, 7},
         {36, 37, 38, 39, 40, 41, 42},
         3,
         6},
        {"March 2025, 1st on a Saturday, six rows used",
         5,
         31,
         {0, 0, 0, 0, 0, 0, 1},
         {30, 31, 32, 33, 34, 35, 36},
         5,
         1},
    };
    for (const literal_month& c : cases) {
        SCOPED_TRACE(c.what);
        month_grid grid;
        fill_with_garbage(grid);
        calendar::build_day_array(grid, c.day_number);
        EXPECT_EQ(grid.front(), c.first_row);
        EXPECT_EQ(grid.back(), c.last_row);
        for (int r = 0; r < calendar::grid_rows; ++r) {
            for (int col = 0; col < calendar::grid_columns; ++col) {
                SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(col));
                const bool after_last =
                    r > c.last_day_row || (r == c.last_day_row && col > c.last_day_column);
                EXPECT_EQ(calendar::cell_text(grid[r][col], c.lastday).has_value(),
                          !after_last && grid[r][col] != 0);
            }
        }
        EXPECT_EQ(calendar::cell_text(grid[c.last_day_row][c.last_day_column], c.lastday),
                  c.lastday);
    }
}

// Every month of one full 400-year cycle, which covers every combination of
// first weekday and month length. The column of each day is checked against
// std::chrono, not against the library's own weekday.
TEST(MonthGrid, EveryMonthOfA400YearCycle)
{
    int largest_stored = INT_MIN;
    int failures = 0;
    month_grid grid;

    for (int y = 2000; y < 2400 && failures < 10; ++y) {
        const calendar::integer year = y;
        for (unsigned m = 1; m <= 12; ++m) {
            const int month = static_cast<int>(m);
            const std::string label = std::to_string(y) + "-" + std::to_string(m);
            const int day_number = calendar::weekday_of(calendar::julian_day_of_first(year, month));
            const int lastday = calendar::month_length(year, month);
            const testing_support::chrono_month by_chrono = testing_support::month_by_chrono(y, m);

            // Garbage first, so a cell the call forgets to write shows up.
            fill_with_garbage(grid);
            calendar::build_day_array(grid, day_number);

            std::vector<int> shown;
            std::string problem;
            int previous = 0; // cells before the 1st hold 0, then the count runs on by one
            for (int r = 0; r < calendar::grid_rows && problem.empty(); ++r) {
                for (int col = 0; col < calendar::grid_columns; ++col) {
                    const int value = grid[r][col];
                    largest_stored = std::max(largest_stored, value);
                    if (value > 42
                        || (previous == 0 ? value != 0 && value != 1 : value != previous + 1)) {
                        problem = "row " + std::to_string(r) + " column " + std::to_string(col)
                            + " stores " + std::to_string(value) + " after "
                            + std::to_string(previous);
                        break;
                    }
                    previous = value;
                    const calendar::day d = calendar::cell_text(value, lastday);
                    if (!d)
                        continue;
                    shown.push_back(*d);
                    const int column = (by_chrono.first_column + *d - 1) % calendar::grid_columns;
                    if (col != column) {
                        problem = "day " + std::to_string(*d) + " in column " + std::to_string(col)
                            + ", its weekday is column " + std::to_string(column);
                        break;
                    }
                    if (*d == 1 && r != 0) {
                        problem = "the 1st is in row " + std::to_string(r);
                        break;
                    }
                }
            }
            if (problem.empty()) {
                // Each day exactly once, in reading order.
                std::vector<int> expected(static_cast<std::size_t>(lastday));
                for (int i = 0; i < lastday; ++i)
                    expected[static_cast<std::size_t>(i)] = i + 1;
                if (shown != expected)
                    problem = "shows " + std::to_string(shown.size()) + " days, not 1.."
                        + std::to_string(lastday) + " in order";
            }
            if (!problem.empty()) {
                ++failures;
                ADD_FAILURE() << label << " (1st on weekday " << day_number << "): " << problem;
            }
        }
    }
    EXPECT_EQ(failures, 0);
    // A month starting on Sunday runs the count to the 42nd cell.
    EXPECT_EQ(largest_stored, 42);
}

TEST(MonthGrid, RejectsInvalidFirstWeekday)
{
    month_grid grid{};
    for (int day_number : {-1, 7, INT_MIN, INT_MAX}) {
        SCOPED_TRACE("day_number " + std::to_string(day_number));
        EXPECT_THROW(calendar::build_day_array(grid, day_number), std::out_of_range);
    }
}

TEST(MonthGrid, CellTextShowsOnlyDaysOfTheMonth)
{
    struct cell_case {
        int value;
        int lastday;
        calendar::day expected;
    };
    const cell_case cases[] = {
        {0, 31, std::nullopt},  {1, 31, 1},
        {31, 31, 31},           {32, 31, std::nullopt},
        {28, 28, 28},           {29, 28, std::nullopt},
        {29, 29, 29},           {30, 30, 30},
        {31, 30, std::nullopt}, {42, 31, std::nullopt},
        {-1, 31, std::nullopt},
    };
    for (const cell_case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value) + " in a month of "
                     + std::to_string(c.lastday));
        EXPECT_EQ(calendar::cell_text(c.value, c.lastday), c.expected);
    }
}

} // namespace
