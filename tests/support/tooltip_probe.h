#pragma once
// Resting the pointer on a widget, as Qt's tooltip timer does, and reading
// back the tooltip that opens: its text as the reader sees it and its
// window.

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

#include <optional>

namespace testing_support {

// The tooltip window on screen, or nullptr.
inline QWidget* tooltip_window()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("qtooltip_label") && top->isVisible())
            return top;
    return nullptr;
}

// The plain text of the tooltip that opens when the pointer rests at `pos`
// (widget coordinates), or nothing when none opens. Any tooltip still open
// is closed first, so an old one cannot pass for the answer.
inline std::optional<QString> tooltip_at(QWidget& widget, QPoint pos)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000))
        return QStringLiteral("<the previous tooltip never closed>");
    QHelpEvent request(QEvent::ToolTip, pos, widget.mapToGlobal(pos));
    QCoreApplication::sendEvent(&widget, &request);
    if (!QToolTip::isVisible())
        return std::nullopt;
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    return shown.toPlainText();
}

} // namespace testing_support
