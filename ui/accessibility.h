#pragma once
// How assistive technology sees the program's own widgets.

namespace ui {

// Lets Qt's accessibility find the table behind every month_canvas, and
// the main window as a window. Call once the QApplication exists; calling
// again does nothing.
void install_accessibility();

} // namespace ui
