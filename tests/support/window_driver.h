#pragma once
// Drives the main window the way a user does: types into the fields, clicks
// the buttons, answers the error box, and reads back what is on screen.

#include "support/qt_printers.h"
#include "support/stderr_capture.h"
#include "ui/main_window.h"
#include "ui/month_canvas.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class window_driver {
public:
    window_driver();

    ui::main_window& window() { return window_; }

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
        std::string standard_error;           // what the program itself wrote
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

    // Everything a press may change: the header texts, the page as text and
    // as its pixels, how many of each there are, and which widgets show
    // them (a refused press that rebuilt them unchanged would look the same
    // but tell a screen reader the page went away and came back).
    struct screen {
        const QWidget* zodiac_label = nullptr;
        const QWidget* julian_label = nullptr;
        const QWidget* canvas = nullptr;
        int header_labels = 0;
        int canvases = 0;
        std::string zodiac_text;
        std::string julian_text;
        std::string page_text;
        QImage page;
    };
    screen look();
    // Adds a failure for each part of `after` that differs from `before`.
    static void expect_unchanged(const screen& before, const screen& after);

    // The three ways a press can answer: a drawn month, the "Out of Range"
    // box, or a report on standard error.
    enum class answer { drawn, box, report };
    static answer answer_of(const press_outcome& outcome);

private:
    ui::main_window window_;
};

} // namespace testing_support
