#include "ui/replace_child.h"

#include <QAccessible>
#include <QWidget>

namespace ui {

namespace {

void announce(QWidget& widget, QAccessible::Event type)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&widget, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void replace_child_widget(QWidget* old, QWidget& replacement)
{
    if (old) {
        announce(*old, QAccessible::ObjectDestroyed);
        delete old;
    }
    replacement.show();
    // Later replacements lie on top: the Julian Day text over a long year
    // text, and the page over both.
    replacement.raise();
    announce(replacement, QAccessible::ObjectCreated);
}

} // namespace ui
