#pragma once
// The one-character Japanese names of the weekdays.

#include "calendar/month_grid.h"

#include <QString>

#include <array>

namespace page {

// Sunday first, as the page's columns run.
inline const std::array<QString, calendar::grid_columns> weekday_names{
    QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
    QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")};

// The name of a weekday counted from Monday (0) to Sunday (6), as
// calendar::weekday_of gives it.
inline const QString& weekday_name(int monday_based)
{
    return weekday_names[static_cast<std::size_t>((monday_based + 1) % calendar::grid_columns)];
}

} // namespace page
