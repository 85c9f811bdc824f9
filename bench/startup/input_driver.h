#pragma once
// Pressing Show Calendar through the X server, as a user would: the year
// and month typed into the fields, then a click on the button, in the
// window a watcher has found and keeps grabbing.

#include "window_watcher.h"

#include <QPoint>

#include <X11/Xlib.h>

#include <cstdint>
#include <string>

namespace startup_bench {

class input_driver {
public:
    explicit input_driver(watcher& window);

    // Types the fields, clicks Show Calendar and returns the time from the
    // click to the last change of pixels.
    double press_show_calendar(const std::string& year, const std::string& month);

private:
    XPoint root_position(QPoint client_point);
    void click(QPoint corner);
    void key(KeySym symbol, KeySym modifier_symbol = NoSymbol);
    void wait_for_focus();
    void click_field(QPoint corner);
    void type_into(QPoint field, const std::string& digits);
    std::uint64_t page_hash() const;

    watcher& window_;
    Display* dpy_;
};

} // namespace startup_bench
