#pragma once
// The table the measurement prints: medians of every program's launches,
// the first program's ratios to each of the others, and its presses.

#include "measurement.h"

#include <vector>

namespace startup_bench {

// runs[i] holds programs[i]'s start-up launches; presses may be empty.
void print_report(const std::vector<program>& programs,
                  const std::vector<std::vector<launch_result>>& runs,
                  const std::vector<launch_result>& presses);

} // namespace startup_bench
