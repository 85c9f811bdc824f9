#pragma once
// The white page on which one month is painted.

#include "ui/fonts.h"
#include "ui/month_drawing.h"

#include <QWidget>

namespace ui {

class month_canvas : public QWidget {
    Q_OBJECT
public:
    month_canvas(month_drawing drawing, const window_fonts& fonts, QWidget* parent);

    const month_drawing& drawing() const { return drawing_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QFont& font_for(canvas_font role) const;

    month_drawing drawing_;
    QFont day_font_;
    QFont pair_font_;
    QFont reading_font_;
};

} // namespace ui
