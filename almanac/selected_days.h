#pragma once
// Two of the selected days (選日), both by the solar month: 天赦日 and
// 一粒万倍日. The others, 三隣亡 among them, go with the rest of the 暦注
// (rekichu.h), which put them on the same 選日 line after these.

#include <string_view>
#include <vector>

namespace almanac {

// Those of julian_day in that order, given its solar month (0 from 立春 ..
// 11 from 小寒, solar_terms.h).
std::vector<std::string_view> selected_days_of(long julian_day, int solar_month);

} // namespace almanac
