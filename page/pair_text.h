#pragma once
// A stem-branch pair as every text of the page writes it: the header line,
// a day's details and, split in two, the month's cells.

#include "calendar/sexagenary.h"

#include <QString>

namespace page {

// "甲子": the pair's two characters.
QString pair_characters(const calendar::cycle_name& stem, const calendar::cycle_name& branch);

// "(きのえね)": its reading, in parentheses.
QString pair_reading(const calendar::cycle_name& stem, const calendar::cycle_name& branch);

// "甲子 (きのえね)": both on one line.
QString pair_text(const calendar::cycle_name& stem, const calendar::cycle_name& branch);

} // namespace page
