#pragma once
// The two texts of the header line above the month.

#include "calendar/integer.h"
#include "calendar/sexagenary.h"

#include <QString>

namespace page {

// "甲辰 (きのえたつ)": a year's pair and its reading.
QString year_pair_text(const calendar::year_pair& pair);

// "2024年 : 甲辰 (きのえたつ)": the year in ASCII decimal, then its pair.
QString cycle_year_text(const calendar::integer& year, const calendar::year_pair& pair);

// The month as a screen reader names it: "2024年1月 甲辰 (きのえたつ)", a
// year too long to read shortened as in a day's details.
QString month_name(const calendar::integer& year, int month, const calendar::year_pair& pair);

// "1月1日の Julian Day = 2460311".
QString julian_day_text(int month, const calendar::integer& julian_day1);

} // namespace page
