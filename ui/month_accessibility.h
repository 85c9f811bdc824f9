#pragma once
// The month page for screen readers. The canvas is only pixels to them, so
// it presents itself to assistive technology as a table: six weeks by seven
// days, a column header per weekday, and one cell per day reading
// "1 甲子 (きのえね)", all read from the month_page that is painted.

class QAccessibleInterface;
class QWidget;

namespace page {
struct month_page;
}

namespace ui {

// The table for a canvas that paints `page`. Qt owns what it returns.
QAccessibleInterface* month_table(QWidget* canvas, const page::month_page& page);

} // namespace ui
