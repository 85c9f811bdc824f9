#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace startup_bench {

namespace {

// The median of the values that were measured (NAN ones left out).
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

} // namespace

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

} // namespace startup_bench
