#pragma once
// The white page on which one month is painted.

#include "page/month_page.h"
#include "ui/fonts.h"

#include <QWidget>

namespace ui {

class month_canvas : public QWidget {
    Q_OBJECT
public:
    month_canvas(page::month_page page, const window_fonts& fonts, QWidget* parent);

    const page::month_page& page() const { return page_; }

protected:
    bool event(QEvent* event) override; // a day's details as its tooltip
    void paintEvent(QPaintEvent* event) override;

private:
    const QFont& font_for(page::text_font role) const;

    page::month_page page_;
    QFont day_font_;
    QFont pair_font_;
    QFont reading_font_;
};

} // namespace ui
