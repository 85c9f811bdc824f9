#pragma once
// What every part of the start-up measurement shares: its clock, the
// programs it starts and what one launch of a program measured.

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace startup_bench {

using clock_type = std::chrono::steady_clock;
using time_point = clock_type::time_point;

inline double ms_between(time_point from, time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Any failure ends the whole measurement: a figure from a broken run would mislead.
[[noreturn]] inline void fail(const std::string& message) { throw std::runtime_error(message); }

struct program {
    std::string name;
    std::vector<std::string> argv;
};

// NAN where a launch did not measure it: start-up launches leave the press
// times out, press launches the start-up times.
struct launch_result {
    double mapped_ms = NAN;
    double painted_ms = NAN;
    double rss_mib = NAN;
    double cpu_ms = NAN;
    double first_press_ms = NAN;
    double later_press_ms = NAN;
};

} // namespace startup_bench
