#pragma once
// How assistive technology sees the program's own widgets, and the order in
// which it hears of the focus.

#include <QWidget>

namespace ui {

// Where the window tells screen readers something that is not a move of the
// focus, such as the month a press showed: a widget for readers alone, which
// takes no room and paints nothing.
class reader_notice final : public QWidget {
    Q_OBJECT
public:
    explicit reader_notice(QWidget* parent);

    // The one way the program announces: a reader speaks the message
    // whatever has the focus.
    void tell(const QString& message);
};

// Lets Qt's accessibility find the table behind every month_canvas, the
// main window as a window and the notice as a notification, and puts the
// focus events in the order readers need (accessibility.cpp). Call once the
// QApplication exists; calling again does nothing. An update handler
// installed before it receives the events in that order.
void install_accessibility();

} // namespace ui
