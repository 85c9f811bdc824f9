#include "page/press.h"

#include "calendar/julian_day.h"
#include "calendar/month_grid.h"
#include "calendar/sexagenary.h"
#include "page/field_conversion.h"
#include "page/header_text.h"

namespace page {

std::optional<month_facts> read_month(const QString& year_text, const QString& month_text)
{
    const calendar::integer year = convert_field(year_text, "year");
    const calendar::integer month_value = convert_field(month_text, "month");
    if (!calendar::in_range(year, month_value))
        return std::nullopt;
    const int month = static_cast<int>(month_value.get_si());

    const calendar::year_pair pair = calendar::year_stem_branch(year);
    calendar::integer julian_day1 = calendar::julian_day_of_first(year, month);
    const int day_number = calendar::weekday_of(julian_day1);
    const int lastday = calendar::month_length(year, month);
    return month_facts{cycle_year_text(year, pair),
                       month_name(year, month, pair),
                       julian_day_text(month, julian_day1),
                       std::move(julian_day1),
                       day_number,
                       lastday};
}

std::optional<shown_month> press(const QString& year_text, const QString& month_text)
{
    std::optional<month_facts> facts = read_month(year_text, month_text);
    if (!facts)
        return std::nullopt;
    calendar::month_grid day_array;
    calendar::build_day_array(day_array, facts->day_number);
    month_page page = describe_month(day_array, facts->julian_day1, facts->lastday);
    page.name = std::move(facts->month_name);
    return shown_month{std::move(facts->cycle_year_text), std::move(facts->julian_day_text),
                       std::move(page)};
}

} // namespace page
