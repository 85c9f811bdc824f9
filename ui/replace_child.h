#pragma once
// A press replaces the header labels and the page rather than changing them.
// What goes with putting a new widget in an old one's place is done here,
// once: the new one lies above its siblings; assistive technology hears
// that one went and the other came (Qt says nothing when a widget comes or
// goes, and a screen reader would keep the old one).

class QWidget;

namespace ui {

// Deletes `old` (null before the first press) and shows `replacement`, a
// child of the window, in its place.
void replace_child_widget(QWidget* old, QWidget& replacement);

// The same, for a member that points at the current child.
template <class Widget>
void replace_child(Widget*& current, Widget* replacement)
{
    replace_child_widget(current, *replacement);
    current = replacement;
}

} // namespace ui
