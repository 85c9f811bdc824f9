#pragma once
// The X server's side of a launch: the program's window found as it is
// mapped, and its pixels grabbed whenever the server reports drawing on it
// (DAMAGE), and on a slow timer in case a report is missed. "Final pixels"
// is the last change seen before the window stays unchanged for a quiet
// period.

#include "measurement.h"

#include <QRect>

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <poll.h>
#include <sys/types.h>

namespace startup_bench {

// The display in DISPLAY, whose window manager is already running; fails
// when it lacks DAMAGE or MIT-SHM. Returns the display and DAMAGE's first
// event number.
std::pair<Display*, int> open_display();

// Grabs a window's pixels through shared memory and hashes them.
class window_grabber {
public:
    window_grabber(Display* dpy, Window w);
    ~window_grabber();
    window_grabber(const window_grabber&) = delete;
    window_grabber& operator=(const window_grabber&) = delete;

    // Reads the window's pixels; false when it cannot be read now.
    bool grab();

    std::uint64_t hash() const;

    // Hash of a rectangle of the last grab, clipped to the window.
    std::uint64_t hash_rect(QRect area) const;

private:
    Display* dpy_;
    Window window_;
    XShmSegmentInfo shm_{};
    XImage* image_ = nullptr;
};

class watcher {
public:
    watcher(Display* dpy, int damage_event_base);

    // Starts the program and measures its start-up. Given `then`, runs it
    // once the window is still instead, and keeps what it records in the
    // result in place of the start-up times.
    launch_result launch(const program& p,
                         const std::function<void(launch_result&)>& then = nullptr);

    bool verbose = false;

    // For driving the window while `then` runs.
    Display* display() const { return dpy_; }
    Window window() const { return target_; }
    // A rectangle of the window as last grabbed.
    std::uint64_t hash_rect(QRect area) const { return grabber_->hash_rect(area); }
    void note(const char* what, time_point when);
    // Time of the last change of pixels after `from`, once the window has
    // been still for the quiet period.
    time_point wait_until_still_after(time_point from);

    // Handles events until `until`; returns early once `done` holds.
    template <typename Done>
    void pump(time_point until, Done done);

private:
    double finish();
    void handle(const XEvent& event);
    void consider(Window w);
    void grab_now();
    void wait_for_window();
    time_point wait_until_still();

    Display* dpy_;
    int damage_event_base_;
    pid_t pid_ = 0;
    time_point start_;
    std::string timeline_;
    std::map<Window, Damage> damages_;
    Window target_ = None;
    time_point mapped_at_;
    time_point last_grab_;
    time_point last_change_;
    std::optional<std::uint64_t> last_hash_;
    std::optional<window_grabber> grabber_;
};

// Long enough to outlast any gap between two paints of one start-up, short
// enough to keep 20 rounds quick. The blinking text cursor (500 ms) never
// runs during a measurement: no field has the focus then.
inline constexpr auto quiet_period = std::chrono::milliseconds(400);
inline constexpr auto fallback_grab_interval = std::chrono::milliseconds(50);
inline constexpr auto run_deadline = std::chrono::seconds(20);

template <typename Done>
void watcher::pump(time_point until, Done done)
{
    for (;;) {
        while (XPending(dpy_)) {
            XEvent event;
            XNextEvent(dpy_, &event);
            handle(event);
        }
        if (done())
            return;
        time_point now = clock_type::now();
        if (target_ != None && now - last_grab_ >= fallback_grab_interval) {
            grab_now();
            continue;
        }
        if (now >= until)
            return;
        time_point wake = until;
        if (target_ != None)
            wake = std::min(wake, last_grab_ + fallback_grab_interval);
        pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - now);
        ::poll(&p, 1, static_cast<int>(std::max<long>(0, wait.count())));
    }
}

} // namespace startup_bench
