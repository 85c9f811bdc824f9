#include "calendar/sexagenary.h"

#include "calendar/julian_day.h"

#include "support/powers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using calendar::integer;

using testing_support::number_label;
using testing_support::power;

template <std::size_t N>
int index_in(const std::array<calendar::cycle_name, N>& table, std::string_view character)
{
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].character == character)
            return static_cast<int>(i);
    return -1;
}

int stem_index(std::string_view character) { return index_in(calendar::stem_table, character); }
int branch_index(std::string_view character) { return index_in(calendar::branch_table, character); }

// Years past any machine word, one of them 32,767 digits long.
std::vector<integer> huge_years()
{
    return {power(10, 30), power(10, 100), power(10, 40) - 4712, power(10, 32766)};
}

std::string concat(std::string_view a, std::string_view b)
{
    return std::string(a) + std::string(b);
}

// ---------------------------------------------------------------- years

TEST(YearStemBranch, KnownYears)
{
    struct year_case {
        const char* what;
        integer year;
        const char* pair;
        const char* reading;
    };
    // The huge rows follow from 10^n = 4 mod 12 and 0 mod 10 for n >= 2,
    // so 10^n - 4 is a multiple of 12 and 6 mod 10: always 庚子.
    const year_case cases[] = {
        {"2024", 2024, "甲辰", "きのえたつ"},
        {"1984", 1984, "甲子", "きのえね"},
        {"4 (AD 4)", 4, "甲子", "きのえね"},
        {"3", 3, "癸亥", "みずのとい"},
        {"0 (1 BC)", 0, "庚申", "かのえさる"},
        {"-4712", -4712, "戊子", "つちのえね"},
        {"10^30", power(10, 30), "庚子", "かのえね"},
        {"10^100", power(10, 100), "庚子", "かのえね"},
        {"10^32766", power(10, 32766), "庚子", "かのえね"},
        {"-4712 + 10^40", power(10, 40) - 4712, "戊辰", "つちのえたつ"},
        {"10^32766 + 2024", power(10, 32766) + 2024, "甲申", "きのえさる"},
    };
    for (const year_case& c : cases) {
        SCOPED_TRACE(c.what);
        const calendar::year_pair p = calendar::year_stem_branch(c.year);
        EXPECT_EQ(concat(p.stem.character, p.branch.character), c.pair);
        EXPECT_EQ(concat(p.stem.reading, p.branch.reading), c.reading);
    }
}

// Consecutive years are consecutive in the sixty-year cycle, across year 0
// and far past machine words; sixty years later the same pair returns.
TEST(YearStemBranch, AdvancesOneStepEachYear)
{
    auto check_run = [](const integer& first_year, int years) {
        integer year = first_year;
        calendar::year_pair previous = calendar::year_stem_branch(year);
        for (int i = 0; i < years; ++i) {
            ++year;
            const calendar::year_pair current = calendar::year_stem_branch(year);
            const int stem = stem_index(current.stem.character);
            const int branch = branch_index(current.branch.character);
            if (stem != (stem_index(previous.stem.character) + 1) % 10
                || branch != (branch_index(previous.branch.character) + 1) % 12) {
                ADD_FAILURE() << "year " << number_label(year) << " is " << current.stem.character
                              << current.branch.character << " after " << previous.stem.character
                              << previous.branch.character;
                return;
            }
            // Readings must belong to the same table rows as the characters.
            if (current.stem.reading != calendar::stem_table[stem].reading
                || current.branch.reading != calendar::branch_table[branch].reading) {
                ADD_FAILURE() << "year " << number_label(year) << " reads " << current.stem.reading
                              << current.branch.reading;
                return;
            }
            previous = current;
        }
    };
    check_run(-4712, 4712 + 3000);
    for (const integer& base : huge_years()) {
        SCOPED_TRACE("from " + number_label(base));
        check_run(base - 60, 120);
        for (int offset : {60, 120, 600}) {
            const calendar::year_pair a = calendar::year_stem_branch(base);
            const calendar::year_pair b = calendar::year_stem_branch(base + offset);
            EXPECT_EQ(concat(a.stem.character, a.branch.character),
                      concat(b.stem.character, b.branch.character))
                << offset << " years later";
        }
    }
}

// ----------------------------------------------------------------- days

struct day_case {
    integer year;
    int month;
    int day;
    const char* name; // pair and reading, "甲子 (きのえね)"
};

TEST(DayStemBranch, KnownDays)
{
    // 1 October 1949 is a widely cited 甲子 day, independent of the others.
    // The huge rows come from 1 Jan 2000 (戊午, position 54) plus whole
    // 400-year cycles of 146097 days (57 mod 60): 10^100 - 2000 is
    // 25*10^97 - 5 cycles, 35 mod 60, so 54 + 35*57 = 9 mod 60, 癸酉.
    // 10^32766 + 2024 is 2024 plus 25*10^32763 cycles, 0 steps: 甲子.
    const day_case cases[] = {
        {2024, 1, 1, "甲子 (きのえね)"},
        {2024, 1, 6, "己巳 (つちのとみ)"},
        {2000, 1, 1, "戊午 (つちのえうま)"},
        {2025, 3, 1, "己巳 (つちのとみ)"},
        {2025, 3, 31, "己亥 (つちのとい)"},
        {-4712, 1, 1, "辛卯 (かのとう)"},
        {1949, 10, 1, "甲子 (きのえね)"},
        {power(10, 100), 1, 1, "癸酉 (みずのととり)"},
        {power(10, 30), 1, 1, "癸酉 (みずのととり)"},
        {power(10, 32766) + 2024, 1, 1, "甲子 (きのえね)"},
    };
    for (const day_case& c : cases) {
        SCOPED_TRACE(number_label(c.year) + "-" + std::to_string(c.month) + "-"
                     + std::to_string(c.day));
        const integer jd1 = calendar::julian_day_of_first(c.year, c.month);
        const calendar::cycle_name stem = calendar::heavenlystem(jd1).stemname(c.day);
        const calendar::cycle_name branch = calendar::earthlybranch(jd1).branchname(c.day);
        EXPECT_EQ(concat(stem.character, branch.character) + " ("
                      + concat(stem.reading, branch.reading) + ")",
                  c.name);
    }
}

TEST(DayStemBranch, EmptyDayHasNoName)
{
    // Empty grid cells must print nothing, whatever the month.
    for (const integer& jd1 : {integer{38}, integer{2460311}, power(10, 100)}) {
        SCOPED_TRACE("julian day of the 1st " + number_label(jd1));
        const calendar::cycle_name stem = calendar::heavenlystem(jd1).stemname(std::nullopt);
        const calendar::cycle_name branch = calendar::earthlybranch(jd1).branchname(std::nullopt);
        EXPECT_TRUE(stem.character.empty());
        EXPECT_TRUE(stem.reading.empty());
        EXPECT_TRUE(branch.character.empty());
        EXPECT_TRUE(branch.reading.empty());
    }
}

// Walks every day from January of first_year through December of
// first_year + years - 1 and requires each day to be the next in the
// sixty-day cycle after the day before, across months, years and year 0.
void walk_days(const integer& first_year, int years)
{
    integer year = first_year;
    int previous_stem = -1;
    int previous_branch = -1;
    for (int y = 0; y < years; ++y, ++year) {
        for (int month = 1; month <= 12; ++month) {
            const integer jd1 = calendar::julian_day_of_first(year, month);
            const calendar::heavenlystem stems(jd1);
            const calendar::earthlybranch branches(jd1);
            const int length = calendar::month_length(year, month);
            for (int d = 1; d <= length; ++d) {
                const calendar::cycle_name stem = stems.stemname(d);
                const calendar::cycle_name branch = branches.branchname(d);
                const int s = stem_index(stem.character);
                const int b = branch_index(branch.character);
                const bool first = previous_stem < 0;
                if (s < 0 || b < 0
                    || (!first
                        && (s != (previous_stem + 1) % 10 || b != (previous_branch + 1) % 12))
                    || stem.reading != calendar::stem_table[s < 0 ? 0 : s].reading
                    || branch.reading != calendar::branch_table[b < 0 ? 0 : b].reading) {
                    ADD_FAILURE() << "year " << number_label(year) << " month " << month << " day "
                                  << d << " is " << stem.character << branch.character << " ("
                                  << stem.reading << branch.reading << ") after stem "
                                  << previous_stem << ", branch " << previous_branch;
                    return;
                }
                previous_stem = s;
                previous_branch = b;
            }
        }
    }
}

TEST(DayStemBranch, AdvancesOneStepEachDay)
{
    // Together with the anchors above this pins every day from 4713 BC to
    // AD 3000.
    walk_days(-4712, 4712 + 3000 + 1);
    for (const integer& base : huge_years()) {
        SCOPED_TRACE("around " + number_label(base));
        walk_days(base - 1, 3);
    }
}

} // namespace
