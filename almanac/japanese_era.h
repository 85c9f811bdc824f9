#pragma once
// The date in Japan's era years (和暦), for 1873-01-01 to 2100-12-31: the
// almanac's range, from the day Japan took up the Gregorian calendar, with
// its months and days.

#include "almanac/civil_date.h"

#include <optional>
#include <string_view>

namespace almanac {

struct era_date {
    std::string_view era; // 明治 .. 令和
    int year;             // 1 for the era's first year (元年)
    int month;
    int day;
    friend bool operator==(const era_date&, const era_date&) = default;
};

// None outside first_year..last_year.
std::optional<era_date> era_date_of(long julian_day);

} // namespace almanac
