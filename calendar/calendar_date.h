#pragma once
// The calendar date of a day given by its Julian Day Number, in the
// proleptic Gregorian calendar the page is drawn in and in the proleptic
// Julian calendar that older sources date by. Years are astronomical:
// year 0 is 1 BC, year -1 is 2 BC.

#include "calendar/integer.h"

namespace calendar {

struct calendar_date {
    integer year;
    int month; // 1..12
    int day;   // 1..31
    friend bool operator==(const calendar_date&, const calendar_date&) = default;
};

// The Gregorian date of the day numbered julian_day. Any whole number.
calendar_date gregorian_date(const integer& julian_day);

// The Julian-calendar date of the day numbered julian_day; Julian Day 0 is
// 1 January -4712 (4713 BC). Any whole number.
calendar_date julian_calendar_date(const integer& julian_day);

} // namespace calendar
