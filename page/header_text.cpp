#include "page/header_text.h"

#include "page/decimal.h"
#include "page/pair_text.h"
#include "page/readable_numbers.h"

namespace page {

QString year_pair_text(const calendar::year_pair& pair)
{
    return pair_text(pair.stem, pair.branch);
}

QString cycle_year_text(const calendar::integer& year, const calendar::year_pair& pair)
{
    return decimal(year) + QStringLiteral("年 : ") + year_pair_text(pair);
}

QString month_name(const calendar::integer& year, int month, const calendar::year_pair& pair)
{
    return with_readable_numbers(decimal(year) + QStringLiteral("年") + QString::number(month)
                                 + QStringLiteral("月 ") + year_pair_text(pair));
}

QString julian_day_text(int month, const calendar::integer& julian_day1)
{
    return QString::number(month) + QStringLiteral("月1日の Julian Day = ") + decimal(julian_day1);
}

} // namespace page
