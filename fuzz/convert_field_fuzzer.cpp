// Fuzzes the field conversion rule and the quoted form of a rejected text.
//
// Invariants:
// - convert_field accepts exactly the texts a plain restatement of the rule
//   accepts, with the same value, and throws nothing but value_error;
// - an accepted value printed back in decimal converts to itself;
// - a rejection says the text is empty, or names it in its quoted form;
// - the quoted form is valid UTF-8 on one line, holds no control, format
//   (bidi, zero-width), separator, surrogate, private-use or unassigned
//   character (the space aside), escapes nothing else, and reads back to
//   exactly the text, lone surrogates included. Which characters those are
//   comes from a table generated from Python's Unicode database.

#include "escaped_characters.h"
#include "field_input.h"

#include "calendar/integer.h"
#include "page/field_conversion.h"
#include "page/value_error.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using calendar::integer;
using fuzzing::require;

// Unicode's White_Space property, from PropList.txt.
bool is_white_space(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

bool is_digit(char32_t c) { return QChar::category(c) == QChar::Number_DecimalDigit; }

// The rule restated: after trimming, an optional sign, then groups of digits
// joined by single underscores.
std::optional<integer> reference_value(const QString& text)
{
    // toUcs4 turns a lone surrogate into U+FFFD, which is rejected alike.
    const QList<uint> points = text.toUcs4();
    qsizetype begin = 0;
    qsizetype end = points.size();
    while (begin < end && is_white_space(points[begin]))
        ++begin;
    while (end > begin && is_white_space(points[end - 1]))
        --end;
    const bool negative = begin < end && points[begin] == U'-';
    if (begin < end && (points[begin] == U'-' || points[begin] == U'+'))
        ++begin;

    std::string digits;
    bool group_open = false; // the current group has a digit
    for (qsizetype i = begin; i < end; ++i) {
        const char32_t c = points[i];
        if (c == U'_') {
            if (!group_open)
                return std::nullopt;
            group_open = false;
        } else if (is_digit(c)) {
            digits += static_cast<char>('0' + QChar::digitValue(c));
            group_open = true;
        } else {
            return std::nullopt;
        }
    }
    if (!group_open) // empty, or ends in an underscore
        return std::nullopt;
    const integer value(digits, 10);
    return negative ? integer(-value) : value;
}

// Code points of strictly valid UTF-8, or nothing.
std::optional<std::vector<char32_t>> decode_utf8(const std::string& bytes)
{
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            length = 1, c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, c = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, c = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, c = lead & 0x07, least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + static_cast<std::size_t>(length) > bytes.size())
            return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        points.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// Whether c must be escaped in the quoted form: by the table generated from
// Python's Unicode database (escaped_characters.h), not by the program's
// own list, so that a wrong entry there is caught here.
bool must_escape(char32_t c)
{
    const auto after = std::upper_bound(
        std::begin(fuzzing::escaped_characters), std::end(fuzzing::escaped_characters), c,
        [](char32_t point, const fuzzing::code_point_range& range) { return point < range.first; });
    return after != std::begin(fuzzing::escaped_characters) && c <= std::prev(after)->last;
}

void append_point(QString& text, char32_t c)
{
    if (c >= 0x10000)
        text.append(QString::fromUcs4(&c, 1));
    else
        text.append(QChar(static_cast<char16_t>(c)));
}

// Escapes are written in upper-case hexadecimal.
int hex_value(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A') + 10;
    return -1;
}

// Reads the quoted form back; nothing when it is not well formed. The code
// points written as \u{...} are added to `escaped`.
std::optional<QString> unquote(const std::vector<char32_t>& quoted, std::vector<char32_t>& escaped)
{
    if (quoted.size() < 2 || quoted.front() != U'"' || quoted.back() != U'"')
        return std::nullopt;
    QString text;
    const std::size_t end = quoted.size() - 1;
    for (std::size_t i = 1; i < end; ++i) {
        const char32_t c = quoted[i];
        if (c == U'"')
            return std::nullopt;
        if (c != U'\\') {
            append_point(text, c);
            continue;
        }
        if (++i >= end)
            return std::nullopt;
        switch (quoted[i]) {
        case U'"':
        case U'\\':
            append_point(text, quoted[i]);
            continue;
        case U't':
            text.append(u'\t');
            continue;
        case U'n':
            text.append(u'\n');
            continue;
        case U'r':
            text.append(u'\r');
            continue;
        case U'u':
            break;
        default:
            return std::nullopt;
        }
        if (++i >= end || quoted[i] != U'{')
            return std::nullopt;
        char32_t value = 0;
        int hex_digits = 0;
        for (++i; i < end && quoted[i] != U'}'; ++i, ++hex_digits) {
            const int nibble = hex_value(quoted[i]);
            if (nibble < 0 || hex_digits == 6)
                return std::nullopt;
            value = value * 16 + static_cast<char32_t>(nibble);
        }
        if (i >= end || hex_digits < 4 || value > 0x10FFFF)
            return std::nullopt;
        append_point(text, value);
        escaped.push_back(value);
    }
    return text;
}

void check_quoted(const QString& text, const std::string& quoted)
{
    for (const char byte : quoted)
        require(static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F,
                "quoted form holds a control byte", text);
    const std::optional<std::vector<char32_t>> points = decode_utf8(quoted);
    require(points.has_value(), "quoted form is not valid UTF-8", text);
    for (const char32_t c : *points)
        require(!must_escape(c), "quoted form holds a control, format or separator character",
                text);
    std::vector<char32_t> escaped;
    const std::optional<QString> back = unquote(*points, escaped);
    require(back.has_value(), "quoted form is not well formed", text);
    require(*back == text, "quoted form does not read back to the text", text);
    // Escaping more than needed would hide what the user typed.
    for (const char32_t c : escaped)
        require(must_escape(c), "quoted form escapes a character that may stand as itself", text);
}

void check_conversion(const QString& text, const std::string& quoted)
{
    const std::optional<integer> expected = reference_value(text);
    try {
        const integer value = page::convert_field(text);
        require(expected.has_value(), "accepted a text that is not a whole number", text);
        require(value == *expected, "accepted with the wrong value", text);
        const QString decimal = QString::fromLatin1(value.get_str(10));
        require(page::convert_field(decimal) == value, "decimal form converts to another value",
                text);
    } catch (const page::value_error& error) {
        require(!expected.has_value(), "rejected a whole number", text);
        if (text.isEmpty())
            require(error.what() == std::string("empty"), "an empty text is not called empty",
                    text);
        else
            require(error.what() == "not a whole number: " + quoted,
                    "rejection does not name the text in its quoted form", text);
    }
}

} // namespace

// Qt classifies the typed text (digits) and the program escapes by Qt's
// tables; the oracle's table must describe the same Unicode version.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (QChar::currentUnicodeVersion() != fuzzing::escaped_characters_unicode_version) {
        std::fprintf(stderr,
                     "escaped_characters.h is for Unicode version %d, Qt has %d; "
                     "the oracle would disagree on newly assigned characters\n",
                     static_cast<int>(fuzzing::escaped_characters_unicode_version),
                     static_cast<int>(QChar::currentUnicodeVersion()));
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzzing::as_field(fuzzing::decode(data, size));
    const std::string quoted = page::quoted_for_report(text);
    check_quoted(text, quoted);
    check_conversion(text, quoted);
    return 0;
}
