#pragma once
// Each press replaces widgets rather than changing them, and Qt says nothing
// when a widget comes or goes. These tell assistive technology, so a screen
// reader drops what it knew of the old widget and finds the new one.

class QWidget;

namespace ui {

// A null widget is ignored.
void announce_widget_added(QWidget* widget);
void announce_widget_removed(QWidget* widget);

} // namespace ui
