// Qt's headers before X11's, whose macros (None, Bool, ...) would trip them.
#include "ui/appearance.h"

#include "input_driver.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace startup_bench {

using namespace std::chrono_literals;

input_driver::input_driver(watcher& window)
    : window_(window)
    , dpy_(window.display())
{
}

XPoint input_driver::root_position(QPoint client_point)
{
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(dpy_, window_.window(), DefaultRootWindow(dpy_), client_point.x(),
                          client_point.y(), &x, &y, &child);
    return {static_cast<short>(x), static_cast<short>(y)};
}

// A point just inside a control whose top-left corner is given.
void input_driver::click(QPoint corner)
{
    const XPoint at = root_position(corner + QPoint(8, 8));
    XTestFakeMotionEvent(dpy_, -1, at.x, at.y, 0);
    XTestFakeButtonEvent(dpy_, 1, True, 0);
    XTestFakeButtonEvent(dpy_, 1, False, 0);
}

void input_driver::key(KeySym symbol, KeySym modifier_symbol)
{
    const KeyCode code = XKeysymToKeycode(dpy_, symbol);
    const KeyCode modifier = modifier_symbol ? XKeysymToKeycode(dpy_, modifier_symbol) : 0;
    if (modifier)
        XTestFakeKeyEvent(dpy_, modifier, True, 0);
    XTestFakeKeyEvent(dpy_, code, True, 0);
    XTestFakeKeyEvent(dpy_, code, False, 0);
    if (modifier)
        XTestFakeKeyEvent(dpy_, modifier, False, 0);
}

// The window manager gives a new window the keyboard focus in its own
// time; keys sent before that would go elsewhere.
void input_driver::wait_for_focus()
{
    const time_point deadline = clock_type::now() + 2s;
    for (;;) {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(dpy_, &focus, &revert);
        if (focus == window_.window())
            return;
        if (clock_type::now() >= deadline)
            fail("the window never got the keyboard focus");
        window_.pump(clock_type::now() + 2ms, [] { return false; });
    }
}

// Openbox holds a click on a window until it has handled the focus, and
// keys are not held, so typing waits for the field to show it has the
// focus: its frame changes colour.
void input_driver::click_field(QPoint corner)
{
    const QRect frame_corner(corner, QSize(12, 12));
    const std::uint64_t before = window_.hash_rect(frame_corner);
    click(corner);
    XSync(dpy_, False);
    window_.pump(clock_type::now() + 2s, [&] { return window_.hash_rect(frame_corner) != before; });
    if (window_.hash_rect(frame_corner) == before)
        fail("a click on a field did not give it the focus");
}

void input_driver::type_into(QPoint field, const std::string& digits)
{
    wait_for_focus();
    click_field(field);
    key(XK_a, XK_Control_L); // select all, so typing replaces it
    for (const char digit : digits)
        key(XK_0 + static_cast<KeySym>(digit - '0'));
}

// The month page as last grabbed.
std::uint64_t input_driver::page_hash() const
{
    return window_.hash_rect(ui::appearance::canvas_geometry);
}

double input_driver::press_show_calendar(const std::string& year, const std::string& month)
{
    namespace look = ui::appearance;
    type_into(look::year_in_position, year);
    type_into(look::month_in_position, month);
    XSync(dpy_, False);
    window_.pump(clock_type::now() + 300ms, [] { return false; }); // let the typing show
    const std::uint64_t page_before = page_hash();
    click(look::convert_button_position);
    XSync(dpy_, False);
    const time_point clicked = clock_type::now();
    window_.note("clicked", clicked);
    const time_point still = window_.wait_until_still_after(clicked);
    if (page_hash() == page_before)
        fail("pressing Show Calendar did not change the month page");
    return ms_between(clicked, still);
}

} // namespace startup_bench
