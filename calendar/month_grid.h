#pragma once
// A month laid out in six Sunday-first weeks.

#include <array>
#include <optional>

namespace calendar {

// A day of the month (1..31), or empty for a grid cell that shows no day.
using day = std::optional<int>;

inline constexpr int grid_rows = 6;
inline constexpr int grid_columns = 7; // 0 Sunday .. 6 Saturday

// Each cell counts days from the 1st in row 0 and runs on past the month's
// end: 0 stands before the 1st, values above lastday after the last day.
using month_grid = std::array<std::array<int, grid_columns>, grid_rows>;

// Rewrites all 42 cells of day_array for a month whose 1st falls on
// day_number (0 Monday .. 6 Sunday).
void build_day_array(month_grid& day_array, int day_number);

// The day a cell shows: empty before the 1st and after lastday.
day cell_text(int value, int lastday);

} // namespace calendar
