#pragma once
// Stem-branch (sexagenary, 干支) names of years and days, with their
// readings in hiragana. Texts are UTF-8.

#include "calendar/integer.h"
#include "calendar/month_grid.h"

#include <array>
#include <span>
#include <string_view>

namespace calendar {

// One row of the stem or branch table.
struct cycle_name {
    std::string_view character;
    std::string_view reading;
    friend bool operator==(const cycle_name&, const cycle_name&) = default;
};

inline constexpr std::array<cycle_name, 10> stem_table{{
    {"甲", "きのえ"},
    {"乙", "きのと"},
    {"丙", "ひのえ"},
    {"丁", "ひのと"},
    {"戊", "つちのえ"},
    {"己", "つちのと"},
    {"庚", "かのえ"},
    {"辛", "かのと"},
    {"壬", "みずのえ"},
    {"癸", "みずのと"},
}};

inline constexpr std::array<cycle_name, 12> branch_table{{
    {"子", "ね"},
    {"丑", "うし"},
    {"寅", "とら"},
    {"卯", "う"},
    {"辰", "たつ"},
    {"巳", "み"},
    {"午", "うま"},
    {"未", "ひつじ"},
    {"申", "さる"},
    {"酉", "とり"},
    {"戌", "いぬ"},
    {"亥", "い"},
}};

// The year's stem and branch rows. The pair depends on the year alone and
// changes on 1 January.
struct year_pair {
    cycle_name stem;
    cycle_name branch;
};

year_pair year_stem_branch(const integer& year);

// The place of the day numbered julian_day in the sixty-day cycle:
// 0 for 甲子 .. 59 for 癸亥; its stem is stem_table[place % 10] and its
// branch branch_table[place % 12].
int day_cycle_position(const integer& julian_day);

// The names of each day of one month in one table, stems or branches,
// bound to that month's julian_day1. Empty character and reading for an
// empty day.
class day_cycle {
public:
    day_cycle(const integer& julian_day1, std::span<const cycle_name> table);
    cycle_name name_of(day d) const;

private:
    std::span<const cycle_name> table_;
    int first_day_position_; // 0..59, where the 1st stands in the 60-day cycle
};

// Stem of each day of one month, bound to that month's julian_day1.
class heavenlystem : private day_cycle {
public:
    explicit heavenlystem(const integer& julian_day1);
    cycle_name stemname(day d) const { return name_of(d); }
};

// Branch of each day of one month, bound to that month's julian_day1.
class earthlybranch : private day_cycle {
public:
    explicit earthlybranch(const integer& julian_day1);
    cycle_name branchname(day d) const { return name_of(d); }
};

} // namespace calendar
