#pragma once
// How a tooltip shows a number too long to read: its first and last digits
// and how many digits it has. A year may have tens of thousands of digits;
// a line of them runs off any screen and tells the reader nothing.

#include <QString>

namespace page {

// Numbers of up to this many digits are shown whole.
inline constexpr qsizetype longest_number_shown_whole = 30;
// A longer one keeps this many digits at each end.
inline constexpr qsizetype digits_kept_at_each_end = 10;

// The text with every run of more than longest_number_shown_whole ASCII
// digits shortened: "1000000000…0000002024 (40桁)". Everything else, the
// sign before a number included, stays as it is.
QString with_readable_numbers(const QString& text);

} // namespace page
