#pragma once
// The lunisolar calendar (旧暦) as Japan has kept it since 1873 by the
// modern rule: months from the JST day of a new moon, numbered by the 中気
// they hold, a leap month where 13 months lie between two 冬至; and the
// 六曜, which follows from a lunisolar date.

#include "almanac/solar_terms.h"

#include <string_view>
#include <vector>

namespace almanac {

// A lunisolar month: from the day of a new moon to the day before the next.
struct lunar_month {
    long first_day;
    int year;   // the Gregorian year in which that lunisolar year's 1月 begins
    int number; // 1..12
    bool leap;  // 閏: repeats the number of the month before it
    friend bool operator==(const lunar_month&, const lunar_month&) = default;
};

struct lunisolar_date {
    lunar_month month;
    int day; // 1..30
};

// The new moons (TT instants) from the one before the 11th month holding
// first_solstice's day to the first whose JST day lies after
// last_solstice_day.
std::vector<double> new_moons_between(const solar_term& first_solstice, long last_solstice_day);

// The months from the 11th month holding the previous year's 冬至 to the
// one holding the next year's, given the three years' solar terms and
// new_moons from new_moons_between over that span.
std::vector<lunar_month> months_of(int year, const std::vector<solar_term>& previous,
                                   const std::vector<solar_term>& current,
                                   const std::vector<solar_term>& next,
                                   const std::vector<double>& new_moons);

// The date of julian_day, which must lie in one of months.
lunisolar_date lunisolar_date_of(const std::vector<lunar_month>& months, long julian_day);

// 大安 .. 仏滅.
std::string_view rokuyo_of(const lunisolar_date& date);

} // namespace almanac
