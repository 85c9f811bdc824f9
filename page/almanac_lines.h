#pragma once
// A day's almanac notes as lines of its details, for 1873-01-01 to
// 2100-12-31 and none outside:
//   旧暦: 2033年閏11月1日 (大安)
//   立春 17:27
//   月齢: 24.6 (下弦 08:18)
//   雑節: 節分
//   選日: 天赦日、一粒万倍日
// The solar term, 雑節 and 選日 lines only on days that have one, and the
// Moon's phase only on the day of a principal phase.

#include "calendar/integer.h"

#include <QStringList>

namespace page {

QStringList almanac_lines(const calendar::integer& julian_day);

} // namespace page
