#include "page/almanac_lines.h"

#include "almanac/almanac.h"
#include "page/utf8.h"

#include <string_view>
#include <vector>

namespace page {

namespace {

QString old_date_line(const almanac::day_notes& notes)
{
    const almanac::lunar_month& month = notes.old_date.month;
    return QStringLiteral("旧暦: ") + QString::number(month.year) + QStringLiteral("年")
        + (month.leap ? QStringLiteral("閏") : QString()) + QString::number(month.number)
        + QStringLiteral("月") + QString::number(notes.old_date.day) + QStringLiteral("日 (")
        + from_utf8(notes.rokuyo) + QStringLiteral(")");
}

QString term_line(const almanac::solar_term& term)
{
    return from_utf8(almanac::solar_term_name(term.index))
        + QStringLiteral(" %1:%2")
              .arg(term.minute / 60, 2, 10, QLatin1Char('0'))
              .arg(term.minute % 60, 2, 10, QLatin1Char('0'));
}

QString names_line(const QString& label, const std::vector<std::string_view>& names)
{
    QStringList texts;
    for (const std::string_view name : names)
        texts += from_utf8(name);
    return label + texts.join(QStringLiteral("、"));
}

} // namespace

QStringList almanac_lines(const calendar::integer& julian_day)
{
    if (!julian_day.fits_slong_p())
        return {};
    const std::optional<almanac::day_notes> notes = almanac::notes_of_day(julian_day.get_si());
    if (!notes)
        return {};
    QStringList lines{old_date_line(*notes)};
    if (notes->term)
        lines += term_line(*notes->term);
    if (!notes->seasonal_days.empty())
        lines += names_line(QStringLiteral("雑節: "), notes->seasonal_days);
    lines += QStringLiteral("九星: ") + from_utf8(notes->year_star);
    lines += QStringLiteral("十二直: ") + from_utf8(notes->twelve_direction);
    lines += QStringLiteral("二十八宿: ") + from_utf8(notes->lodge);
    if (!notes->selected_days.empty())
        lines += names_line(QStringLiteral("選日: "), notes->selected_days);
    if (!notes->lucky_days.empty())
        lines += names_line(QStringLiteral("吉日: "), notes->lucky_days);
    return lines;
}

} // namespace page
