#pragma once
// How assistive technology sees the program's own widgets.

#include <QWidget>

namespace ui {

// A message for screen readers alone: it takes no room and paints nothing,
// and a reader speaks each message it is given, as it speaks a desktop
// notification.
class reader_notice final : public QWidget {
    Q_OBJECT
public:
    explicit reader_notice(QWidget* parent);

    void tell(const QString& message);
};

// Lets Qt's accessibility find the table behind every month_canvas, and
// the main window as a window. Call once the QApplication exists; calling
// again does nothing.
void install_accessibility();

} // namespace ui
