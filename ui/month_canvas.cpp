#include "ui/month_canvas.h"

#include "page/day_details.h"
#include "ui/appearance.h"
#include "ui/month_accessibility.h"
#include "ui/tooltips.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>

namespace ui {

month_canvas::month_canvas(page::month_page page, const window_fonts& fonts, QWidget* parent)
    : QWidget(parent)
    , page_(std::move(page))
    , day_font_(fonts.day)
    , pair_font_(fonts.pair)
    , reading_font_(fonts.reading)
    , current_(first_day_place(page_))
{
    setObjectName(QStringLiteral("canvas"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(appearance::canvas_geometry);
    // Tab reaches the page, a click does not: a click is for the tooltip
    // and leaves the page as it is.
    setFocusPolicy(Qt::TabFocus);
}

QRect month_canvas::current_area() const
{
    return page_
        .cells[static_cast<std::size_t>(current_.row)][static_cast<std::size_t>(current_.column)]
        .area;
}

void month_canvas::keyPressEvent(QKeyEvent* event)
{
    const std::optional<cell_place> to =
        moved_by_key(page_, current_, event->key(), event->modifiers());
    if (!to) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (*to == current_)
        return;
    update(current_area());
    current_ = *to;
    update(current_area());
    announce_focused_cell(this, current_);
}

void month_canvas::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update(current_area());
    // Qt tells readers that the page took the focus only after this handler;
    // the cell is announced after that, or a reader stops at the table.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                announce_focused_cell(this, current_);
        },
        Qt::QueuedConnection);
}

void month_canvas::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update(current_area());
}

const QFont& month_canvas::font_for(page::text_font role) const
{
    switch (role) {
    case page::text_font::day:
        return day_font_;
    case page::text_font::pair:
        return pair_font_;
    case page::text_font::reading:
        return reading_font_;
    }
    return day_font_;
}

bool month_canvas::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto& request = static_cast<QHelpEvent&>(*event);
    for (const auto& row : page_.cells)
        for (const page::day_cell& cell : row)
            if (cell.area.contains(request.pos())) {
                answer_tooltip(request, *this, page::day_details(page_.julian_day1, cell.day),
                               cell.area);
                return true;
            }
    answer_tooltip(request, *this, QString(), rect());
    return true;
}

void month_canvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), appearance::canvas_background);

    // QPainter's outline of a w x h rectangle covers w + 1 x h + 1 pixels,
    // so the inclusive corners become a rectangle one pixel smaller.
    painter.setPen(appearance::rule_colour);
    painter.setBrush(appearance::canvas_background);
    const QRect& frame = page_.frame;
    painter.drawRect(QRect(frame.topLeft(), frame.size() - QSize(1, 1)));
    painter.drawLines(page_.rules.data(), static_cast<int>(page_.rules.size()));

    // A box wide and tall enough for any text here, centred on the point.
    constexpr int half_width = 200;
    constexpr int half_height = 50;
    page::for_each_text(
        page_, [&](const page::placed_text& text, page::text_font font, const QColor& colour) {
            if (text.text.isEmpty())
                return;
            painter.setFont(font_for(font));
            painter.setPen(colour);
            const QRect box(text.centre.x() - half_width, text.centre.y() - half_height,
                            2 * half_width, 2 * half_height);
            painter.drawText(box, Qt::AlignCenter, text.text);
        });

    // Only a keyboard user on the page sees where the keyboard is.
    if (hasFocus()) {
        const int width = appearance::current_cell_mark_width;
        painter.setPen(QPen(appearance::ink, width));
        painter.setBrush(Qt::NoBrush);
        const int inset = width / 2 + appearance::current_cell_mark_inset;
        painter.drawRect(current_area().adjusted(inset, inset, -inset, -inset));
    }
}

} // namespace ui
