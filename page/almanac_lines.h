#pragma once
// A day's almanac notes as lines of its details, for 1873-01-01 to
// 2100-12-31 and none outside:
//   旧暦: 2033年閏11月1日 (大安)
//   立春 17:27
//   雑節: 節分
//   九星: 三碧木星
//   十二直: 建
//   二十八宿: 角
//   選日: 天赦日、一粒万倍日
//   吉日: 寅の日、大明日
// The solar term, 雑節, 選日 and 吉日 lines only on days that have one.

#include "calendar/integer.h"

#include <QStringList>

namespace page {

QStringList almanac_lines(const calendar::integer& julian_day);

} // namespace page
