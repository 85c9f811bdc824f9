#pragma once
// GoogleTest printers for the Qt values the tests compare, so that a failure
// reads "QPoint(40, 100)" rather than a dump of bytes. Qt's types live in the
// global namespace, where argument-dependent lookup finds these.

#include <QtGlobal>

#include <ostream>

class QColor;
class QLine;
class QPoint;
class QRect;
class QSize;
class QString;

void PrintTo(const QString& value, std::ostream* out);
void PrintTo(const QPoint& value, std::ostream* out);
void PrintTo(const QSize& value, std::ostream* out);
void PrintTo(const QRect& value, std::ostream* out);
void PrintTo(const QLine& value, std::ostream* out);
void PrintTo(const QColor& value, std::ostream* out);
