// What resting the pointer costs: the details of one day (a cell's tooltip
// and its screen-reader description) and the header tooltip's text, for a
// four-digit year and a 32,767-digit one. Nothing of this runs at a press.
//
//   day_details/YEAR         one day's five lines, numbers shortened
//   day_details_with_almanac one day of 2024 with the almanac's notes, its
//                            year's events already kept
//   header_tooltip/YEAR      the Julian Day text with its number shortened

#include "calendar/julian_day.h"
#include "page/day_details.h"
#include "page/header_text.h"
#include "page/readable_numbers.h"

#include <benchmark/benchmark.h>

namespace {

calendar::integer year_of_digits(unsigned long digits)
{
    calendar::integer year;
    mpz_ui_pow_ui(year.get_mpz_t(), 10, digits - 1);
    return year + 2024;
}

void day_details(benchmark::State& state, unsigned long digits)
{
    const calendar::integer julian_day1 = calendar::julian_day_of_first(year_of_digits(digits), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(page::day_details(julian_day1, 15));
}

void day_details_with_almanac(benchmark::State& state)
{
    const calendar::integer julian_day1 = calendar::julian_day_of_first(2024, 1);
    page::day_details(julian_day1, 15); // the year's events, kept
    int d = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(page::day_details(julian_day1, d));
        d = d % 31 + 1;
    }
}

void header_tooltip(benchmark::State& state, unsigned long digits)
{
    const QString text =
        page::julian_day_text(1, calendar::julian_day_of_first(year_of_digits(digits), 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(page::with_readable_numbers(text));
}

BENCHMARK_CAPTURE(day_details, 4_digits, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(day_details, 32767_digits, 32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(day_details_with_almanac)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(header_tooltip, 4_digits, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(header_tooltip, 32767_digits, 32767)->Unit(benchmark::kMicrosecond);

} // namespace
