#pragma once
// Drives the main window the way a user does: types into the fields, clicks
// the buttons, answers the error box, and reads back what is on screen.

#include "calendar/month_grid.h"
#include "ui/main_window.h"
#include "ui/month_canvas.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

class window_driver {
public:
    window_driver();

    ui::main_window& window() { return window_; }
    const calendar::month_grid& day_array() const { return day_array_; }

    QLineEdit* year_in() const;
    QLineEdit* month_in() const;
    QPushButton* button(const char* name) const;
    QLabel* label(const char* name) const; // nullptr when there is none
    ui::month_canvas* canvas() const;      // nullptr before the first month

    // Replaces the field's text by typing, as a user would.
    void type_into(QLineEdit* field, const QString& text);

    struct press_outcome {
        bool error_box_shown = false;
        QString box_title;
        QString box_text;
        std::string standard_error; // what the program itself wrote
        std::vector<std::string> qt_messages; // Qt's own warnings, kept off standard error
    };
    // Types both texts and clicks Show Calendar. An error box, if one opens,
    // is recorded and dismissed with its OK button.
    press_outcome press(const QString& year, const QString& month);

    // Clicks Show Calendar without touching the fields.
    press_outcome click_show_calendar();

    // Runs any user action (a key press, a click) the way press() runs its
    // click: an error box is recorded and dismissed, standard error captured.
    press_outcome act(const std::function<void()>& action);

    // The whole client area as the screen shows it.
    QImage grab();

private:
    calendar::month_grid day_array_{};
    ui::main_window window_;
};

// The page as text, one line per frame, rule and text (with its place, font
// and colour), so that two pages compare with a readable difference.
std::string describe(const ui::month_drawing& drawing);

// Captures what the process writes to standard error while it lives.
class stderr_capture {
public:
    stderr_capture();
    ~stderr_capture();
    stderr_capture(const stderr_capture&) = delete;
    stderr_capture& operator=(const stderr_capture&) = delete;
    std::string text();

private:
    int saved_fd_;
    int file_fd_;
};

} // namespace testing_support

// GoogleTest printers for the Qt values the tests compare, so that a failure
// reads "QPoint(40, 100)" rather than a dump of bytes. Qt's types live in the
// global namespace, where argument-dependent lookup finds these.
void PrintTo(const QString& value, std::ostream* out);
void PrintTo(const QPoint& value, std::ostream* out);
void PrintTo(const QSize& value, std::ostream* out);
void PrintTo(const QRect& value, std::ostream* out);
void PrintTo(const QLine& value, std::ostream* out);
void PrintTo(const QColor& value, std::ostream* out);
