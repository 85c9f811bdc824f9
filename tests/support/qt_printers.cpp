#include "support/qt_printers.h"

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

void PrintTo(const QString& value, std::ostream* out) { *out << '"' << value.toStdString() << '"'; }

void PrintTo(const QPoint& value, std::ostream* out)
{
    *out << "QPoint(" << value.x() << ", " << value.y() << ")";
}

void PrintTo(const QSize& value, std::ostream* out)
{
    *out << "QSize(" << value.width() << ", " << value.height() << ")";
}

void PrintTo(const QRect& value, std::ostream* out)
{
    *out << "QRect(" << value.x() << ", " << value.y() << ", " << value.width() << ", "
         << value.height() << ")";
}

void PrintTo(const QLine& value, std::ostream* out)
{
    *out << "QLine(" << value.x1() << ", " << value.y1() << ", " << value.x2() << ", " << value.y2()
         << ")";
}

void PrintTo(const QColor& value, std::ostream* out) { *out << value.name().toStdString(); }
