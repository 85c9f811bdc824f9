#pragma once
// Turning the text of an input field into a whole number.

#include "calendar/integer.h"

#include <QString>

#include <string>
#include <string_view>

namespace page {

// The whole text, less Unicode White_Space at both ends, must be an optional
// ASCII '+' or '-' and then one or more decimal digits of any script
// (general category Nd), mixed freely; one underscore may stand between two
// digits. Returns the number; throws value_error otherwise, saying "empty"
// for an empty text and naming any other text in its quoted form.
calendar::integer convert_field(const QString& text);

// The same for the field called `field_name` ("year"): its failure reads
// "year field: empty" or "year field: not a whole number: ...", so a report
// says which field it was.
calendar::integer convert_field(const QString& text, std::string_view field_name);

// The text in double quotes on one line, as UTF-8, with every character that
// could break the line, drive the terminal or reorder the text (controls,
// separators, format and bidi characters, lone surrogates, and every space
// but U+0020) written as an escape, so no input can forge a report line.
// The escapes can be undone exactly: two texts never give the same report.
std::string quoted_for_report(const QString& text);

} // namespace page
