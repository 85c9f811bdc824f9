#pragma once
// What the month page shows, worked out once per month: the frame, the
// rules, a heading for each weekday and a record for each of the 42 cells
// with its texts, places, colour and area. The canvas only paints this, the
// screen-reader table only reads it, and tests check it without pixels.

#include "calendar/integer.h"
#include "calendar/month_grid.h"

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

namespace page {

// A text centred on a point in canvas coordinates. Empty for the parts of
// a cell that shows no day.
struct placed_text {
    QPoint centre;
    QString text;
};

// The fonts of the page; the window decides which font each one is.
enum class text_font { day, pair, reading };

struct weekday_heading {
    placed_text name; // in the day font
    QColor colour;
    QRect area; // the heading's part of the page
};

struct day_cell {
    calendar::day day;
    placed_text number;  // "1", in the day font
    placed_text pair;    // "甲子"
    placed_text reading; // "(きのえね)"
    QColor colour;
    QRect area; // the cell's part of the page, between its rules
};

struct month_page {
    QString name;                  // the month, as a screen reader names the page (header_text.h)
    calendar::integer julian_day1; // each day's details are worked out from it when asked
    QRect frame;
    std::vector<QLine> rules;
    std::array<weekday_heading, calendar::grid_columns> headings; // Sunday first
    std::array<std::array<day_cell, calendar::grid_columns>, calendar::grid_rows> cells;
};

// Calls paint(text, font, colour) for every text of the page in painting
// order: the weekday names, then each cell row by row, its number, pair and
// reading.
template <typename Paint>
void for_each_text(const month_page& page, Paint&& paint)
{
    for (const weekday_heading& heading : page.headings)
        paint(heading.name, text_font::day, heading.colour);
    for (const auto& row : page.cells) {
        for (const day_cell& cell : row) {
            paint(cell.number, text_font::day, cell.colour);
            paint(cell.pair, text_font::pair, cell.colour);
            paint(cell.reading, text_font::reading, cell.colour);
        }
    }
}

// Preconditions: day_array was built for the month whose 1st is julian_day1
// and whose length is lastday.
month_page describe_month(const calendar::month_grid& day_array,
                          const calendar::integer& julian_day1, int lastday);

} // namespace page
