#pragma once
// The program's icon on its window (_NET_WM_ICON on X11, which task bars
// and window switchers show).

#include <QIcon>

namespace ui {

// The icon as pictures built in at the usual small sizes, drawn from the
// program's SVG icon when the program is built. Plain pictures keep Qt's
// SVG library, its icon engine and the icon theme lookup out of start-up.
QIcon application_icon();

} // namespace ui
