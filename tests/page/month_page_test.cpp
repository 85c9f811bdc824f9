// The description of the month page, read without a window: the frame and
// rules, every text with its place, font and colour, each cell's area, and
// over a whole 400-year cycle the days and their pairs in the right cells.

#include "page/month_page.h"
#include "page/press.h"

#include "calendar/integer.h"
#include "calendar/sexagenary.h"
#include "support/chrono_month.h"
#include "support/layout_numbers.h"
#include "support/page_text.h"
#include "support/powers.h"
#include "support/qt_printers.h"
#include "support/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace expected = testing_support::expected;
using testing_support::str;
using testing_support::u;

constexpr int rows = 6;
constexpr int columns = 7;

std::string where(int row, int column)
{
    return "row " + std::to_string(row) + " column " + std::to_string(column);
}

// The page a press of Show Calendar describes for these field texts.
page::month_page describe(const QString& year, const QString& month)
{
    std::optional<page::shown_month> shown = page::press(year, month);
    if (!shown)
        throw std::runtime_error("out of range: " + str(year) + "/" + str(month));
    return std::move(shown->page);
}

// The name a screen reader gives the page: its month and the year's pair,
// BC years and long years as a day's details write them.
TEST(MonthPage, IsNamedByItsMonthAndTheYearsPair)
{
    const std::string long_year = "1" + std::string(36, '0') + "2024"; // 41 digits
    const struct {
        std::string year;
        const char* month;
        const char* name;
    } cases[] = {
        {"2024", "1", "2024年1月 甲辰 (きのえたつ)"},
        {"2025", "12", "2025年12月 乙巳 (きのとみ)"},
        {"-4712", "1", "-4712年1月 戊子 (つちのえね)"},
        {long_year, "3", "1000000000…0000002024 (41桁)年3月 甲申 (きのえさる)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(describe(u(c.year), u(c.month)).name), c.name) << c.year;
}

TEST(MonthPage, FrameRulesAndTextLayout)
{
    const page::month_page page = describe(u("2024"), u("1"));

    EXPECT_EQ(page.frame.topLeft(), expected::frame_top_left);
    EXPECT_EQ(page.frame.bottomRight(), expected::frame_bottom_right);
    std::vector<QLine> rules;
    for (const int y : expected::rule_ys)
        rules.emplace_back(expected::rule_left, y, expected::rule_right, y);
    EXPECT_EQ(page.rules, rules);

    const char* const names[] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int c = 0; c < columns; ++c) {
        SCOPED_TRACE(names[c]);
        const page::weekday_heading& heading = page.headings[c];
        EXPECT_EQ(str(heading.name.text), names[c]);
        EXPECT_EQ(heading.name.centre, QPoint(expected::column_x(c), expected::weekday_name_y));
        EXPECT_EQ(heading.colour, expected::column_colour(c));
        EXPECT_EQ(heading.area, expected::cell_area(-1, c));
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            SCOPED_TRACE(where(r, c));
            const page::day_cell& cell = page.cells[r][c];
            EXPECT_EQ(cell.number.centre, expected::day_centre(r, c));
            EXPECT_EQ(cell.pair.centre, expected::pair_centre(r, c));
            EXPECT_EQ(cell.reading.centre, expected::reading_centre(r, c));
            EXPECT_EQ(cell.colour, expected::column_colour(c));
            EXPECT_EQ(cell.area, expected::cell_area(r, c));
        }
    }
}

// What the canvas paints: every text of the page once, the weekday names
// and day numbers in the day font, pairs and readings in their own, each in
// its column's colour. (No text overlaps another, so the order is free.)
TEST(MonthPage, PaintsEveryTextOnceInItsFontAndColour)
{
    struct painted {
        QPoint centre;
        QString text;
        page::text_font font;
        QColor colour;
        bool operator==(const painted&) const = default;
    };
    const auto by_place = [](const painted& a, const painted& b) {
        return std::tuple(a.centre.x(), a.centre.y(), a.font)
            < std::tuple(b.centre.x(), b.centre.y(), b.font);
    };
    // March 2025: the page's every row in use, so no cell is left out.
    const page::month_page page = describe(u("2025"), u("3"));
    std::vector<painted> expected_texts;
    for (int c = 0; c < columns; ++c)
        expected_texts.push_back({QPoint(expected::column_x(c), expected::weekday_name_y),
                                  page.headings[c].name.text, page::text_font::day,
                                  expected::column_colour(c)});
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const page::day_cell& cell = page.cells[r][c];
            const QColor colour = expected::column_colour(c);
            expected_texts.push_back(
                {expected::day_centre(r, c), cell.number.text, page::text_font::day, colour});
            expected_texts.push_back(
                {expected::pair_centre(r, c), cell.pair.text, page::text_font::pair, colour});
            expected_texts.push_back({expected::reading_centre(r, c), cell.reading.text,
                                      page::text_font::reading, colour});
        }
    }
    std::vector<painted> texts;
    page::for_each_text(
        page, [&texts](const page::placed_text& text, page::text_font font, const QColor& colour) {
            texts.push_back({text.centre, text.text, font, colour});
        });
    std::sort(expected_texts.begin(), expected_texts.end(), by_place);
    std::sort(texts.begin(), texts.end(), by_place);
    ASSERT_EQ(texts.size(), expected_texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(str(expected_texts[i].text) + " at "
                     + std::to_string(expected_texts[i].centre.x()) + ","
                     + std::to_string(expected_texts[i].centre.y()));
        EXPECT_EQ(texts[i].centre, expected_texts[i].centre);
        EXPECT_EQ(texts[i].text, expected_texts[i].text);
        EXPECT_EQ(texts[i].font, expected_texts[i].font);
        EXPECT_EQ(texts[i].colour, expected_texts[i].colour);
    }
}

TEST(MonthPage, January2024Cells)
{
    const struct {
        int row;
        int column; // 0 Sunday .. 6 Saturday
        const char* day;
        const char* pair;
        const char* reading;
    } cases[] = {
        {0, 0, "", "", ""}, // before the 1st: nothing at all, not even "()"
        {0, 1, "1", "甲子", "(きのえね)"},
        {0, 6, "6", "己巳", "(つちのとみ)"},
        {1, 0, "7", "庚午", "(かのえうま)"},
        {1, 4, "11", "甲戌", "(きのえいぬ)"},
        {4, 3, "31", "甲午", "(きのえうま)"},
        {4, 4, "", "", ""}, // after the last day
        {5, 6, "", "", ""},
    };
    const page::month_page page = describe(u("2024"), u("1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(where(c.row, c.column));
        const page::day_cell& cell = page.cells[c.row][c.column];
        EXPECT_EQ(str(cell.number.text), c.day);
        EXPECT_EQ(str(cell.pair.text), c.pair);
        EXPECT_EQ(str(cell.reading.text), c.reading);
        EXPECT_EQ(cell.day.has_value(), *c.day != '\0');
    }
}

// A month as the page must show it, worked out with std::chrono from a year
// that has the same place in the 400-year cycle.
struct month_case {
    const char* what;
    QString year;
    QString month;
    int chrono_year; // same weekdays and month lengths as `year`
};

// The day a cell in `row` and `column` must show for that month, or 0.
int expected_day(const testing_support::chrono_month& month, int row, int column)
{
    const int day = row * columns + column - month.first_column + 1;
    return day >= 1 && day <= month.length ? day : 0;
}

// Where the page's cells differ from the month: each day's number in its
// cell and a pair and reading with it, every other cell blank.
std::vector<std::string> misplaced_days(const page::month_page& page,
                                        const testing_support::chrono_month& month)
{
    std::vector<std::string> found;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const page::day_cell& cell = page.cells[r][c];
            const int day = expected_day(month, r, c);
            const bool ok = day == 0 ? !cell.day && cell.number.text.isEmpty()
                    && cell.pair.text.isEmpty() && cell.reading.text.isEmpty()
                                     : cell.day == day && cell.number.text == QString::number(day)
                    && cell.pair.text.size() == 2 && cell.reading.text.startsWith(u'(')
                    && cell.reading.text.endsWith(u')');
            if (!ok)
                found.push_back(where(r, c) + ": shows " + str(cell.number.text) + " "
                                + str(cell.pair.text) + " " + str(cell.reading.text)
                                + (day ? ", not day " + std::to_string(day) : ", not blank"));
        }
    }
    return found;
}

TEST(MonthPage, EveryDayInItsCell)
{
    const QString huge = u("1") + QString(35, u'0') + u("2024");        // 10^39 + 2024
    const QString huge_century = u("1") + QString(36, u'0') + u("100"); // 10^39 + 100
    const month_case cases[] = {
        {"January 2024", u("2024"), u("1"), 2024},
        {"February 2015, four full weeks", u("2015"), u("2"), 2015},
        {"March 2025, six rows", u("2025"), u("3"), 2025},
        {"the earliest month", u("-4712"), u("1"), -4712},
        {"February 4713 BC, leap", u("-4712"), u("2"), -4712},
        {"February 101 BC, not leap", u("-100"), u("2"), -100},
        {"February 401 BC, leap", u("-400"), u("2"), -400},
        {"December 2 BC", u("-1"), u("12"), -1},
        {"February of 10^39 + 2024", huge, u("2"), 2024},
        {"April of 10^39 + 2024", huge, u("4"), 2024},
        {"February of 10^39 + 100, not leap", huge_century, u("2"), 2100},
    };
    for (const month_case& c : cases) {
        SCOPED_TRACE(c.what);
        const testing_support::chrono_month expected =
            testing_support::month_by_chrono(c.chrono_year, c.month.toUInt());
        for (const std::string& what : misplaced_days(describe(c.year, c.month), expected))
            ADD_FAILURE() << what;
    }
}

TEST(MonthPage, HugeYearDrawsLikeItsTwin)
{
    // 10^39 + 2024 lies 2.5 * 10^36 400-year cycles after 2024: 146097 days
    // each, a whole number of weeks and, for that many cycles, of 60-day
    // rounds. So its January must look exactly like January 2024.
    const calendar::integer shift = 146097 * (testing_support::power(10, 39) / 400);
    ASSERT_EQ(calendar::floor_mod(shift, 7), 0);
    ASSERT_EQ(calendar::floor_mod(shift, 60), 0);

    const std::string twin = testing_support::describe(describe(u("2024"), u("1")));
    const QString huge = u("1") + QString(35, u'0') + u("2024");
    EXPECT_EQ(testing_support::describe(describe(huge, u("1"))), twin);
}

// Every month of one 400-year cycle, the period after which weekdays and
// month lengths repeat, against std::chrono and a count of days from a
// known 甲子 day. Mismatches are collected so that one wrong rule reports a
// few lines, not thousands.
TEST(MonthPage, EveryMonthOfA400YearCycle)
{
    namespace chr = std::chrono;
    const chr::sys_days jiazi = chr::year{2024} / chr::January / 1; // 甲子
    auto pair_of = [&jiazi](chr::sys_days date) {
        const int position = calendar::floor_mod((date - jiazi).count(), 60);
        const calendar::cycle_name& stem = calendar::stem_table[std::size_t(position % 10)];
        const calendar::cycle_name& branch = calendar::branch_table[std::size_t(position % 12)];
        return std::pair{u(stem.character) + u(branch.character),
                         u("(") + u(stem.reading) + u(branch.reading) + u(")")};
    };

    std::vector<std::string> mismatches;
    auto check = [&mismatches](bool ok, const std::string& what) {
        if (!ok && mismatches.size() < 10)
            mismatches.push_back(what);
        return ok;
    };
    for (int year = 2000; year < 2400; ++year) {
        for (unsigned month = 1; month <= 12; ++month) {
            const std::string name = std::to_string(year) + "-" + std::to_string(month);
            const page::month_page page = describe(QString::number(year), QString::number(month));
            const testing_support::chrono_month expected =
                testing_support::month_by_chrono(year, month);
            for (const std::string& what : misplaced_days(page, expected))
                check(false, name + " " + what);

            for (int c = 0; c < columns; ++c)
                check(page.headings[c].colour == expected::column_colour(c),
                      name + " heading colour, column " + std::to_string(c));
            const chr::sys_days first{chr::year{year} / chr::month{month} / 1};
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < columns; ++c) {
                    const page::day_cell& cell = page.cells[r][c];
                    const std::string at = name + " " + where(r, c);
                    check(cell.colour == expected::column_colour(c), at + ": colour");
                    const int day = expected_day(expected, r, c);
                    if (day == 0)
                        continue;
                    const auto [pair, reading] = pair_of(first + chr::days{day - 1});
                    check(cell.pair.text == pair,
                          at + ": pair " + str(cell.pair.text) + ", not " + str(pair));
                    check(cell.reading.text == reading,
                          at + ": reading " + str(cell.reading.text) + ", not " + str(reading));
                }
            }
        }
    }
    for (const std::string& what : mismatches)
        ADD_FAILURE() << what;
}

} // namespace
