#include "ui/accessibility.h"

#include "ui/main_window.h"
#include "ui/month_accessibility.h"
#include "ui/month_canvas.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ui {

namespace {

// The one place that knows both the widgets and their accessible faces, so
// that neither the window nor the table needs the other.
QAccessibleInterface* velmarin_factory(const QString&, QObject* object)
{
    if (auto* canvas = qobject_cast<month_canvas*>(object))
        return month_table(canvas, canvas->page(), [canvas]() -> std::optional<cell_place> {
            if (!canvas->hasFocus())
                return std::nullopt;
            return canvas->current_cell();
        });
    // A plain QWidget reads as a filler; the program's window is a window,
    // so a screen reader announces its title when it comes up.
    if (auto* root = qobject_cast<main_window*>(object))
        return new QAccessibleWidget(root, QAccessible::Window);
    return nullptr;
}

} // namespace

void install_accessibility() { QAccessible::installFactory(velmarin_factory); }

} // namespace ui
