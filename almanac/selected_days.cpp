#include "almanac/selected_days.h"

#include "almanac/civil_date.h"

#include <array>

namespace almanac {

namespace {

// 天赦日: in each season (from its 立 term) one day of the sixty, 戊寅 in
// spring, 甲午 in summer, 戊申 in autumn and 甲子 in winter.
bool is_tenshanichi(long day, int solar_month)
{
    const int season = solar_month / 3;                        // 0 spring .. 3 winter
    constexpr std::array<int, 4> day_of_season{14, 30, 44, 0}; // 戊寅 甲午 戊申 甲子
    return cycle_position(day) == day_of_season[static_cast<std::size_t>(season)];
}

// 一粒万倍日 by the table most almanacs print: two branches for each solar
// month, the month counted from its 節 (立春 the 1st).
bool is_ichiryu_manbai(long day, int solar_month)
{
    constexpr std::array<std::array<int, 2>, 12> branches{{
        {1, 6},  // 1 (立春): 丑 午
        {9, 2},  // 2 (啓蟄): 酉 寅
        {0, 3},  // 3 (清明): 子 卯
        {3, 4},  // 4 (立夏): 卯 辰
        {5, 6},  // 5 (芒種): 巳 午
        {9, 6},  // 6 (小暑): 酉 午
        {0, 7},  // 7 (立秋): 子 未
        {3, 8},  // 8 (白露): 卯 申
        {9, 6},  // 9 (寒露): 酉 午
        {9, 10}, // 10 (立冬): 酉 戌
        {11, 0}, // 11 (大雪): 亥 子
        {3, 0},  // 12 (小寒): 卯 子
    }};
    const int branch = cycle_position(day) % 12;
    const auto& pair = branches[static_cast<std::size_t>(solar_month)];
    return branch == pair[0] || branch == pair[1];
}

} // namespace

std::vector<std::string_view> selected_days_of(long julian_day, int solar_month)
{
    std::vector<std::string_view> names;
    if (is_tenshanichi(julian_day, solar_month))
        names.emplace_back("天赦日");
    if (is_ichiryu_manbai(julian_day, solar_month))
        names.emplace_back("一粒万倍日");
    return names;
}

} // namespace almanac
