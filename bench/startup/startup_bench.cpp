// Start-up measurement: launches each program on the desktop it runs in
// (a private one: Xvfb, openbox and a session bus from x11_session, which
// the build's measure_startup script runs it in) and times from process start
// to its window being mapped and to the window's final pixels. Also reads
// peak RSS and CPU time. Runs are interleaved (one of each program per
// round, in turn first) so drift on a noisy machine hits all of them alike;
// only ratios within one run mean much.
//
// With --press, the first program is taken to be Velmarin and the time from
// a click on Show Calendar to the last change of pixels is measured too: the
// first press after start-up, then a later one.
//
// "Final pixels" is the last change seen before the window stays unchanged
// for a quiet period. The window is grabbed whenever the X server reports
// drawing on it (DAMAGE), and on a slow timer in case a report is missed.

#include "ui/appearance.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using clock_type = std::chrono::steady_clock;
using time_point = clock_type::time_point;
using namespace std::chrono_literals;

// Long enough to outlast any gap between two paints of one start-up, short
// enough to keep 20 rounds quick. The blinking text cursor (500 ms) never
// runs during a measurement: no field has the focus then.
constexpr auto quiet_period = 400ms;
constexpr auto fallback_grab_interval = 50ms;
constexpr auto run_deadline = 20s;

double ms_between(time_point from, time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

// --- child processes -------------------------------------------------------

std::vector<char*> c_strings(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (auto& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Starts a program in a process group of its own, in this environment.
pid_t spawn(std::vector<std::string> argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int error =
        posix_spawnp(&pid, argv[0].c_str(), &actions, &attributes, c_strings(argv).data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        fail("cannot start " + argv[0] + ": " + std::strerror(error));
    return pid;
}

// SIGTERM to the child's process group, then SIGKILL if it lingers.
// Returns the CPU time (user + system, all threads) the child used, in
// milliseconds; its exit is quick, as neither Qt nor GTK catch SIGTERM.
double stop(pid_t pid)
{
    ::kill(-pid, SIGTERM);
    rusage usage{};
    const time_point deadline = clock_type::now() + 3s;
    while (clock_type::now() < deadline) {
        const pid_t done = ::wait4(pid, nullptr, WNOHANG, &usage);
        if (done == pid)
            break;
        if (done < 0)
            return NAN;
        std::this_thread::sleep_for(2ms);
    }
    if (clock_type::now() >= deadline) {
        ::kill(-pid, SIGKILL);
        ::wait4(pid, nullptr, 0, &usage);
    }
    auto ms = [](const timeval& t) {
        return 1e3 * static_cast<double>(t.tv_sec) + 1e-3 * static_cast<double>(t.tv_usec);
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Peak resident set (VmHWM) in MiB.
double peak_rss_mib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(6)) / 1024.0;
    }
    return NAN;
}

// --- the X server ----------------------------------------------------------

// Windows come and go while we watch them; a request on one that has just
// gone is expected.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// The display in DISPLAY, whose window manager is already running.
Display* open_display()
{
    if (Display* dpy = XOpenDisplay(nullptr))
        return dpy;
    fail("cannot open the display in DISPLAY; run this through measure_startup");
}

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

// Grabs a window's pixels through shared memory and hashes them.
class window_grabber {
public:
    window_grabber(Display* dpy, Window w)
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
    ~window_grabber()
    {
        XShmDetach(dpy_, &shm_);
        XSync(dpy_, False);
        image_->data = nullptr;
        XDestroyImage(image_);
        shmdt(shm_.shmaddr);
    }
    window_grabber(const window_grabber&) = delete;
    window_grabber& operator=(const window_grabber&) = delete;

    // Reads the window's pixels; false when it cannot be read now.
    bool grab() { return XShmGetImage(dpy_, window_, image_, 0, 0, AllPlanes); }

    std::uint64_t hash() const { return hash_rect(QRect(0, 0, image_->width, image_->height)); }

    // Hash of a rectangle of the last grab, clipped to the window.
    std::uint64_t hash_rect(QRect area) const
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

private:
    Display* dpy_;
    Window window_;
    XShmSegmentInfo shm_{};
    XImage* image_ = nullptr;
};

// --- one launch ---------------------------------------------------------------

struct program {
    std::string name;
    std::vector<std::string> argv;
};

struct launch_result {
    double mapped_ms = NAN;
    double painted_ms = NAN;
    double rss_mib = NAN;
    double cpu_ms = NAN;
    double first_press_ms = NAN;
    double later_press_ms = NAN;
};

class watcher {
public:
    watcher(Display* dpy, int damage_event_base)
        : dpy_(dpy)
        , damage_event_base_(damage_event_base)
    {
    }

    // Starts the program and measures its start-up; with `press`, measures
    // two presses of Show Calendar after it instead.
    launch_result launch(const program& p, bool press)
    {
        XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureNotifyMask);
        XSync(dpy_, False);
        launch_result result;
        start_ = clock_type::now();
        pid_ = spawn(p.argv);
        try {
            wait_for_window();
            const time_point painted = wait_until_still();
            if (press) {
                result.first_press_ms = press_show_calendar("2024", "1");
                result.later_press_ms = press_show_calendar("2024", "2");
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
        if (!press)
            result.cpu_ms = cpu;
        if (verbose)
            std::fprintf(stderr, "\n%s: %s\n", p.name.c_str(), timeline_.c_str());
        return result;
    }

    bool verbose = false;

private:
    // Ends the program; returns the CPU time it used.
    double finish()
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

    void note(const char* what, time_point when)
    {
        if (verbose)
            timeline_ += std::string(what) + " " + std::to_string(ms_between(start_, when)) + "; ";
    }

    // Handles events until `until`; returns early once `done` holds.
    template <typename Done>
    void pump(time_point until, Done done)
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

    void handle(const XEvent& event)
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

    void consider(Window w)
    {
        if (target_ != None || !damages_.contains(w) || window_pid(dpy_, w) != pid_)
            return;
        target_ = w;
        mapped_at_ = clock_type::now();
        note("mapped", mapped_at_);
        grabber_.emplace(dpy_, w);
        grab_now();
    }

    void grab_now()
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

    void wait_for_window()
    {
        last_hash_.reset();
        timeline_.clear();
        pump(start_ + run_deadline, [this] { return target_ != None; });
        if (target_ == None)
            fail("no window was mapped");
    }

    // Time of the last change of pixels once the window has been still for
    // the quiet period.
    time_point wait_until_still()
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

    // --- pressing Show Calendar through the X server, as a user would ------

    XPoint root_position(QPoint client_point)
    {
        int x = 0, y = 0;
        Window child = None;
        XTranslateCoordinates(dpy_, target_, DefaultRootWindow(dpy_), client_point.x(),
                              client_point.y(), &x, &y, &child);
        return {static_cast<short>(x), static_cast<short>(y)};
    }

    // A point just inside a control whose top-left corner is given.
    void click(QPoint corner)
    {
        const XPoint at = root_position(corner + QPoint(8, 8));
        XTestFakeMotionEvent(dpy_, -1, at.x, at.y, 0);
        XTestFakeButtonEvent(dpy_, 1, True, 0);
        XTestFakeButtonEvent(dpy_, 1, False, 0);
    }

    void key(KeySym symbol, KeySym modifier_symbol = NoSymbol)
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
    void wait_for_focus()
    {
        const time_point deadline = clock_type::now() + 2s;
        for (;;) {
            Window focus = None;
            int revert = 0;
            XGetInputFocus(dpy_, &focus, &revert);
            if (focus == target_)
                return;
            if (clock_type::now() >= deadline)
                fail("the window never got the keyboard focus");
            pump(clock_type::now() + 2ms, [] { return false; });
        }
    }

    // Openbox holds a click on a window until it has handled the focus, and
    // keys are not held, so typing waits for the field to show it has the
    // focus: its frame changes colour.
    void click_field(QPoint corner)
    {
        const QRect frame_corner(corner, QSize(12, 12));
        const std::uint64_t before = grabber_->hash_rect(frame_corner);
        click(corner);
        XSync(dpy_, False);
        pump(clock_type::now() + 2s, [&] { return grabber_->hash_rect(frame_corner) != before; });
        if (grabber_->hash_rect(frame_corner) == before)
            fail("a click on a field did not give it the focus");
    }

    void type_into(QPoint field, const std::string& digits)
    {
        wait_for_focus();
        click_field(field);
        key(XK_a, XK_Control_L); // select all, so typing replaces it
        for (const char digit : digits)
            key(XK_0 + static_cast<KeySym>(digit - '0'));
    }

    // The month page as last grabbed.
    std::uint64_t page_hash() const { return grabber_->hash_rect(ui::appearance::canvas_geometry); }

    // Types the fields, clicks Show Calendar and returns the time from the
    // click to the last change of pixels.
    double press_show_calendar(const std::string& year, const std::string& month)
    {
        namespace look = ui::appearance;
        type_into(look::year_in_position, year);
        type_into(look::month_in_position, month);
        XSync(dpy_, False);
        pump(clock_type::now() + 300ms, [] { return false; }); // let the typing show
        const std::uint64_t page_before = page_hash();
        click(look::convert_button_position);
        XSync(dpy_, False);
        const time_point clicked = clock_type::now();
        note("clicked", clicked);
        last_change_ = clicked;
        const time_point still = wait_until_still();
        if (page_hash() == page_before)
            fail("pressing Show Calendar did not change the month page");
        return ms_between(clicked, still);
    }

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

// --- the report ------------------------------------------------------------

double median(std::vector<double> values)
{
    std::erase_if(values, [](double v) { return std::isnan(v); });
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double column(const std::vector<launch_result>& runs, double launch_result::*field)
{
    std::vector<double> values;
    for (const auto& r : runs)
        values.push_back(r.*field);
    return median(values);
}

void print_report(const std::vector<program>& programs,
                  const std::vector<std::vector<launch_result>>& runs,
                  const std::vector<launch_result>& presses)
{
    using r = launch_result;
    std::printf("%-26s %9s %10s %12s %7s\n", "start-up, medians", "mapped ms", "painted ms",
                "peak RSS MiB", "CPU ms");
    for (size_t i = 0; i < programs.size(); ++i)
        std::printf("%-26s %9.1f %10.1f %12.1f %7.1f\n", programs[i].name.c_str(),
                    column(runs[i], &r::mapped_ms), column(runs[i], &r::painted_ms),
                    column(runs[i], &r::rss_mib), column(runs[i], &r::cpu_ms));
    for (size_t i = 1; i < programs.size(); ++i) {
        const std::string name = programs[0].name + " / " + programs[i].name;
        auto ratio = [&](double r::*field) {
            return column(runs[0], field) / column(runs[i], field);
        };
        std::printf("%-26s %9.2f %10.2f %12.2f %7.2f\n", name.c_str(), ratio(&r::mapped_ms),
                    ratio(&r::painted_ms), ratio(&r::rss_mib), ratio(&r::cpu_ms));
    }
    if (!presses.empty()) {
        std::printf("\n%-26s %9s %10s %12s\n", "Show Calendar on screen", "first ms", "later ms",
                    "peak RSS MiB");
        std::printf("%-26s %9.1f %10.1f %12.1f\n", programs[0].name.c_str(),
                    column(presses, &r::first_press_ms), column(presses, &r::later_press_ms),
                    column(presses, &r::rss_mib));
    }
}

std::vector<std::string> split_words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: startup_bench [--runs N] [--press] [--verbose] NAME=COMMAND...\n"
                 "  Times each program's start-up on the display in DISPLAY, which must\n"
                 "  have a window manager: measure_startup in the build's bench/startup\n"
                 "  runs it on a private Xvfb display with openbox and a session bus.\n"
                 "  The first program is compared with each of the others. --press also\n"
                 "  times Show Calendar in extra launches of the first, which must be\n"
                 "  Velmarin. --verbose prints each launch's timeline (ms from start).\n");
    return 2;
}

int run(int argc, char* argv[])
{
    int runs = 20;
    bool press = false;
    bool verbose = false;
    std::vector<program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--press") {
            press = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (const auto eq = arg.find('='); eq != std::string::npos && eq > 0) {
            programs.push_back({arg.substr(0, eq), split_words(arg.substr(eq + 1))});
            if (programs.back().argv.empty())
                return usage();
        } else {
            return usage();
        }
    }
    if (programs.empty() || runs < 1)
        return usage();

    Display* dpy = open_display();
    XSetErrorHandler(ignore_x_error);
    int damage_event_base = 0, damage_error_base = 0;
    if (!XDamageQueryExtension(dpy, &damage_event_base, &damage_error_base)
        || !XShmQueryExtension(dpy))
        fail("the X server lacks DAMAGE or MIT-SHM");

    watcher watch(dpy, damage_event_base);
    watch.verbose = verbose;
    // One launch of each before counting: the first start of anything reads
    // its files from disk, which no later start does.
    for (const auto& p : programs)
        watch.launch(p, false);

    std::vector<std::vector<launch_result>> results(programs.size());
    std::vector<launch_result> presses;
    for (int round = 0; round < runs; ++round) {
        for (size_t k = 0; k < programs.size(); ++k) {
            const size_t i = (k + static_cast<size_t>(round)) % programs.size();
            results[i].push_back(watch.launch(programs[i], false));
            std::this_thread::sleep_for(100ms); // let the server and the WM settle
        }
        if (press) {
            presses.push_back(watch.launch(programs[0], true));
            std::this_thread::sleep_for(100ms);
        }
        std::fprintf(stderr, "\rround %d/%d", round + 1, runs);
    }
    std::fprintf(stderr, "\n");
    XCloseDisplay(dpy);
    print_report(programs, results, presses);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_bench: %s\n", error.what());
        return 1;
    }
}
