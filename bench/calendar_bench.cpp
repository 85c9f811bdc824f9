// The arithmetic behind one press of Show Calendar, without Qt: range
// check, Julian Day of the 1st, weekday, month length, the year's pair, the
// grid, and each of the 42 cells' day, stem and branch.

#include "calendar/julian_day.h"
#include "calendar/month_grid.h"
#include "calendar/sexagenary.h"

#include <benchmark/benchmark.h>

namespace {

using calendar::integer;

void press(benchmark::State& state, const integer& year, const integer& month)
{
    calendar::month_grid grid;
    for (auto _ : state) {
        const bool ok = calendar::in_range(year, month);
        benchmark::DoNotOptimize(ok);
        const int m = static_cast<int>(month.get_si());
        const integer jd1 = calendar::julian_day_of_first(year, m);
        const int day_number = calendar::weekday_of(jd1);
        const int lastday = calendar::month_length(year, m);
        const calendar::year_pair pair = calendar::year_stem_branch(year);
        benchmark::DoNotOptimize(pair);

        calendar::build_day_array(grid, day_number);
        const calendar::heavenlystem stems(jd1);
        const calendar::earthlybranch branches(jd1);
        for (const auto& row : grid) {
            for (const int value : row) {
                const calendar::day d = calendar::cell_text(value, lastday);
                const calendar::cycle_name stem = stems.stemname(d);
                const calendar::cycle_name branch = branches.branchname(d);
                benchmark::DoNotOptimize(d);
                benchmark::DoNotOptimize(stem);
                benchmark::DoNotOptimize(branch);
            }
        }
        benchmark::DoNotOptimize(grid);
        benchmark::ClobberMemory();
    }
}

void BM_PressJanuary2024(benchmark::State& state)
{
    const integer year = 2024;
    const integer month = 1;
    press(state, year, month);
}
BENCHMARK(BM_PressJanuary2024);

void BM_PressJanuaryOf32767DigitYear(benchmark::State& state)
{
    integer year; // 10^32766 + 2024, 32,767 digits
    mpz_ui_pow_ui(year.get_mpz_t(), 10, 32766);
    year += 2024;
    const integer month = 1;
    press(state, year, month);
}
BENCHMARK(BM_PressJanuaryOf32767DigitYear);

} // namespace
