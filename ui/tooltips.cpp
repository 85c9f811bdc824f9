#include "ui/tooltips.h"

#include "page/readable_numbers.h"

#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

namespace ui {

namespace {

// QToolTip word-wraps rich text, to about 80 average characters, so a
// long header line or a day's details stay well within a screen.
QString as_wrapping_rich_text(const QString& plain)
{
    return QStringLiteral("<qt>")
        + plain.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
        + QStringLiteral("</qt>");
}

// True when part of the widget lies outside its parent or under a sibling
// stacked above it.
bool partly_hidden(const QWidget& widget)
{
    const QWidget& parent = *widget.parentWidget();
    const QRect area = widget.geometry();
    if (!parent.rect().contains(area))
        return true;
    const QObjectList& siblings = parent.children(); // bottom to top
    for (qsizetype i = siblings.indexOf(&widget) + 1; i < siblings.size(); ++i) {
        const auto* sibling = qobject_cast<const QWidget*>(siblings.at(i));
        if (sibling && !sibling->isHidden() && sibling->geometry().intersects(area))
            return true;
    }
    return false;
}

class whole_text_tooltip final : public QObject {
public:
    explicit whole_text_tooltip(QLabel& label)
        : QObject(&label)
        , label_(label)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &label_ || event->type() != QEvent::ToolTip)
            return false;
        const QString text =
            partly_hidden(label_) ? page::with_readable_numbers(label_.text()) : QString();
        answer_tooltip(static_cast<QHelpEvent&>(*event), label_, text, label_.rect());
        return true;
    }

private:
    QLabel& label_;
};

} // namespace

void answer_tooltip(QHelpEvent& request, QWidget& widget, const QString& text, const QRect& area)
{
    if (text.isEmpty()) {
        QToolTip::hideText();
        request.ignore();
        return;
    }
    QToolTip::showText(request.globalPos(), as_wrapping_rich_text(text), &widget, area);
}

void offer_whole_text_when_hidden(QLabel& label)
{
    label.installEventFilter(new whole_text_tooltip(label));
}

} // namespace ui
