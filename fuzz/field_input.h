#pragma once
// What the fuzzers share: libFuzzer's bytes read as the text of an input
// field, and the way a broken invariant is reported.

#include "page/field_conversion.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzing {

// QLineEdit's default maxLength: the most a field can hold, in UTF-16 units.
inline constexpr qsizetype field_capacity = 32767;

// Bytes that open with FF FE (the UTF-16LE byte order mark, never valid
// UTF-8) are read as raw UTF-16LE units, so lone surrogates get through as
// a field can hold them; any other bytes are read as UTF-8.
inline QString decode(const std::uint8_t* data, std::size_t size)
{
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        QString text;
        text.reserve(static_cast<qsizetype>((size - 2) / 2));
        for (std::size_t i = 2; i + 1 < size; i += 2)
            text.append(QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8))));
        return text;
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The text as the field keeps it: cut after its capacity, which can leave
// the high half of a surrogate pair at the end, as typing past it does.
inline QString as_field(const QString& text) { return text.left(field_capacity); }

// A broken invariant: says which, on what text, and aborts so that libFuzzer
// keeps the input as a crash.
inline void require(bool holds, const char* invariant, const QString& text)
{
    if (holds)
        return;
    std::fprintf(stderr, "invariant broken: %s\ntext: %s\n", invariant,
                 page::quoted_for_report(text).c_str());
    std::abort();
}

} // namespace fuzzing
