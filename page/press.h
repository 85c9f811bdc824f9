#pragma once
// One press of Show Calendar, from the text of the two fields to all that
// the window then shows, before anything on the screen changes.

#include "calendar/integer.h"
#include "page/month_page.h"

#include <QString>

#include <optional>

namespace page {

struct month_facts {
    QString cycle_year_text;
    QString month_name; // for screen readers
    QString julian_day_text;
    calendar::integer julian_day1;
    int day_number; // weekday of the 1st, 0 Monday .. 6 Sunday
    int lastday;
};

// Converts the year text, then the month text, and applies the range rule.
// Returns nothing for a year or month out of range. Throws value_error,
// naming the field and its text, when a field does not hold a whole number;
// the year is converted first, so it is the one named when both are wrong.
std::optional<month_facts> read_month(const QString& year_text, const QString& month_text);

// What a press shows: the header line's two texts and the month page, which
// holds the month's name and the Julian Day of its 1st.
struct shown_month {
    QString cycle_year_text;
    QString julian_day_text;
    month_page page;
};

// read_month, then the page of that month. Returns nothing and throws as
// read_month does.
std::optional<shown_month> press(const QString& year_text, const QString& month_text);

} // namespace page
