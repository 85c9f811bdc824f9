// Fuzzes one press of Show Calendar without the window: page::press on the
// two field texts, which gives the header texts and the month page.
//
// The input is the year field's text, a line feed, and the month field's
// text; without a line feed it is all year and the month is 1.
//
// Invariants:
// - the press throws nothing but value_error, naming the first field that
//   does not convert, and its text; it answers "out of range" exactly when
//   the year is below -4712 or the month outside 1..12;
// - a shown month has 28..31 days, its 1st on weekday 0..6, and the next
//   month starts lastday days and lastday weekdays later;
// - the header texts start with the year and the month in ASCII decimal;
// - the page has 42 cells; days 1..lastday each stand exactly once, in
//   order, from the 1st's weekday column on; cells without a day are blank;
//   each next day's stem and branch are the next in their cycles, and each
//   reading is its pair's.

#include "field_input.h"

#include "calendar/integer.h"
#include "calendar/sexagenary.h"
#include "page/month_page.h"
#include "page/press.h"
#include "page/value_error.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using calendar::integer;
using fuzzing::require;

struct field_pair {
    QString year;
    QString month;
};

field_pair split_fields(const QString& input)
{
    const qsizetype feed = input.indexOf(u'\n');
    if (feed < 0)
        return {fuzzing::as_field(input), QStringLiteral("1")};
    return {fuzzing::as_field(input.left(feed)), fuzzing::as_field(input.mid(feed + 1))};
}

std::optional<integer> converted(const QString& text)
{
    try {
        return page::convert_field(text);
    } catch (const page::value_error&) {
        return std::nullopt;
    }
}

// Why a field's text is refused: an empty field says so, any other text is
// named in its quoted form.
std::string refusal(const QString& field)
{
    return field.isEmpty() ? std::string("empty")
                           : "not a whole number: " + page::quoted_for_report(field);
}

QString decimal(const integer& value) { return QString::fromLatin1(value.get_str(10)); }

bool is_leap(const integer& year)
{
    const auto divisible = [&year](unsigned long d) {
        return mpz_divisible_ui_p(year.get_mpz_t(), d) != 0;
    };
    return divisible(4) && (!divisible(100) || divisible(400));
}

int expected_length(const integer& year, int month)
{
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap(year) ? 29 : lengths[month - 1];
}

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <std::size_t N>
int cycle_index(const std::array<calendar::cycle_name, N>& table, QChar character)
{
    for (std::size_t i = 0; i < N; ++i)
        if (utf8(table[i].character) == QString(character))
            return static_cast<int>(i);
    return -1;
}

void check_next_month(const integer& year, int month, const page::month_facts& facts,
                      const QString& text)
{
    const bool december = month == 12;
    const std::optional<page::month_facts> next = page::read_month(
        decimal(december ? integer(year + 1) : year), QString::number(december ? 1 : month + 1));
    require(next.has_value(), "the month after a shown month is out of range", text);
    require(next->julian_day1 - facts.julian_day1 == facts.lastday,
            "the next month does not start lastday days later", text);
    require(next->day_number == (facts.day_number + facts.lastday) % 7,
            "the next month does not start lastday weekdays later", text);
}

void check_page(const page::month_facts& facts, const page::month_page& page, const QString& text)
{
    const int first_cell = (facts.day_number + 1) % 7; // columns start on Sunday
    int previous_stem = -1;
    int previous_branch = -1;
    for (int cell = 0; cell < 42; ++cell) {
        const page::day_cell& shown = page.cells[std::size_t(cell / 7)][std::size_t(cell % 7)];
        const QString& day = shown.number.text;
        const QString& pair = shown.pair.text;
        const QString& reading = shown.reading.text;
        const int expected_day = cell - first_cell + 1;
        if (expected_day < 1 || expected_day > facts.lastday) {
            require(day.isEmpty() && pair.isEmpty() && reading.isEmpty(),
                    "a cell outside the month is not blank", text);
            continue;
        }
        require(day == QString::number(expected_day), "days are not 1..lastday in order", text);
        require(pair.size() == 2, "a day's pair is not two characters", text);
        const int stem = cycle_index(calendar::stem_table, pair[0]);
        const int branch = cycle_index(calendar::branch_table, pair[1]);
        require(stem >= 0 && branch >= 0, "a day's pair is not a stem and a branch", text);
        require(reading
                    == QStringLiteral("(") + utf8(calendar::stem_table[std::size_t(stem)].reading)
                        + utf8(calendar::branch_table[std::size_t(branch)].reading)
                        + QStringLiteral(")"),
                "a day's reading is not its pair's, in parentheses", text);
        if (previous_stem >= 0) {
            require(stem == (previous_stem + 1) % 10, "stems do not follow day by day", text);
            require(branch == (previous_branch + 1) % 12, "branches do not follow day by day",
                    text);
        }
        previous_stem = stem;
        previous_branch = branch;
    }
}

void check_shown(const integer& year, int month, const page::shown_month& shown,
                 const QString& text)
{
    const std::optional<page::month_facts> facts =
        page::read_month(decimal(year), QString::number(month));
    require(facts.has_value(), "the month shown is out of range in decimal", text);
    require(facts->day_number >= 0 && facts->day_number <= 6, "weekday out of 0..6", text);
    require(facts->lastday == expected_length(year, month), "wrong month length", text);
    require(shown.page.julian_day1 == facts->julian_day1,
            "the page's Julian Day of the 1st is not the month's", text);
    require(shown.page.julian_day1 >= 38, "Julian Day of the 1st below 38", text);
    require(shown.cycle_year_text.startsWith(decimal(year) + QStringLiteral("年 : ")),
            "year header does not start with the year in decimal", text);
    require(shown.julian_day_text
                == QString::number(month) + QStringLiteral("月1日の Julian Day = ")
                    + decimal(shown.page.julian_day1),
            "Julian Day header is not the month and the day number in decimal", text);
    check_next_month(year, month, *facts, text);
    check_page(*facts, shown.page, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = fuzzing::decode(data, size);
    const field_pair fields = split_fields(input);
    const std::optional<integer> year = converted(fields.year);
    const std::optional<integer> month = converted(fields.month);
    try {
        const std::optional<page::shown_month> shown = page::press(fields.year, fields.month);
        require(year && month, "the press took a field that does not convert", input);
        const bool in_range = *year >= -4712 && *month >= 1 && *month <= 12;
        require(shown.has_value() == in_range, "range rule not applied", input);
        if (shown)
            check_shown(*year, static_cast<int>(month->get_si()), *shown, input);
    } catch (const page::value_error& error) {
        require(!year || !month, "the press rejected two whole numbers", input);
        const std::string named =
            !year ? "year field: " + refusal(fields.year) : "month field: " + refusal(fields.month);
        require(error.what() == named, "the press named the wrong field", input);
    }
    return 0;
}
