#pragma once
// Where the keyboard is on the month page while the page has the focus, and
// how the keys a screen reader's user reads a table with move it: only over
// the cells that show a day.

#include <Qt>

#include <optional>

namespace page {
struct month_page;
}

namespace ui {

struct cell_place {
    int row;
    int column; // 0 Sunday .. 6 Saturday
    bool operator==(const cell_place&) const = default;
};

// The cell of the 1st, where the keyboard starts.
cell_place first_day_place(const page::month_page& page);

// Where the key moves the current cell: the arrows by a day or a week,
// Home and End to the first and last day of the week (with Ctrl, of the
// month), Page Up and Page Down to the first and last day of the column.
// A move past the month's days stays where it is. Nothing for any other key
// or modifiers, which are not the table's to take.
std::optional<cell_place> moved_by_key(const page::month_page& page, cell_place from, int key,
                                       Qt::KeyboardModifiers modifiers);

} // namespace ui
