#include "page/month_page.h"

#include "calendar/sexagenary.h"
#include "page/layout.h"
#include "page/pair_text.h"
#include "page/weekday_names.h"

namespace page {

namespace {

int column_x(int column) { return layout::first_column_x + layout::column_pitch * column; }

// The part of the page that belongs to the cell in row (0..5) and column
// (0..6); row -1 is the band of weekday names. Rules bound the rows; the
// columns, which have no rules, share the width evenly.
QRect cell_area(int row, int column)
{
    const int left = column_x(column) - layout::column_pitch / 2;
    const int top =
        row < 0 ? layout::frame_rect.top() : layout::rule_ys[static_cast<std::size_t>(row)];
    const int bottom = row + 1 < static_cast<int>(layout::rule_ys.size())
        ? layout::rule_ys[static_cast<std::size_t>(row + 1)]
        : layout::frame_rect.bottom();
    return QRect(QPoint(left, top), QPoint(left + layout::column_pitch - 1, bottom - 1));
}

day_cell describe_cell(int row, int column, calendar::day d, const calendar::heavenlystem& stems,
                       const calendar::earthlybranch& branches)
{
    const calendar::cycle_name stem = stems.stemname(d);
    const calendar::cycle_name branch = branches.branchname(d);
    const int x = column_x(column);
    const int row_offset = layout::row_pitch * row;
    day_cell cell;
    cell.day = d;
    cell.number = {{x, layout::first_day_y + row_offset}, d ? QString::number(*d) : QString()};
    cell.pair = {{x, layout::first_pair_y + row_offset}, pair_characters(stem, branch)};
    cell.reading = {{x, layout::first_reading_y + row_offset},
                    d ? pair_reading(stem, branch) : QString()};
    cell.colour = layout::column_colours[static_cast<std::size_t>(column)];
    cell.area = cell_area(row, column);
    return cell;
}

} // namespace

month_page describe_month(const calendar::month_grid& day_array,
                          const calendar::integer& julian_day1, int lastday)
{
    month_page page;
    page.julian_day1 = julian_day1;
    page.frame = layout::frame_rect;
    for (const int y : layout::rule_ys)
        page.rules.emplace_back(layout::rule_left, y, layout::rule_right, y);

    for (int c = 0; c < calendar::grid_columns; ++c)
        page.headings[c] = {{{column_x(c), layout::weekday_name_y}, weekday_names[c]},
                            layout::column_colours[static_cast<std::size_t>(c)],
                            cell_area(-1, c)};

    const calendar::heavenlystem stems(julian_day1);
    const calendar::earthlybranch branches(julian_day1);
    for (int r = 0; r < calendar::grid_rows; ++r)
        for (int c = 0; c < calendar::grid_columns; ++c)
            page.cells[r][c] =
                describe_cell(r, c, calendar::cell_text(day_array[r][c], lastday), stems, branches);
    return page;
}

} // namespace page
