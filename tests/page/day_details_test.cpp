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
         "ユリウス暦: 2024年1月2日\n"
         "旧暦: 2023年12月5日 (仏滅)\n"
         "九星: 四緑木星\n"
         "十二直: 除\n"
         "二十八宿: 心\n"
         "吉日: 寅の日"},
        {2460311,
         "2024年1月1日 (月)\n"
         "干支: 甲子 (きのえね) 1番 / 60\n"
         "Julian Day = 2460311\n"
         "ISO 8601: 2024-01-01\n"
         "ユリウス暦: 2023年12月19日\n"
         "旧暦: 2023年11月20日 (赤口)\n"
         "九星: 四緑木星\n"
         "十二直: 建\n"
         "二十八宿: 畢\n"
         "選日: 天赦日、一粒万倍日\n"
         "吉日: 甲子の日、天恩日"},
        {2460310,
         "2023年12月31日 (日)\n"
         "干支: 癸亥 (みずのとい) 60番 / 60\n"
         "Julian Day = 2460310\n"
         "ISO 8601: 2023-12-31\n"
         "ユリウス暦: 2023年12月18日\n"
         "旧暦: 2023年11月19日 (大安)\n"
         "九星: 四緑木星\n"
         "十二直: 閉\n"
         "二十八宿: 昴\n"
         "選日: 一粒万倍日、八専"},
        {2299161,
         "1582年10月15日 (金)\n"
         "干支: 甲戌 (きのえいぬ) 11番 / 60\n"
         "Julian Day = 2299161\n"
         "ISO 8601: 1582-10-15\n"
         "ユリウス暦: 1582年10月5日"},
        {1705426,
         "-43年3月13日 (紀元前44年) (水)\n"
         "干支: 己亥 (つちのとい) 36番 / 60\n"
         "Julian Day = 1705426\n"
         "ISO 8601: -0043-03-13\n"
         "ユリウス暦: -43年3月15日 (紀元前44年)"},
        {1721424,
         "0年12月30日 (紀元前1年) (土)\n"
         "干支: 丁丑 (ひのとうし) 14番 / 60\n"
         "Julian Day = 1721424\n"
         "ISO 8601: 0000-12-30\n"
         "ユリウス暦: 1年1月1日"},
        {38,
         "-4712年1月1日 (紀元前4713年) (木)\n"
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

// The almanac's notes: the old date with its 六曜, and where the day has
// them its solar term with the JST time and its 雑節; the year's 九星, the
// 十二直 and the 二十八宿; and where it has them its 選日 and 吉日; from
// 1873-01-01, when Japan took up the Gregorian calendar, to 2100-12-31, and
// no such lines outside.
TEST(DayDetails, AlmanacNotes)
{
    const struct {
        int year, month, day;
        const char* notes; // the lines after the Julian-calendar date
    } cases[] = {
        {2024, 2, 4,
         "旧暦: 2023年12月25日 (赤口)\n立春 17:27\n九星: 三碧木星\n十二直: 成\n二十八宿: "
         "星\n"
         "選日: 天一天上"},
        {2024, 2, 3,
         "旧暦: 2023年12月24日 (大安)\n雑節: 節分\n九星: 四緑木星\n十二直: 成\n二十八宿: "
         "柳\n"
         "選日: 天一天上"},
        {2024, 3, 20,
         "旧暦: 2024年2月11日 (赤口)\n春分 12:06\n雑節: 彼岸中日\n九星: 三碧木星\n十二直: "
         "定\n"
         "二十八宿: 壁\n吉日: 天恩日"},
        {2024, 7, 24,
         "旧暦: 2024年6月19日 (赤口)\n雑節: 土用の丑\n九星: 三碧木星\n十二直: "
         "破\n二十八宿: 軫\n"
         "選日: 十方暮"},
        {2033, 12, 22,
         "旧暦: 2033年閏11月1日 (大安)\n九星: 三碧木星\n十二直: 危\n二十八宿: 井\n選日: "
         "天一天上\n"
         "吉日: 大明日"},
        {1873, 1, 1,
         "旧暦: 1872年12月3日 (友引)\n九星: 二黒土星\n十二直: 除\n二十八宿: 軫\n吉日: "
         "天恩日"}, // 明治5年12月3日
        {2100, 12, 31,
         "旧暦: 2100年12月1日 (赤口)\n九星: 八白土星\n十二直: 危\n二十八宿: 亢\n選日: "
         "天一天上\n"
         "吉日: 大明日"},
        {1872, 12, 31, ""},
        {2101, 1, 1, ""},
    };
    for (const auto& c : cases) {
        const QStringList lines =
            page::day_details(calendar::julian_day_of_first(c.year, c.month) + (c.day - 1))
                .split(QLatin1Char('\n'));
        EXPECT_EQ(str(lines.mid(5).join(QLatin1Char('\n'))), c.notes)
            << c.year << "-" << c.month << "-" << c.day;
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

// The ISO line stays ISO 8601 while its year is shown whole, and says it is
// shortened from the first digit past that.
TEST(DayDetails, IsoLineSaysWhenItsYearIsShortened)
{
    const struct {
        integer year;
        std::string line;
    } cases[] = {
        {power(10, 29), "ISO 8601: +1" + std::string(29, '0') + "-02-14"},
        {power(10, 30), "年-月-日 (年の途中の桁を略): +1000000000…0000000000 (31桁)-02-14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year.get_str());
        const QStringList lines =
            page::day_details(calendar::julian_day_of_first(c.year, 2), 14).split(u'\n');
        ASSERT_EQ(lines.size(), 5);
        EXPECT_EQ(str(lines[3]), c.line);
    }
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
    EXPECT_EQ(lines[2],
              u("Julian Day = ") + testing_support::shortened_number(u(julian_day.get_str())));
    // Shortened, the year is no longer ISO 8601's, and the line says so.
    EXPECT_EQ(str(lines[3]), "年-月-日 (年の途中の桁を略): +1000000000…0000002024 (32767桁)-01-15");
    // A Julian year is 0.0075 days longer, so the same day falls in a year
    // 365.2425 / 365.25 = 0.99997946... times as large: one digit shorter.
    EXPECT_TRUE(lines[4].startsWith(u("ユリウス暦: 9999794"))) << str(lines[4]);
    EXPECT_TRUE(lines[4].contains(u(" (32766桁)年"))) << str(lines[4]);
}

} // namespace
