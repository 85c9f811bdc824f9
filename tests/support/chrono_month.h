#pragma once
// A month's first weekday and length from std::chrono, the tests' second
// opinion on the calendar's own arithmetic.

#include <chrono>

namespace testing_support {

struct chrono_month {
    int first_column; // the 1st's grid column: 0 Sunday .. 6 Saturday
    int length;
};

inline chrono_month month_by_chrono(int year, unsigned month)
{
    namespace chr = std::chrono;
    const chr::year_month ym{chr::year{year}, chr::month{month}};
    return {static_cast<int>(chr::weekday{chr::sys_days{ym / 1}}.c_encoding()),
            static_cast<int>(unsigned{(ym / chr::last).day()})};
}

} // namespace testing_support
