// A day's details as its tooltip and its screen-reader description read
// them, and the one rule that shortens numbers too long to read.

#include "page/day_details.h"
#include "page/readable_numbers.h"

#include "calendar/julian_day.h"
#include "support/powers.h"
#include "support/qt_printers.h"
#include "support/text.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace {

using calendar::integer;
using testing_support::power;
using testing_support::str;
using testing_support::u;

struct known_details {
    long julian_day;
    const char* details;
};

// The Gregorian dates, weekdays and pairs agree with the month pages and
// almanacs; the Julian-calendar dates with the historical record.
TEST(DayDetails, KnownDays)
{
    const known_details cases[] = {
        {2460325,
         "2024年1月15日 (月)\n"
         "干支: 戊寅 (つちのえとら) 15番 / 60\n"
         "Julian Day = 2460325\n"
         "ISO 8601: 2024-01-15\n"
         "ユリウス暦: 2024年1月2日"},
        {2460311,
         "2024年1月1日 (月)\n"
         "干支: 甲子 (きのえね) 1番 / 60\n"
         "Julian Day = 2460311\n"
         "ISO 8601: 2024-01-01\n"
         "ユリウス暦: 2023年12月19日"},
        {2460310,
         "2023年12月31日 (日)\n"
         "干支: 癸亥 (みずのとい) 60番 / 60\n"
         "Julian Day = 2460310\n"
         "ISO 8601: 2023-12-31\n"
         "ユリウス暦: 2023年12月18日"},
        {2299161,
         "1582年10月15日 (金)\n"
         "干支: 甲戌 (きのえいぬ) 11番 / 60\n"
         "Julian Day = 2299161\n"
         "ISO 8601: 1582-10-15\n"
         "ユリウス暦: 1582年10月5日"},
        {1705426,
         "-43年3月13日 (水)\n"
         "干支: 己亥 (つちのとい) 36番 / 60\n"
         "Julian Day = 1705426\n"
         "ISO 8601: -0043-03-13\n"
         "ユリウス暦: -43年3月15日 (紀元前44年)"},
        {1721424,
         "0年12月30日 (土)\n"
         "干支: 丁丑 (ひのとうし) 14番 / 60\n"
         "Julian Day = 1721424\n"
         "ISO 8601: 0000-12-30\n"
         "ユリウス暦: 1年1月1日"},
        {38,
         "-4712年1月1日 (木)\n"
         "干支: 辛卯 (かのとう) 28番 / 60\n"
         "Julian Day = 38\n"
         "ISO 8601: -4712-01-01\n"
         "ユリウス暦: -4712年2月8日 (紀元前4713年)"},
    };
    for (const known_details& c : cases) {
        SCOPED_TRACE(c.julian_day);
        EXPECT_EQ(str(page::day_details(c.julian_day)), c.details);
    }
}

// A cell asks by its month's first day and its own day of the month; an
// empty cell has no details.
TEST(DayDetails, OfADayInTheMonth)
{
    const integer january_2024 = calendar::julian_day_of_first(2024, 1);
    EXPECT_EQ(page::day_details(january_2024, 15), page::day_details(2460325));
    EXPECT_EQ(page::day_details(january_2024, 1), page::day_details(january_2024));
    EXPECT_EQ(page::day_details(january_2024, std::nullopt), QString());
}

TEST(DayDetails, Iso8601WithAstronomicalAndExpandedYears)
{
    const struct {
        long year;
        int month;
        int day;
        const char* iso;
    } cases[] = {
        {2024, 1, 15, "2024-01-15"},  {5, 2, 3, "0005-02-03"},       {0, 12, 31, "0000-12-31"},
        {-1, 1, 1, "-0001-01-01"},    {-43, 3, 15, "-0043-03-15"},   {-4712, 1, 1, "-4712-01-01"},
        {9999, 12, 31, "9999-12-31"}, {10000, 1, 1, "+10000-01-01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(page::iso_8601_date(c.year, c.month, c.day)), c.iso) << c.year;
    // However long, the year is written whole; only the tooltip shortens it.
    const integer huge = power(10, 100);
    EXPECT_EQ(str(page::iso_8601_date(huge, 7, 4)), "+1" + std::string(100, '0') + "-07-04");
}

TEST(ReadableNumbers, ShortensOnlyRunsTooLongToRead)
{
    const std::string thirty(30, '7');
    const std::string forty_digit_year = "1" + std::string(35, '0') + "2024";
    const struct {
        std::string text;
        std::string readable;
    } cases[] = {
        {"", ""},
        {"2024年 : 甲辰 (きのえたつ)", "2024年 : 甲辰 (きのえたつ)"},
        {thirty, thirty},
        {thirty + "1", "7777777777…7777777771 (31桁)"},
        {"-" + forty_digit_year + "年", "-1000000000…0000002024 (40桁)年"},
        // Every long number in the text, each by its own count; short ones stay.
        {"1月1日の Julian Day = " + forty_digit_year + "0, " + forty_digit_year,
         "1月1日の Julian Day = 1000000000…0000020240 (41桁), 1000000000…0000002024 (40桁)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(page::with_readable_numbers(u(c.text))), c.readable) << c.text;
}

// A year of 32,767 digits: every line short, each number by its ends and
// its digit count.
TEST(DayDetails, AYearOfThousandsOfDigitsReadsInShortLines)
{
    const integer year = power(10, 32766) + 2024;
    const integer julian_day = calendar::julian_day_of_first(year, 1) + 14;
    const QString details = page::day_details(julian_day);
    const QStringList lines = details.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 5) << str(details);
    for (const QString& line : lines)
        EXPECT_LT(line.size(), 70) << str(line);
    EXPECT_TRUE(lines[0].startsWith(u("1000000000…0000002024 (32767桁)年1月15日 (")))
        << str(lines[0]);
    const std::string jd = julian_day.get_str();
    EXPECT_EQ(str(lines[2]),
              "Julian Day = " + jd.substr(0, 10) + "…" + jd.substr(jd.size() - 10) + " ("
                  + std::to_string(jd.size()) + "桁)");
    EXPECT_EQ(str(lines[3]), "ISO 8601: +1000000000…0000002024 (32767桁)-01-15");
    // A Julian year is 0.0075 days longer, so the same day falls in a year
    // 365.2425 / 365.25 = 0.99997946... times as large: one digit shorter.
    EXPECT_TRUE(lines[4].startsWith(u("ユリウス暦: 9999794"))) << str(lines[4]);
    EXPECT_TRUE(lines[4].contains(u(" (32766桁)年"))) << str(lines[4]);
}

} // namespace
