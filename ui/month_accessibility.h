#pragma once
// The month page for screen readers. The canvas is only pixels to them, so
// it presents itself to assistive technology as a table: six weeks by seven
// days, a column header per weekday, and one cell per day reading
// "1 甲子 (きのえね)", all read back from the month_drawing that is painted.

class QWidget;

namespace ui {

// Lets Qt's accessibility find the table behind every month_canvas, and
// the main window as a window. Call once the QApplication exists; calling
// again does nothing.
void install_accessibility();

// Each press replaces widgets rather than changing them, and Qt says nothing
// when a widget comes or goes. These tell assistive technology, so a screen
// reader drops what it knew of the old widget and finds the new one.
// A null widget is ignored.
void announce_widget_added(QWidget* widget);
void announce_widget_removed(QWidget* widget);

} // namespace ui
