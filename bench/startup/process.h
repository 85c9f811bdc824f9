#pragma once
// The programs measured, as child processes: started, stopped and asked
// for the memory they used.

#include <string>
#include <vector>

#include <sys/types.h>

namespace startup_bench {

// Starts a program in a process group of its own, in this environment,
// with its standard streams on /dev/null.
pid_t spawn(std::vector<std::string> argv);

// SIGTERM to the child's process group, then SIGKILL if it lingers.
// Returns the CPU time (user + system, all threads) the child used, in
// milliseconds; its exit is quick, as neither Qt nor GTK catch SIGTERM.
double stop(pid_t pid);

// Peak resident set (VmHWM) in MiB, while the process still runs.
double peak_rss_mib(pid_t pid);

} // namespace startup_bench
