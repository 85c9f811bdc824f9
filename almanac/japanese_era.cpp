#include "almanac/japanese_era.h"

#include "almanac/almanac.h"

#include <algorithm>
#include <array>

namespace almanac {

namespace {

struct era {
    civil_date first_day;
    std::string_view name;
};

// Each era from its first day; its 元年 is the Gregorian year of that day.
// 明治 was proclaimed on 1868-10-23 (慶応4年9月8日) and counts all of 1868
// as its 元年, so the rule holds for it too.
constexpr std::array table{
    era{{1868, 10, 23}, "明治"}, era{{1912, 7, 30}, "大正"}, era{{1926, 12, 25}, "昭和"},
    era{{1989, 1, 8}, "平成"},   era{{2019, 5, 1}, "令和"},
};

} // namespace

std::optional<era_date> era_date_of(long julian_day)
{
    const civil_date date = civil_date_of(julian_day);
    if (date.year < first_year || date.year > last_year)
        return std::nullopt;
    const auto after =
        std::upper_bound(table.begin(), table.end(), date,
                         [](const civil_date& d, const era& e) { return d < e.first_day; });
    const era& current = *(after - 1);
    return era_date{current.name, date.year - current.first_day.year + 1, date.month, date.day};
}

} // namespace almanac
