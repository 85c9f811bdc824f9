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

#include "input_driver.h"
#include "measurement.h"
#include "report.h"
#include "window_watcher.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace startup_bench;
using namespace std::chrono_literals;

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

    const auto [dpy, damage_event_base] = open_display();
    watcher watch(dpy, damage_event_base);
    watch.verbose = verbose;
    // One launch of each before counting: the first start of anything reads
    // its files from disk, which no later start does.
    for (const auto& p : programs)
        watch.launch(p);

    std::vector<std::vector<launch_result>> results(programs.size());
    std::vector<launch_result> presses;
    for (int round = 0; round < runs; ++round) {
        for (size_t k = 0; k < programs.size(); ++k) {
            const size_t i = (k + static_cast<size_t>(round)) % programs.size();
            results[i].push_back(watch.launch(programs[i]));
            std::this_thread::sleep_for(100ms); // let the server and the WM settle
        }
        if (press) {
            presses.push_back(watch.launch(programs[0], [&watch](launch_result& result) {
                input_driver user(watch);
                result.first_press_ms = user.press_show_calendar("2024", "1");
                result.later_press_ms = user.press_show_calendar("2024", "2");
            }));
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
