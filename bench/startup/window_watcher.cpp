#include "window_watcher.h"

#include "process.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <string_view>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace startup_bench {

namespace {

// Windows come and go while we watch them; a request on one that has just
// gone is expected.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

std::optional<long> window_pid(Display* dpy, Window w)
{
    static const Atom net_wm_pid = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(dpy, w, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data)
            == Success
        && data && count == 1 && format == 32)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

} // namespace

std::pair<Display*, int> open_display()
{
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        fail("cannot open the display in DISPLAY; run this through measure_startup");
    XSetErrorHandler(ignore_x_error);
    int damage_event_base = 0, damage_error_base = 0;
    if (!XDamageQueryExtension(dpy, &damage_event_base, &damage_error_base)
        || !XShmQueryExtension(dpy))
        fail("the X server lacks DAMAGE or MIT-SHM");
    return {dpy, damage_event_base};
}

// --- grabbing ----------------------------------------------------------------

window_grabber::window_grabber(Display* dpy, Window w)
    : dpy_(dpy)
    , window_(w)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, w, &attributes))
        fail("window vanished");
    image_ = XShmCreateImage(dpy, attributes.visual, static_cast<unsigned>(attributes.depth),
                             ZPixmap, nullptr, &shm_, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height));
    const auto bytes = static_cast<size_t>(image_->bytes_per_line * image_->height);
    shm_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(dpy, &shm_);
    shmctl(shm_.shmid, IPC_RMID, nullptr); // freed once both sides detach
}

window_grabber::~window_grabber()
{
    XShmDetach(dpy_, &shm_);
    XSync(dpy_, False);
    image_->data = nullptr;
    XDestroyImage(image_);
    shmdt(shm_.shmaddr);
}

bool window_grabber::grab() { return XShmGetImage(dpy_, window_, image_, 0, 0, AllPlanes); }

std::uint64_t window_grabber::hash() const
{
    return hash_rect(QRect(0, 0, image_->width, image_->height));
}

std::uint64_t window_grabber::hash_rect(QRect area) const
{
    area &= QRect(0, 0, image_->width, image_->height);
    const int bytes_per_pixel = image_->bits_per_pixel / 8;
    std::uint64_t hash = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const std::string_view row(image_->data + y * image_->bytes_per_line
                                       + area.left() * bytes_per_pixel,
                                   static_cast<size_t>(area.width() * bytes_per_pixel));
        hash = hash * 1099511628211ull ^ std::hash<std::string_view>{}(row);
    }
    return hash;
}

// --- one launch ----------------------------------------------------------------

watcher::watcher(Display* dpy, int damage_event_base)
    : dpy_(dpy)
    , damage_event_base_(damage_event_base)
{
}

launch_result watcher::launch(const program& p, const std::function<void(launch_result&)>& then)
{
    XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureNotifyMask);
    XSync(dpy_, False);
    launch_result result;
    start_ = clock_type::now();
    pid_ = spawn(p.argv);
    try {
        wait_for_window();
        const time_point painted = wait_until_still();
        if (then) {
            then(result);
        } else {
            result.mapped_ms = ms_between(start_, mapped_at_);
            result.painted_ms = ms_between(start_, painted);
        }
        result.rss_mib = peak_rss_mib(pid_);
    } catch (...) {
        finish();
        throw;
    }
    const double cpu = finish();
    if (!then)
        result.cpu_ms = cpu;
    if (verbose)
        std::fprintf(stderr, "\n%s: %s\n", p.name.c_str(), timeline_.c_str());
    return result;
}

// Ends the program; returns the CPU time it used.
double watcher::finish()
{
    const double cpu = stop(pid_);
    grabber_.reset();
    XSelectInput(dpy_, DefaultRootWindow(dpy_), NoEventMask);
    XSync(dpy_, False);
    // Damage objects die with their windows; drop what is left.
    for (const auto& [w, damage] : damages_)
        XDamageDestroy(dpy_, damage);
    XSync(dpy_, True);
    damages_.clear();
    target_ = None;
    return cpu;
}

void watcher::note(const char* what, time_point when)
{
    if (verbose)
        timeline_ += std::string(what) + " " + std::to_string(ms_between(start_, when)) + "; ";
}

void watcher::handle(const XEvent& event)
{
    if (event.type == CreateNotify) {
        const XCreateWindowEvent& created = event.xcreatewindow;
        if (created.parent != DefaultRootWindow(dpy_) || created.override_redirect)
            return;
        XSelectInput(dpy_, created.window, StructureNotifyMask);
        damages_[created.window] = XDamageCreate(dpy_, created.window, XDamageReportNonEmpty);
        // It may have been mapped before we asked to hear about it.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(dpy_, created.window, &attributes)
            && attributes.map_state != IsUnmapped)
            consider(created.window);
    } else if (event.type == MapNotify) {
        consider(event.xmap.window);
    } else if (event.type == damage_event_base_ + XDamageNotify) {
        const auto& damaged = reinterpret_cast<const XDamageNotifyEvent&>(event);
        XDamageSubtract(dpy_, damaged.damage, None, None);
        if (damaged.drawable == target_)
            grab_now();
    }
}

void watcher::consider(Window w)
{
    if (target_ != None || !damages_.contains(w) || window_pid(dpy_, w) != pid_)
        return;
    target_ = w;
    mapped_at_ = clock_type::now();
    note("mapped", mapped_at_);
    grabber_.emplace(dpy_, w);
    grab_now();
}

void watcher::grab_now()
{
    const bool grabbed = grabber_->grab();
    last_grab_ = clock_type::now(); // the pixels are at least this new
    if (!grabbed)
        return;
    const std::uint64_t hash = grabber_->hash();
    if (hash != last_hash_) {
        last_hash_ = hash;
        last_change_ = last_grab_;
        note("change", last_change_);
    }
}

void watcher::wait_for_window()
{
    last_hash_.reset();
    timeline_.clear();
    pump(start_ + run_deadline, [this] { return target_ != None; });
    if (target_ == None)
        fail("no window was mapped");
}

time_point watcher::wait_until_still()
{
    const time_point deadline = clock_type::now() + run_deadline;
    for (;;) {
        const time_point settle = last_change_ + quiet_period;
        if (clock_type::now() >= settle)
            return last_change_;
        if (clock_type::now() >= deadline)
            fail("the window never stopped changing");
        pump(std::min(settle, deadline), [] { return false; });
    }
}

time_point watcher::wait_until_still_after(time_point from)
{
    last_change_ = from;
    return wait_until_still();
}

} // namespace startup_bench
