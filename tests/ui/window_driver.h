#pragma once
// Drives the main window the way a user does: types into the fields, clicks
// the buttons, answers the error box, and reads back what is on screen.

#include "calendar/month_grid.h"
#include "ui/main_window.h"
#include "ui/month_canvas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <string>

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
        std::string standard_error;
    };
    // Types both texts and clicks Show Calendar. An error box, if one opens,
    // is recorded and dismissed with its OK button.
    press_outcome press(const QString& year, const QString& month);

    // Clicks Show Calendar without touching the fields.
    press_outcome click_show_calendar();

private:
    calendar::month_grid day_array_{};
    ui::main_window window_;
};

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
