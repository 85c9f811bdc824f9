#pragma once
// A Gregorian date as the law tables write it, and the conversions the
// almanac's day rules need, for days of the almanac's range and a little
// beyond it (plain long Julian Day Numbers).

#include <compare>

namespace almanac {

struct civil_date {
    int year;
    int month; // 1..12
    int day;   // 1..31
    friend auto operator<=>(const civil_date&, const civil_date&) = default;
};

civil_date civil_date_of(long julian_day);
long julian_day_of(const civil_date& date);

// 0 Monday .. 6 Sunday, as calendar::weekday_of counts them.
int weekday_of(long julian_day);
inline constexpr int sunday = 6;
inline constexpr int monday = 0;

// The day's place in the sixty stem-branch pairs, 0 甲子 .. 59 癸亥, as
// calendar::day_cycle_position counts them; its branch is the place mod 12.
int cycle_position(long julian_day);

} // namespace almanac
