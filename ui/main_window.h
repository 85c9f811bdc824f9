#pragma once
// The program's one window: the input line, the header line and the month.

#include "calendar/integer.h"
#include "calendar/month_grid.h"
#include "ui/fonts.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStyle;

namespace ui {

class month_canvas;

class main_window : public QWidget {
    Q_OBJECT
public:
    // day_array is the program's month grid; it must outlive the window.
    explicit main_window(calendar::month_grid& day_array);

    // Show Calendar: reads both fields and shows that month. Throws
    // value_error when a field does not hold a whole number.
    void get_yearmonth();

    // QUIT and the close request: stops the event loop and closes the window.
    void end();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void create_fixed_controls();
    QLabel* add_label(const QString& text, const QFont& font, QPoint position);
    QLineEdit* add_field(const char* name, QPoint position, int width_chars);
    QPushButton* add_button(const char* name, const QString& text, QPoint position,
                            int width_chars);
    void show_out_of_range();
    void replace_header(const QString& cycle_year, const QString& julian_day);
    void draw_month(const calendar::integer& julian_day1, int day_number, int lastday);

    calendar::month_grid& day_array_;
    window_fonts fonts_;
    QStyle* button_style_; // owned by the window; null if Qt lacks the style
    QLineEdit* year_in_ = nullptr;
    QLineEdit* month_in_ = nullptr;
    // Owned by the last successful press; replaced by the next one.
    QPointer<QLabel> zodiac_label_;
    QPointer<QLabel> julian_label_;
    QPointer<month_canvas> canvas_;
    bool ending_ = false;
};

} // namespace ui
