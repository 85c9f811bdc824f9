#include "ui/accessibility_events.h"

#include <QAccessible>
#include <QWidget>

namespace ui {

namespace {

void announce(QWidget* widget, QAccessible::Event type)
{
    if (!widget || !QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void announce_widget_added(QWidget* widget) { announce(widget, QAccessible::ObjectCreated); }

void announce_widget_removed(QWidget* widget) { announce(widget, QAccessible::ObjectDestroyed); }

} // namespace ui
