// The month page: its place in the window, what it describes (every text
// with its place, font and colour), and what really reaches the screen.

#include "window_driver.h"

#include "calendar/integer.h"

#include <QImage>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testing_support::window_driver;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }
std::string str(const QString& text) { return text.toStdString(); }

constexpr int rows = 6;
constexpr int columns = 7;
constexpr int weekday_texts = 7; // the weekday names come first, then three texts a cell
const QColor red(0xff, 0x00, 0x00);
const QColor black(0x00, 0x00, 0x00);
const QColor blue(0x00, 0x00, 0xff);

// The product's layout, written out here so that a slip in the layout
// constants shows up as a failure.
int column_centre(int column) { return 60 + 100 * column; }
const QColor& column_colour(int column) { return column == 0 ? red : column == 6 ? blue : black; }

struct cell {
    const ui::canvas_text& day;
    const ui::canvas_text& pair;
    const ui::canvas_text& reading;
};

cell cell_at(const ui::month_drawing& drawing, int row, int column)
{
    const std::size_t first = weekday_texts + 3 * static_cast<std::size_t>(row * columns + column);
    return {drawing.texts.at(first), drawing.texts.at(first + 1), drawing.texts.at(first + 2)};
}

std::string where(int row, int column)
{
    return "row " + std::to_string(row) + " column " + std::to_string(column);
}

const ui::month_drawing& show(window_driver& driver, const QString& year, const QString& month)
{
    const auto outcome = driver.press(year, month);
    EXPECT_FALSE(outcome.error_box_shown);
    EXPECT_EQ(outcome.standard_error, "");
    if (!driver.canvas())
        throw std::runtime_error("no page after pressing " + str(year) + "/" + str(month));
    return driver.canvas()->drawing();
}

qsizetype stacking_index(const QWidget* widget)
{
    return widget->parentWidget()->children().indexOf(widget);
}

TEST(MonthPage, PlaceInTheWindow)
{
    window_driver driver;
    show(driver, u("2024"), u("1"));
    const ui::month_canvas* canvas = driver.canvas();
    EXPECT_EQ(str(canvas->objectName()), "canvas");
    EXPECT_EQ(canvas->geometry(), QRect(10, 130, 720, 550));
    EXPECT_TRUE(canvas->isVisible());
    EXPECT_EQ(canvas->parentWidget(), &driver.window());
    // Created after the header line, and above it.
    EXPECT_GT(stacking_index(canvas), stacking_index(driver.label("zodiac_label")));
    EXPECT_GT(stacking_index(canvas), stacking_index(driver.label("julian_label")));
}

TEST(MonthPage, FrameRulesAndTextLayout)
{
    window_driver driver;
    const ui::month_drawing& drawing = show(driver, u("2024"), u("1"));

    EXPECT_EQ(drawing.frame.topLeft(), QPoint(10, 10));
    EXPECT_EQ(drawing.frame.bottomRight(), QPoint(710, 540));
    std::vector<QLine> rules;
    for (const int y : {60, 140, 220, 300, 380, 460})
        rules.emplace_back(10, y, 710, y);
    EXPECT_EQ(drawing.rules, rules);

    ASSERT_EQ(drawing.texts.size(), std::size_t{weekday_texts + 3 * rows * columns});
    const char* const names[] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int c = 0; c < columns; ++c) {
        SCOPED_TRACE(names[c]);
        const ui::canvas_text& name = drawing.texts[static_cast<std::size_t>(c)];
        EXPECT_EQ(str(name.text), names[c]);
        EXPECT_EQ(name.centre, QPoint(column_centre(c), 30));
        EXPECT_EQ(name.font, ui::canvas_font::day);
        EXPECT_EQ(name.colour, column_colour(c));
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            SCOPED_TRACE(where(r, c));
            const cell t = cell_at(drawing, r, c);
            EXPECT_EQ(t.day.centre, QPoint(column_centre(c), 85 + 80 * r));
            EXPECT_EQ(t.pair.centre, QPoint(column_centre(c), 110 + 80 * r));
            EXPECT_EQ(t.reading.centre, QPoint(column_centre(c), 125 + 80 * r));
            EXPECT_EQ(t.day.font, ui::canvas_font::day);
            EXPECT_EQ(t.pair.font, ui::canvas_font::pair);
            EXPECT_EQ(t.reading.font, ui::canvas_font::reading);
            for (const ui::canvas_text* text : {&t.day, &t.pair, &t.reading})
                EXPECT_EQ(text->colour, column_colour(c));
        }
    }
}

TEST(MonthPage, January2024Cells)
{
    const struct {
        int row;
        int column;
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
    window_driver driver;
    const ui::month_drawing& drawing = show(driver, u("2024"), u("1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(where(c.row, c.column));
        const cell t = cell_at(drawing, c.row, c.column);
        EXPECT_EQ(str(t.day.text), c.day);
        EXPECT_EQ(str(t.pair.text), c.pair);
        EXPECT_EQ(str(t.reading.text), c.reading);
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

struct expected_month {
    int first_column; // 0 Sunday .. 6 Saturday
    int length;
};

expected_month from_chrono(int year, int month)
{
    namespace chr = std::chrono;
    const chr::year_month ym{chr::year{year}, chr::month{static_cast<unsigned>(month)}};
    const chr::weekday first{chr::sys_days{ym / 1}};
    const unsigned length{(ym / chr::last).day()};
    return {static_cast<int>(first.c_encoding()), static_cast<int>(length)};
}

TEST(MonthPage, EveryDayInItsCellMatchingDayArray)
{
    const QString huge = u("1") + QString(35, u'0') + u("2024"); // 10^39 + 2024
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
    window_driver driver;
    for (const month_case& c : cases) {
        SCOPED_TRACE(c.what);
        const ui::month_drawing& drawing = show(driver, c.year, c.month);
        const expected_month expected = from_chrono(c.chrono_year, c.month.toInt());
        const calendar::month_grid& day_array = driver.day_array();

        int next_day = 1;
        for (int r = 0; r < rows; ++r) {
            for (int col = 0; col < columns; ++col) {
                SCOPED_TRACE(where(r, col));
                const cell t = cell_at(drawing, r, col);
                const int index = r * columns + col - expected.first_column; // 0 for the 1st
                const bool shows_day = index >= 0 && index < expected.length;
                if (shows_day) {
                    EXPECT_EQ(str(t.day.text), std::to_string(next_day++));
                    EXPECT_EQ(t.pair.text.size(), 2);
                    EXPECT_TRUE(t.reading.text.startsWith(u'(') && t.reading.text.endsWith(u')'))
                        << str(t.reading.text);
                    EXPECT_EQ(day_array[r][col], index + 1);
                } else {
                    EXPECT_EQ(str(t.day.text), "");
                    EXPECT_EQ(str(t.pair.text), "");
                    EXPECT_EQ(str(t.reading.text), "");
                    EXPECT_TRUE(day_array[r][col] < 1 || day_array[r][col] > expected.length)
                        << day_array[r][col];
                }
            }
        }
        EXPECT_EQ(next_day - 1, expected.length);
    }
}

TEST(MonthPage, HugeYearDrawsLikeItsTwin)
{
    // 10^39 + 2024 lies 2.5 * 10^36 400-year cycles after 2024: 146097 days
    // each, a whole number of weeks and, for that many cycles, of 60-day
    // rounds. So its January must look exactly like January 2024.
    calendar::integer cycles;
    mpz_ui_pow_ui(cycles.get_mpz_t(), 10, 39);
    cycles /= 400;
    const calendar::integer shift = 146097 * cycles;
    ASSERT_EQ(calendar::floor_mod(shift, 7), 0);
    ASSERT_EQ(calendar::floor_mod(shift, 60), 0);

    window_driver driver;
    const std::string twin = testing_support::describe(show(driver, u("2024"), u("1")));
    const QString huge = u("1") + QString(35, u'0') + u("2024");
    EXPECT_EQ(testing_support::describe(show(driver, huge, u("1"))), twin);
}

// --- Pixels ------------------------------------------------------------------

// The page as it reaches the screen, read in canvas coordinates.
class page_pixels {
public:
    explicit page_pixels(window_driver& driver)
        : image_(driver.grab())
    {
    }
    QRgb at(int x, int y) const { return image_.pixel(x + 10, y + 130); }
    bool white(int x, int y) const { return (at(x, y) & 0xFFFFFF) == 0xFFFFFF; }
    bool black(int x, int y) const { return (at(x, y) & 0xFFFFFF) == 0; }
    bool dark(int x, int y) const
    {
        const QRgb p = at(x, y);
        return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100;
    }
    bool reddish(int x, int y) const
    {
        const QRgb p = at(x, y);
        return qRed(p) - std::max(qGreen(p), qBlue(p)) > 80;
    }
    bool bluish(int x, int y) const
    {
        const QRgb p = at(x, y);
        return qBlue(p) - std::max(qRed(p), qGreen(p)) > 80;
    }

    // Ink of one band of rows, as a row-major bit pattern.
    std::vector<bool> ink(int left, int top, int width, int height) const
    {
        std::vector<bool> bits;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                bits.push_back(!white(x, y));
        return bits;
    }

private:
    QImage image_;
};

// The inside of a cell, without its rules: row -1 is the weekday line.
struct cell_box {
    int left, top, right, bottom; // exclusive bounds
};

cell_box box_of(int row, int column)
{
    const int top = row < 0 ? 10 : 60 + 80 * row;
    return {10 + 100 * column, top, 110 + 100 * column, row < 0 ? 60 : top + 80};
}

struct ink_count {
    int any = 0;
    int red = 0;
    int blue = 0;
    int dark = 0;
};

ink_count count_ink(const page_pixels& page, const cell_box& box)
{
    ink_count n;
    for (int y = box.top + 1; y < box.bottom; ++y) {
        for (int x = box.left + 1; x < box.right; ++x) {
            n.any += !page.white(x, y);
            n.red += page.reddish(x, y);
            n.blue += page.bluish(x, y);
            n.dark += page.dark(x, y);
        }
    }
    return n;
}

TEST(MonthPagePixels, FrameAndRulesWhereTheyBelong)
{
    window_driver driver;
    show(driver, u("2024"), u("1"));
    const page_pixels page(driver);

    // The frame: one pixel wide, on its corners' rows and columns.
    const std::vector<int> rule_ys{60, 140, 220, 300, 380, 460};
    auto on_rule = [&rule_ys](int y) {
        return std::find(rule_ys.begin(), rule_ys.end(), y) != rule_ys.end();
    };
    int misses = 0;
    for (int x = 10; x <= 710; ++x) {
        misses += !page.black(x, 10) + !page.black(x, 540);
        misses += page.black(x, 9) + page.black(x, 541);
        if (x > 10 && x < 710)
            misses += page.black(x, 11) + page.black(x, 539);
    }
    for (int y = 10; y <= 540; ++y) {
        misses += !page.black(10, y) + !page.black(710, y);
        misses += page.black(9, y) + page.black(711, y);
        if (y > 10 && y < 540 && !on_rule(y))
            misses += page.black(11, y) + page.black(709, y);
    }
    EXPECT_EQ(misses, 0) << "frame pixels wrong";

    for (const int rule_y : rule_ys) {
        SCOPED_TRACE("rule at y " + std::to_string(rule_y));
        int gaps = 0;
        int thick = 0;
        for (int x = 10; x <= 710; ++x) {
            gaps += !page.black(x, rule_y);
            if (x > 10 && x < 710)
                thick += !page.white(x, rule_y - 1) + !page.white(x, rule_y + 1);
        }
        EXPECT_EQ(gaps, 0);
        EXPECT_EQ(thick, 0);
    }

    // No column rules: inside the frame no vertical stroke is longer than a
    // glyph; a rule between two columns would run the page's height.
    int longest = 0;
    int longest_at = 0;
    for (int x = 11; x < 710; ++x) {
        int run = 0;
        for (int y = 11; y < 540; ++y) {
            run = page.dark(x, y) ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                longest_at = x;
            }
        }
    }
    EXPECT_LT(longest, 40) << "a vertical line at x " << longest_at;
}

TEST(MonthPagePixels, ColoursByColumnAndEmptyCellsBlank)
{
    window_driver driver;
    const ui::month_drawing& drawing = show(driver, u("2024"), u("1"));
    const page_pixels page(driver);

    for (int r = -1; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            SCOPED_TRACE(r < 0 ? "weekday line, column " + std::to_string(c) : where(r, c));
            const ink_count n = count_ink(page, box_of(r, c));
            const bool has_day = r < 0 || !cell_at(drawing, r, c).day.text.isEmpty();
            if (!has_day) {
                EXPECT_EQ(n.any, 0);
                continue;
            }
            EXPECT_GT(n.any, 60);
            EXPECT_EQ(n.red > 0, c == 0) << n.red << " red pixels";
            EXPECT_EQ(n.blue > 0, c == 6) << n.blue << " blue pixels";
            EXPECT_EQ(n.dark > 0, c != 0 && c != 6) << n.dark << " dark pixels";
        }
    }
}

TEST(MonthPagePixels, JapaneseGlyphsAreRealGlyphs)
{
    // A missing font draws the same box for every character. 1 January
    // (甲子, column 1) and 11 January (甲戌, column 4) share their first
    // character and not their second: same ink for 甲 in both cells,
    // different ink for 子 and 戌.
    window_driver driver;
    const ui::month_drawing& drawing = show(driver, u("2024"), u("1"));
    ASSERT_EQ(str(cell_at(drawing, 0, 1).pair.text), "甲子");
    ASSERT_EQ(str(cell_at(drawing, 1, 4).pair.text), "甲戌");
    const page_pixels page(driver);

    // The band between the day number and the reading, left and right of
    // the cell's centre line.
    auto half = [&page](int row, int column, bool left) {
        const int centre = column_centre(column);
        return page.ink(left ? centre - 20 : centre, 110 + 80 * row - 7, 20, 15);
    };
    auto ink_in = [](const std::vector<bool>& bits) {
        return std::count(bits.begin(), bits.end(), true);
    };

    const std::vector<bool> first_jia = half(0, 1, true);
    const std::vector<bool> second_jia = half(1, 4, true);
    const std::vector<bool> zi = half(0, 1, false);
    const std::vector<bool> xu = half(1, 4, false);
    for (const auto* glyph : {&first_jia, &second_jia, &zi, &xu}) {
        EXPECT_GT(ink_in(*glyph), 30);
        EXPECT_LT(ink_in(*glyph), 20 * 15 * 3 / 4);
    }
    EXPECT_TRUE(first_jia == second_jia) << "甲 drawn two ways";
    std::size_t different = 0;
    for (std::size_t i = 0; i < zi.size(); ++i)
        different += zi[i] != xu[i];
    EXPECT_GT(different, 20u) << "子 and 戌 look alike";
}

TEST(MonthPage, NextMonthReplacesThePage)
{
    window_driver driver;
    const ui::month_drawing& march = show(driver, u("2025"), u("3"));
    ASSERT_EQ(str(cell_at(march, 5, 0).day.text), "30");
    ASSERT_EQ(str(cell_at(march, 5, 1).day.text), "31");
    const QPointer<ui::month_canvas> march_page = driver.canvas();

    const ui::month_drawing& february = show(driver, u("2015"), u("2"));
    EXPECT_TRUE(march_page.isNull()) << "the March page is still there";
    EXPECT_EQ(driver.window().findChildren<ui::month_canvas*>().size(), 1);
    EXPECT_EQ(str(cell_at(february, 0, 0).day.text), "1");
    EXPECT_EQ(str(cell_at(february, 3, 6).day.text), "28");

    const page_pixels page(driver);
    for (int r = 4; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            SCOPED_TRACE(where(r, c));
            const cell t = cell_at(february, r, c);
            EXPECT_EQ(str(t.day.text + t.pair.text + t.reading.text), "");
            EXPECT_EQ(count_ink(page, box_of(r, c)).any, 0);
        }
    }
}

} // namespace
