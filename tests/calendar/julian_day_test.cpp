#include "calendar/julian_day.h"

#include "support/powers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

using calendar::integer;

using testing_support::power;

std::string date_label(const integer& year, int month)
{
    return "year " + testing_support::number_label(year) + " month " + std::to_string(month);
}

struct known_month {
    int year;
    int month;
    long julian_day;
    int weekday; // 0 Monday .. 6 Sunday
    int length;
};

TEST(JulianDay, KnownMonths)
{
    // Dates checked against published almanac values; they cover leap and
    // common Februaries, century rules, October 1582 (no Julian gap here),
    // year 0 and the earliest showable month.
    const known_month cases[] = {
        {2024, 1, 2460311, 0, 31}, {2000, 1, 2451545, 5, 31}, {1582, 10, 2299147, 4, 31},
        {2024, 2, 2460342, 3, 29}, {2023, 2, 2459977, 2, 28}, {1900, 2, 2415052, 3, 28},
        {0, 2, 1721091, 1, 29},    {-100, 2, 1684567, 3, 28}, {-400, 2, 1574994, 1, 29},
        {-4712, 1, 38, 3, 31},
    };
    for (const known_month& c : cases) {
        const integer year = c.year;
        SCOPED_TRACE(date_label(year, c.month));
        const integer jd = calendar::julian_day_of_first(year, c.month);
        EXPECT_EQ(jd, c.julian_day);
        EXPECT_EQ(calendar::weekday_of(jd), c.weekday);
        EXPECT_EQ(calendar::month_length(year, c.month), c.length);
    }
}

TEST(JulianDay, InRange)
{
    const integer two_to_64 = power(2, 64);
    struct range_case {
        const char* what;
        integer year;
        integer month;
        bool expected;
    };
    // Years and months arrive exactly as typed, so values that wrap to a
    // valid number when squeezed into a machine word must still be refused.
    const range_case cases[] = {
        {"earliest month", -4712, 1, true},
        {"year before the earliest", -4713, 1, false},
        {"month 0", 2024, 0, false},
        {"month 13", 2024, 13, false},
        {"far future", 100000, 12, true},
        {"year 10^100", power(10, 100), 6, true},
        {"year 10^32766", power(10, 32766), 12, true},
        {"month 2^64 + 1", 2024, two_to_64 + 1, false},
        {"month 10^30", 2024, power(10, 30), false},
        {"month -2^64 + 1", 2024, 1 - two_to_64, false},
        {"year -(2^64 + 2024)", -(two_to_64 + 2024), 1, false},
        {"year -10^100", -power(10, 100), 1, false},
    };
    for (const range_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(calendar::in_range(c.year, c.month), c.expected);
    }
}

TEST(JulianDay, RejectsMonthsAndYearsOutsideTheCalendar)
{
    const integer year_2024 = 2024;
    for (int month : {0, 13, -1, 1000}) {
        SCOPED_TRACE("month " + std::to_string(month));
        EXPECT_THROW(calendar::julian_day_of_first(year_2024, month), std::out_of_range);
        EXPECT_THROW(calendar::month_length(year_2024, month), std::out_of_range);
    }
    EXPECT_THROW(calendar::julian_day_of_first(integer{-4713}, 12), std::out_of_range);
    EXPECT_THROW(calendar::julian_day_of_first(-power(10, 40), 1), std::out_of_range);
    // Low 64 bits read 2024: a check done on a machine word would accept it.
    EXPECT_THROW(calendar::julian_day_of_first(-(power(2, 64) + 2024), 1), std::out_of_range);
}

// Every month that std::chrono can represent, from the earliest showable one
// to year 32767. chrono is an independent implementation of the proleptic
// Gregorian calendar, so agreement here pins the formula for every year
// shape (leap, century, 400-year, negative, year 0).
TEST(JulianDay, AgreesWithChronoForEveryMonthFromEarliestYearTo32767)
{
    namespace chr = std::chrono;
    constexpr long unix_epoch_julian_day = 2440588; // 1970-01-01

    int failures = 0;
    auto report = [&failures](const std::string& message) {
        if (++failures <= 20)
            ADD_FAILURE() << message;
    };

    bool have_previous = false;
    integer previous_jd;
    int previous_length = 0;

    for (int y = -4712; y <= 32767 && failures <= 20; ++y) {
        const integer year = y; // one GMP value per year keeps the walk fast
        for (unsigned m = 1; m <= 12; ++m) {
            const int month = static_cast<int>(m);
            const chr::year_month ym{chr::year{y}, chr::month{m}};
            const chr::sys_days first{ym / 1};
            const long expected_jd = first.time_since_epoch().count() + unix_epoch_julian_day;
            const int expected_weekday = static_cast<int>(chr::weekday{first}.iso_encoding()) - 1;
            const int expected_length =
                static_cast<int>(static_cast<unsigned>((ym / chr::last).day()));

            const integer jd = calendar::julian_day_of_first(year, month);
            const int weekday = calendar::weekday_of(jd);
            const int length = calendar::month_length(year, month);

            if (jd != expected_jd || weekday != expected_weekday || length != expected_length) {
                report(date_label(year, month) + ": julian day " + jd.get_str() + " (expected "
                       + std::to_string(expected_jd) + "), weekday " + std::to_string(weekday)
                       + " (expected " + std::to_string(expected_weekday) + "), length "
                       + std::to_string(length) + " (expected " + std::to_string(expected_length)
                       + ")");
            }
            // The next month starts the day after this one ends, including
            // December -1 to January 0.
            if (have_previous && previous_jd + previous_length != jd) {
                report("the month before " + date_label(year, month)
                       + " does not end the day before it begins");
            }
            have_previous = true;
            previous_jd = jd;
            previous_length = length;
        }
    }
    EXPECT_EQ(failures, 0);
}

// Years past any machine word. The proleptic Gregorian calendar repeats
// every 400 years (146097 days, a whole number of weeks), so each case is
// anchored to a known month with the same year mod 400.
TEST(JulianDay, YearsBeyondSixtyFourBits)
{
    constexpr long cycle_days = 146097;
    struct huge_case {
        const char* what;
        integer year;
        int anchor_year;     // same as year mod 400
        long anchor_jd;      // julian day of January of anchor_year
        int january_weekday; // 0 Monday .. 6 Sunday
    };
    const huge_case cases[] = {
        {"10^30", power(10, 30), 2000, 2451545, 5},
        {"10^100", power(10, 100), 2000, 2451545, 5},
        {"-4712 + 10^40", power(10, 40) - 4712, -4712, 38, 3},
        {"10^32766 (32,767 digits)", power(10, 32766), 2000, 2451545, 5},
        {"10^32766 + 2024", power(10, 32766) + 2024, 2024, 2460311, 0},
    };
    ASSERT_EQ(power(10, 32766).get_str().size(), 32767u);

    for (const huge_case& c : cases) {
        SCOPED_TRACE(c.what);
        const integer cycles = (c.year - c.anchor_year) / 400;
        ASSERT_EQ(cycles * 400 + c.anchor_year, c.year) << "anchor year is not congruent mod 400";

        const integer january = calendar::julian_day_of_first(c.year, 1);
        EXPECT_EQ(january, c.anchor_jd + cycles * cycle_days);
        EXPECT_EQ(calendar::weekday_of(january), c.january_weekday);

        const integer later = c.year + 400;
        integer jd = january;
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE("month " + std::to_string(month));
            const integer same_month_later = calendar::julian_day_of_first(later, month);
            EXPECT_EQ(same_month_later - jd, cycle_days);
            EXPECT_EQ(calendar::weekday_of(same_month_later), calendar::weekday_of(jd));

            const integer next = month == 12 ? calendar::julian_day_of_first(c.year + 1, 1)
                                             : calendar::julian_day_of_first(c.year, month + 1);
            EXPECT_EQ(jd + calendar::month_length(c.year, month), next);
            jd = next;
        }
    }
}

TEST(JulianDay, FebruaryOfHugeYearsFollowsTheLeapRule)
{
    const integer e30 = power(10, 30);
    const integer e100 = power(10, 100);
    const integer e32766 = power(10, 32766);
    const integer e40_minus_4712 = power(10, 40) - 4712; // 88 mod 400
    struct leap_case {
        const char* what;
        integer year;
        int february;
    };
    const leap_case cases[] = {
        {"10^30 (divisible by 400)", e30, 29},
        {"10^30 + 100", e30 + 100, 28},
        {"10^30 + 4", e30 + 4, 29},
        {"10^30 + 1", e30 + 1, 28},
        {"10^100 (divisible by 400)", e100, 29},
        {"10^100 + 100", e100 + 100, 28},
        {"10^100 + 200", e100 + 200, 28},
        {"10^100 + 300", e100 + 300, 28},
        {"10^100 + 400", e100 + 400, 29},
        {"10^100 - 1", e100 - 1, 28},
        {"10^100 - 4", e100 - 4, 29},
        {"-4712 + 10^40 (88 mod 400)", e40_minus_4712, 29},
        {"-4700 + 10^40 (100 mod 400)", e40_minus_4712 + 12, 28},
        {"-4400 + 10^40 (0 mod 400)", e40_minus_4712 + 312, 29},
        {"10^32766", e32766, 29},
        {"10^32766 + 1900", e32766 + 1900, 28},
        {"10^32766 + 2024", e32766 + 2024, 29},
        {"10^32766 + 2023", e32766 + 2023, 28},
    };
    for (const leap_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(calendar::month_length(c.year, 2), c.february);
    }
}

} // namespace
