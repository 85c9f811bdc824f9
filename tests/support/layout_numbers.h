#pragma once
// The window's and the page's sizes and places as the program must show
// them, written out by hand. They do not come from ui/appearance.h or
// page/layout.h on purpose: a slip in the program's constants must fail a
// test rather than pass through both sides of the comparison.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

namespace testing_support::expected {

// The window, in client coordinates.
inline constexpr QSize client_size{740, 730};
inline constexpr QPoint frame_position{50, 20};
inline constexpr QPoint title_position{290, 10};
inline constexpr QPoint year_in_position{40, 60};
inline constexpr QPoint year_label_position{90, 60};
inline constexpr QPoint month_in_position{140, 60};
inline constexpr QPoint month_label_position{170, 60};
inline constexpr QPoint convert_button_position{250, 60};
inline constexpr QPoint quit_button_position{660, 690};
inline constexpr QPoint zodiac_label_position{40, 100};
inline constexpr QPoint julian_label_position{250, 100};
// Both buttons: their face at rest and their text.
inline const QColor button_face{0x8c, 0xff, 0xa5};
inline const QColor button_text{0xff, 0x03, 0x35};
inline constexpr QRect canvas_geometry{10, 130, 720, 550};

// The page, in canvas coordinates.
inline constexpr QPoint frame_top_left{10, 10};
inline constexpr QPoint frame_bottom_right{710, 540};                     // inclusive
inline constexpr std::array<int, 6> rule_ys{60, 140, 220, 300, 380, 460}; // from x 10 to 710
inline constexpr int rule_left = 10;
inline constexpr int rule_right = 710;
inline constexpr int weekday_name_y = 30;

// Centres of the texts of the cell in row r (0..5) and column c (0..6).
constexpr int column_x(int column) { return 60 + 100 * column; }
constexpr QPoint day_centre(int row, int column) { return {column_x(column), 85 + 80 * row}; }
constexpr QPoint pair_centre(int row, int column) { return {column_x(column), 110 + 80 * row}; }
constexpr QPoint reading_centre(int row, int column) { return {column_x(column), 125 + 80 * row}; }

// The inside of a cell, between its rules; row -1 is the weekday band.
// Columns have no rules and share the width: 100 pixels from x 10.
inline QRect cell_area(int row, int column)
{
    const int top = row < 0 ? 10 : 60 + 80 * row;
    const int bottom = row < 0 ? 60 : row == 5 ? 540 : top + 80; // exclusive
    return QRect(10 + 100 * column, top, 100, bottom - top);
}

// Sunday red, Saturday blue, the weekdays black.
inline QColor column_colour(int column)
{
    return column == 0 ? QColor(0xff, 0, 0) : column == 6 ? QColor(0, 0, 0xff) : QColor(0, 0, 0);
}

} // namespace testing_support::expected
