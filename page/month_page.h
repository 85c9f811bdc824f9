#pragma once
// What the month page shows, worked out once per month: the frame, the
// rules and every text with its place, font and colour. The canvas only
// paints this, and tests can read it without looking at pixels.

#include "calendar/integer.h"
#include "calendar/month_grid.h"

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstddef>
#include <vector>

namespace ui {

enum class canvas_font { day, pair, reading };

struct canvas_text {
    QPoint centre;
    QString text; // empty for the parts of a cell that shows no day
    canvas_font font;
    QColor colour;
};

struct month_drawing {
    QRect frame;
    std::vector<QLine> rules;
    std::vector<canvas_text> texts; // painting order: weekday names, then cells row by row
};

// Where describe_month puts each text: the weekday names first, then for
// every cell, row by row, its day, its pair and its reading.
inline constexpr std::size_t texts_per_cell = 3;

constexpr std::size_t weekday_name_index(int column)
{
    return static_cast<std::size_t>(column);
}

constexpr std::size_t cell_text_index(int row, int column)
{
    return static_cast<std::size_t>(calendar::grid_columns)
         + texts_per_cell * static_cast<std::size_t>(row * calendar::grid_columns + column);
}

// The part of the page, in canvas coordinates, that belongs to the cell in
// row (0..5) and column (0..6); row -1 is the band of weekday names.
QRect cell_area(int row, int column);

// Preconditions: day_array was built for the month whose 1st is julian_day1
// and whose length is lastday.
month_drawing describe_month(const calendar::month_grid& day_array,
                             const calendar::integer& julian_day1, int lastday);

} // namespace ui
