// Prints the almanac's notes of every day of a range, one a line, for the
// second implementation of the 暦注 to check:
//   <julian day> <lunar month> <lunar day> <term index or -1> <九星> <十二直>
//       <二十八宿> <選日, comma-joined, or -> <吉日, comma-joined, or ->
// and for a day without notes "<julian day> none".
// Usage: rekichu_days FIRST_JULIAN_DAY LAST_JULIAN_DAY

#include "almanac/almanac.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string joined(const std::vector<std::string_view>& names)
{
    if (names.empty())
        return "-";
    std::string text;
    for (const std::string_view name : names)
        text += (text.empty() ? "" : ",") + std::string(name);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: rekichu_days FIRST_JULIAN_DAY LAST_JULIAN_DAY\n");
        return 2;
    }
    const long first = std::atol(argv[1]);
    const long last = std::atol(argv[2]);
    for (long day = first; day <= last; ++day) {
        const std::optional<almanac::day_notes> notes = almanac::notes_of_day(day);
        if (!notes) {
            std::printf("%ld none\n", day);
            continue;
        }
        const std::string star(notes->year_star);
        const std::string direction(notes->twelve_direction);
        const std::string lodge(notes->lodge);
        std::printf("%ld %d %d %d %s %s %s %s %s\n", day, notes->old_date.month.number,
                    notes->old_date.day, notes->term ? notes->term->index : -1, star.c_str(),
                    direction.c_str(), lodge.c_str(), joined(notes->selected_days).c_str(),
                    joined(notes->lucky_days).c_str());
    }
}
