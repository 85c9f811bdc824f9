#include "almanac/almanac.h"

#include "almanac/astronomy.h"
#include "almanac/moon.h"
#include "almanac/rekichu.h"
#include "almanac/year_cache.h"
#include "calendar/calendar_date.h"
#include "calendar/julian_day.h"
#include "calendar/sexagenary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace almanac {

namespace {

constexpr std::array<std::string_view, 24> term_names{
    "春分", "清明", "穀雨", "立夏", "小満", "芒種", "夏至", "小暑", "大暑", "立秋", "処暑", "白露",
    "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒", "立春", "雨水", "啓蟄",
};
constexpr int spring_equinox = 0;
constexpr int summer_start = 3; // 立夏
constexpr int autumn_start = 9; // 立秋
constexpr int autumn_equinox = 12;
constexpr int winter_start = 15; // 立冬
constexpr int winter_solstice = 18;
constexpr int first_term_of_year = 19; // 小寒, about 5 January
constexpr int spring_start = 21;       // 立春

// (month + day) mod 6, a leap month counting as the month it repeats.
constexpr std::array<std::string_view, 6> rokuyo_names{"大安", "赤口", "先勝",
                                                       "友引", "先負", "仏滅"};

long first_of_january(int year) { return calendar::julian_day_of_first(year, 1).get_si(); }

int cycle_position(long day) { return calendar::day_cycle_position(calendar::integer(day)); }

// The JDE near which the Sun reaches longitude in the Gregorian year: it
// stands near 280 degrees on 1 January and moves a little under a degree a
// day.
double estimate_in_year(int year, double longitude)
{
    return first_of_january(year) + std::fmod(longitude - 280 + 360, 360.0) * 365.2422 / 360;
}

solar_term term_of(int index, double jde)
{
    const jst_time time = jst_minute(jde);
    return {index, jde, time.day, time.minute};
}

std::vector<solar_term> compute_terms(int year)
{
    std::vector<solar_term> terms;
    for (int n = 0; n < 24; ++n) {
        const int index = (first_term_of_year + n) % 24;
        const double longitude = 15.0 * index;
        terms.push_back(
            term_of(index, sun_longitude_instant(longitude, estimate_in_year(year, longitude))));
    }
    return terms;
}

// The solar terms of each year, worked out once; the year's events need
// those of the years either side as well, and ask for them outside the
// year cache's lock (year_cache.h).
const std::vector<solar_term>& terms_of_year(int year)
{
    static year_cache<std::vector<solar_term>> cache;
    return cache.get(year, compute_terms);
}

const solar_term& term_in(const std::vector<solar_term>& terms, int index)
{
    return *std::find_if(terms.begin(), terms.end(),
                         [index](const solar_term& t) { return t.index == index; });
}

long day_of_longitude(int year, double longitude)
{
    return static_cast<long>(
        std::floor(jst_days(sun_longitude_instant(longitude, estimate_in_year(year, longitude)))));
}

// The months from the 11th month, the one holding the day of the 冬至
// `solstice`, up to the month holding the next 冬至's day, by the modern
// rule: a month holding the day of 中気 k is month k, and when 13 months lie
// between the two 11th months the first of them holding no 中気 is the leap
// month and repeats the number of the month before it. Numbering runs on
// from the 11th month rather than reading each month's number off its 中気,
// which settles the years where one month holds two 中気: in 2033 the month
// from 08-25 holds none and the one from 11-22 holds both 小雪 and 冬至, yet
// from the 冬至 of 2032 to that of 2033 lie only 12 months, so none is
// leap; the next span holds 13, and the first without a 中気 begins
// 2033-12-22, giving 閏11月 there, the resolution commonly adopted (at the
// price of 秋分 falling in the 9th month that year).
std::vector<lunar_month> months_between(long solstice, long next_solstice, int year,
                                        const std::vector<long>& starts,
                                        const std::vector<long>& principal_days)
{
    const auto holding = [&starts](long day) {
        return std::upper_bound(starts.begin(), starts.end(), day) - starts.begin() - 1;
    };
    const auto first = holding(solstice);
    const auto count = holding(next_solstice) - first;
    std::ptrdiff_t leap = -1;
    for (std::ptrdiff_t i = 1; count == 13 && leap < 0 && i < count; ++i) {
        const long begin = starts[static_cast<std::size_t>(first + i)];
        const long end = starts[static_cast<std::size_t>(first + i + 1)];
        if (std::none_of(principal_days.begin(), principal_days.end(),
                         [begin, end](long d) { return d >= begin && d < end; }))
            leap = i;
    }
    std::vector<lunar_month> months;
    int number = 11;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        if (i > 0 && i != leap) {
            number = number % 12 + 1;
            year += number == 1;
        }
        months.push_back({starts[static_cast<std::size_t>(first + i)], year, number, i == leap});
    }
    return months;
}

// 社日: the 戊 day nearest the equinox's day. When the equinox falls on a
// 癸 day the 戊 days five days before and after are equally near; this
// almanac takes the earlier when the equinox comes before noon and the
// later otherwise, one of the usages in Japanese almanacs.
long shanichi(const solar_term& equinox)
{
    constexpr int stem_of_tsuchinoe = 4; // 戊
    const int ahead = (stem_of_tsuchinoe - cycle_position(equinox.day) % 10 + 10) % 10;
    if (ahead < 5)
        return equinox.day + ahead;
    if (ahead > 5)
        return equinox.day + ahead - 10;
    return equinox.minute < 12 * 60 ? equinox.day - 5 : equinox.day + 5;
}

std::vector<std::pair<long, std::string_view>>
seasonal_days_of(int year, const std::vector<solar_term>& terms)
{
    std::vector<std::pair<long, std::string_view>> days;
    const long risshun = term_in(terms, spring_start).day;
    days.emplace_back(risshun - 1, "節分");
    for (const int equinox : {spring_equinox, autumn_equinox}) {
        const solar_term& t = term_in(terms, equinox);
        days.emplace_back(t.day - 3, "彼岸入り");
        days.emplace_back(t.day, "彼岸中日");
        days.emplace_back(t.day + 3, "彼岸明け");
        days.emplace_back(shanichi(t), "社日");
    }
    days.emplace_back(risshun + 87, "八十八夜"); // the 88th day counting 立春 as the 1st
    days.emplace_back(day_of_longitude(year, 80), "入梅");
    days.emplace_back(day_of_longitude(year, 100), "半夏生");
    days.emplace_back(risshun + 209, "二百十日");
    days.emplace_back(risshun + 219, "二百二十日");
    // 土用: the 18 days or so before each season's start, from the Sun at
    // 27, 117, 207 and 297 degrees; its 丑 days are noted too.
    constexpr std::pair<double, int> doyo[] = {
        {297, spring_start}, {27, summer_start}, {117, autumn_start}, {207, winter_start}};
    for (const auto& [longitude, season] : doyo) {
        const long start = day_of_longitude(year, longitude);
        days.emplace_back(start, "土用入り");
        for (long d = start; d < term_in(terms, season).day; ++d)
            if (cycle_position(d) % 12 == 1) // 丑
                days.emplace_back(d, "土用の丑");
    }
    std::stable_sort(days.begin(), days.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return days;
}

// The events of one year and what the selected days need: the days on which
// the 節 of the previous and this year begin.
struct year_almanac {
    year_events events;
    std::vector<std::pair<long, std::string_view>> seasonal_days;
    std::vector<solar_term> sections; // the 節, in order
};

year_almanac compute_year(int year)
{
    const std::vector<solar_term>& previous = terms_of_year(year - 1);
    const std::vector<solar_term>& current = terms_of_year(year);
    const std::vector<solar_term>& next = terms_of_year(year + 1);
    year_almanac result;
    year_events& events = result.events;
    events.year = year;
    events.terms = current;

    const solar_term& first_solstice = term_in(previous, winter_solstice);
    const solar_term& last_solstice = term_in(next, winter_solstice);
    std::vector<long> starts;
    for (int k = new_moon_number_near(first_solstice.jde) - 2;; ++k) {
        events.new_moons.push_back(new_moon(k));
        starts.push_back(static_cast<long>(std::floor(jst_days(events.new_moons.back()))));
        if (starts.back() > last_solstice.day)
            break;
    }
    std::vector<long> principal_days;
    for (const auto* terms : {&previous, &current, &next})
        for (const solar_term& t : *terms)
            if (t.index % 2 == 0)
                principal_days.push_back(t.day);
    const long middle_solstice = term_in(current, winter_solstice).day;
    events.months =
        months_between(first_solstice.day, middle_solstice, year - 1, starts, principal_days);
    const std::vector<lunar_month> later =
        months_between(middle_solstice, last_solstice.day, year, starts, principal_days);
    events.months.insert(events.months.end(), later.begin(), later.end());

    result.seasonal_days = seasonal_days_of(year, current);
    for (const auto* terms : {&previous, &current})
        for (const solar_term& t : *terms)
            if (t.index % 2 == 1)
                result.sections.push_back(t);
    return result;
}

const year_almanac& almanac_of_year(int year)
{
    static year_cache<year_almanac> cache;
    return cache.get(year, compute_year);
}

// The solar month of day, 0 from 立春 .. 11 from 小寒: from the last 節 begun
// on or before it.
int solar_month_of(const year_almanac& almanac, long day)
{
    const auto after = std::upper_bound(almanac.sections.begin(), almanac.sections.end(), day,
                                        [](long d, const solar_term& t) { return d < t.day; });
    return ((after - 1)->index - spring_start + 24) % 24 / 2;
}

// 天赦日: in each season (from its 立 term) one day of the sixty, 戊寅 in
// spring, 甲午 in summer, 戊申 in autumn and 甲子 in winter.
bool is_tenshanichi(const year_almanac& almanac, long day)
{
    const int season = solar_month_of(almanac, day) / 3;       // 0 spring .. 3 winter
    constexpr std::array<int, 4> day_of_season{14, 30, 44, 0}; // 戊寅 甲午 戊申 甲子
    return cycle_position(day) == day_of_season[static_cast<std::size_t>(season)];
}

// 一粒万倍日 by the table most almanacs print: two branches for each solar
// month, the month counted from its 節 (立春 the 1st).
bool is_ichiryu_manbai(const year_almanac& almanac, long day)
{
    constexpr std::array<std::array<int, 2>, 12> branches{{
        {1, 6},  // 1 (立春): 丑 午
        {9, 2},  // 2 (啓蟄): 酉 寅
        {0, 3},  // 3 (清明): 子 卯
        {3, 4},  // 4 (立夏): 卯 辰
        {5, 6},  // 5 (芒種): 巳 午
        {9, 6},  // 6 (小暑): 酉 午
        {0, 7},  // 7 (立秋): 子 未
        {3, 8},  // 8 (白露): 卯 申
        {9, 6},  // 9 (寒露): 酉 午
        {9, 10}, // 10 (立冬): 酉 戌
        {11, 0}, // 11 (大雪): 亥 子
        {3, 0},  // 12 (小寒): 卯 子
    }};
    const int branch = cycle_position(day) % 12;
    const auto& pair = branches[static_cast<std::size_t>(solar_month_of(almanac, day))];
    return branch == pair[0] || branch == pair[1];
}

} // namespace

std::string_view solar_term_name(int index)
{
    return term_names.at(static_cast<std::size_t>(index));
}

const year_events& events_of_year(int year) { return almanac_of_year(year).events; }

std::optional<day_notes> notes_of_day(long julian_day)
{
    const calendar::integer year = calendar::gregorian_date(calendar::integer(julian_day)).year;
    if (year < first_year || year > last_year)
        return std::nullopt;
    const year_almanac& almanac = almanac_of_year(static_cast<int>(year.get_si()));
    const std::vector<lunar_month>& months = almanac.events.months;
    const auto month =
        std::upper_bound(months.begin(), months.end(), julian_day,
                         [](long d, const lunar_month& m) { return d < m.first_day; })
        - 1;
    day_notes notes;
    notes.old_date = {*month, static_cast<int>(julian_day - month->first_day) + 1};
    notes.rokuyo = rokuyo_names[static_cast<std::size_t>((month->number + notes.old_date.day) % 6)];
    for (const solar_term& t : almanac.events.terms)
        if (t.day == julian_day)
            notes.term = t;
    for (const auto& [day, name] : almanac.seasonal_days)
        if (day == julian_day)
            notes.seasonal_days.push_back(name);
    notes.moon = moon_of_day(almanac.events.year, julian_day);
    if (is_tenshanichi(almanac, julian_day))
        notes.selected_days.emplace_back("天赦日");
    if (is_ichiryu_manbai(almanac, julian_day))
        notes.selected_days.emplace_back("一粒万倍日");
    const int year_number = static_cast<int>(year.get_si());
    const rekichu::day_place place{
        julian_day, solar_month_of(almanac, julian_day), month->number, notes.old_date.day,
        julian_day < term_in(almanac.events.terms, spring_start).day ? year_number - 1
                                                                     : year_number};
    rekichu::add_selected_days(place, notes.selected_days);
    notes.year_star = rekichu::year_star(place.star_year);
    notes.twelve_direction = rekichu::twelve_direction(julian_day, place.solar_month);
    notes.lodge = rekichu::lodge(julian_day);
    notes.lucky_days = rekichu::lucky_days(place);
    return notes;
}

} // namespace almanac
