#pragma once

#include "calendar/integer.h"

#include <QString>

namespace page {

// A whole number as every text of the page writes it: ASCII digits, a
// leading '-' when negative, no plus sign, no leading zeros, no grouping.
inline QString decimal(const calendar::integer& value)
{
    return QString::fromLatin1(value.get_str(10));
}

} // namespace page
