#pragma once
// The month page for screen readers. The canvas is only pixels to them, so
// it presents itself to assistive technology as a table: six weeks by seven
// days, a column header per weekday, and one cell per day reading
// "1 甲子 (きのえね)", all read from the month_page that is painted. The
// table is named by its month; while it has the focus, the current cell is
// the focused one.

#include "page/cell_places.h"

#include <functional>
#include <optional>

class QAccessibleInterface;
class QWidget;

namespace page {
struct month_page;
}

namespace ui {

// The cell that has the focus, if the table has it.
using focused_cell_reader = std::function<std::optional<page::cell_place>()>;

// The table for a canvas that paints `page`. Qt owns what it returns.
QAccessibleInterface* month_table(QWidget* canvas, const page::month_page& page,
                                  focused_cell_reader focused_cell);

// Tells readers that the cell at `place` of the canvas's table has the focus,
// so they read it: its name, its column's weekday and its description.
void announce_focused_cell(QWidget* canvas, page::cell_place place);

} // namespace ui
