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
    if (auto* notice = qobject_cast<reader_notice*>(object))
        return new QAccessibleWidget(notice, QAccessible::Notification);
    return nullptr;
}

} // namespace

reader_notice::reader_notice(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("reader_notice"));
    hide();
}

void reader_notice::tell(const QString& message)
{
    setAccessibleName(message);
    // A notification that shows is read out whatever has the focus.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

void install_accessibility() { QAccessible::installFactory(velmarin_factory); }

} // namespace ui
