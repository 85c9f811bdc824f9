#pragma once
// Where everything on the month page stands, in canvas coordinates, and the
// colour of each weekday's column. The window's own sizes, fonts and
// colours are in ui/appearance.h.

#include <QColor>
#include <QPoint>
#include <QRect>

#include <array>

namespace page::layout {

inline constexpr QRect frame_rect{QPoint{10, 10}, QPoint{710, 540}}; // corners, inclusive
inline constexpr int rule_left = 10;
inline constexpr int rule_right = 710;
inline constexpr std::array<int, 6> rule_ys{60, 140, 220, 300, 380, 460};
inline constexpr int weekday_name_y = 30;
inline constexpr int first_column_x = 60;
inline constexpr int column_pitch = 100;
inline constexpr int first_day_y = 85;
inline constexpr int first_pair_y = 110;
inline constexpr int first_reading_y = 125;
inline constexpr int row_pitch = 80;

// Column colours, Sunday first: Sunday red, Saturday blue, the rest black.
inline const std::array<QColor, 7> column_colours{
    QColor(0xff, 0x00, 0x00), QColor(0x00, 0x00, 0x00), QColor(0x00, 0x00, 0x00),
    QColor(0x00, 0x00, 0x00), QColor(0x00, 0x00, 0x00), QColor(0x00, 0x00, 0x00),
    QColor(0x00, 0x00, 0xff)};

} // namespace page::layout
