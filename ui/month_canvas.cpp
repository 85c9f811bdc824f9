#include "ui/month_canvas.h"

#include "ui/appearance.h"

#include <QPainter>

namespace ui {

month_canvas::month_canvas(month_drawing drawing, const window_fonts& fonts, QWidget* parent)
    : QWidget(parent)
    , drawing_(std::move(drawing))
    , day_font_(fonts.day)
    , pair_font_(fonts.pair)
    , reading_font_(fonts.reading)
{
    setObjectName(QStringLiteral("canvas"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(appearance::canvas_geometry);
}

const QFont& month_canvas::font_for(canvas_font role) const
{
    switch (role) {
    case canvas_font::day:
        return day_font_;
    case canvas_font::pair:
        return pair_font_;
    case canvas_font::reading:
        return reading_font_;
    }
    return day_font_;
}

void month_canvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), appearance::canvas_background);

    // QPainter's outline of a w x h rectangle covers w + 1 x h + 1 pixels,
    // so the inclusive corners become a rectangle one pixel smaller.
    painter.setPen(appearance::rule_colour);
    painter.setBrush(appearance::canvas_background);
    const QRect& frame = drawing_.frame;
    painter.drawRect(QRect(frame.topLeft(), frame.size() - QSize(1, 1)));
    painter.drawLines(drawing_.rules.data(), static_cast<int>(drawing_.rules.size()));

    // A box wide and tall enough for any text here, centred on the point.
    constexpr int half_width = 200;
    constexpr int half_height = 50;
    for (const canvas_text& text : drawing_.texts) {
        if (text.text.isEmpty())
            continue;
        painter.setFont(font_for(text.font));
        painter.setPen(text.colour);
        const QRect box(text.centre.x() - half_width, text.centre.y() - half_height,
                        2 * half_width, 2 * half_height);
        painter.drawText(box, Qt::AlignCenter, text.text);
    }
}

} // namespace ui
