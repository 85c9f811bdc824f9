#pragma once
// What one press of Show Calendar works out from the two fields, before
// anything on the screen changes.

#include "calendar/integer.h"

#include <QString>

#include <optional>

namespace page {

struct month_facts {
    QString cycle_year_text;
    QString julian_day_text;
    calendar::integer julian_day1;
    int day_number; // weekday of the 1st, 0 Monday .. 6 Sunday
    int lastday;
};

// Converts the year text, then the month text, and applies the range rule.
// Returns nothing for a year or month out of range. Throws value_error,
// naming the text, when a field does not hold a whole number; the year is
// converted first, so it is the one named when both are wrong.
std::optional<month_facts> read_month(const QString& year_text, const QString& month_text);

} // namespace page
