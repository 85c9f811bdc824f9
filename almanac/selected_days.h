#pragma once
// The selected days (選日) that need the solar month: 天赦日 and 一粒万倍日.
// The others follow from the day's pair alone or from the lunisolar date
// (rekichu.h).

#include <string_view>
#include <vector>

namespace almanac {

// Those of julian_day in that order, given its solar month (0 from 立春 ..
// 11 from 小寒, solar_terms.h).
std::vector<std::string_view> selected_days_of(long julian_day, int solar_month);

} // namespace almanac
