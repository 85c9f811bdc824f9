#include "ui/month_drawing.h"

#include "ui/appearance.h"
#include "ui/utf8.h"

#include <array>

namespace ui {

namespace {

namespace look = appearance;

const std::array<QString, calendar::grid_columns> weekday_names{
    QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
    QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")};

int column_x(int column)
{
    return look::first_column_x + look::column_pitch * column;
}

} // namespace

QRect cell_area(int row, int column)
{
    const int left = column_x(column) - look::column_pitch / 2;
    const int top = row < 0 ? look::frame_rect.top() : look::rule_ys[static_cast<std::size_t>(row)];
    const int bottom = row + 1 < static_cast<int>(look::rule_ys.size())
                         ? look::rule_ys[static_cast<std::size_t>(row + 1)]
                         : look::frame_rect.bottom();
    return QRect(QPoint(left, top), QPoint(left + look::column_pitch - 1, bottom - 1));
}

month_drawing describe_month(const calendar::month_grid& day_array,
                             const calendar::integer& julian_day1, int lastday)
{
    month_drawing drawing;
    drawing.frame = look::frame_rect;
    for (const int y : look::rule_ys)
        drawing.rules.emplace_back(look::rule_left, y, look::rule_right, y);

    drawing.texts.reserve(calendar::grid_columns * (1 + 3 * calendar::grid_rows));
    for (int c = 0; c < calendar::grid_columns; ++c)
        drawing.texts.push_back({{column_x(c), look::weekday_name_y}, weekday_names[c],
                                 canvas_font::day, look::column_colours[c]});

    const calendar::heavenlystem stems(julian_day1);
    const calendar::earthlybranch branches(julian_day1);
    for (int r = 0; r < calendar::grid_rows; ++r) {
        for (int c = 0; c < calendar::grid_columns; ++c) {
            const calendar::day d = calendar::cell_text(day_array[r][c], lastday);
            const calendar::cycle_name stem = stems.stemname(d);
            const calendar::cycle_name branch = branches.branchname(d);
            const int x = column_x(c);
            const QColor& colour = look::column_colours[c];
            const QString day_text = d ? QString::number(*d) : QString();
            const QString reading =
                d ? QStringLiteral("(") + from_utf8(stem.reading) + from_utf8(branch.reading) + QStringLiteral(")") : QString();
            drawing.texts.push_back({{x, look::first_day_y + look::row_pitch * r}, day_text,
                                     canvas_font::day, colour});
            drawing.texts.push_back({{x, look::first_pair_y + look::row_pitch * r},
                                     from_utf8(stem.character) + from_utf8(branch.character),
                                     canvas_font::pair, colour});
            drawing.texts.push_back({{x, look::first_reading_y + look::row_pitch * r}, reading,
                                     canvas_font::reading, colour});
        }
    }
    return drawing;
}

} // namespace ui
