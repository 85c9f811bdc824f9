#pragma once

#include <QString>

#include <initializer_list>

namespace testing_support {

// Builds a QString from code points, so that tests can write every character
// by its number; values D800..DFFF stand alone as lone surrogates.
inline QString text_of(std::initializer_list<char32_t> points)
{
    QString text;
    for (const char32_t c : points) {
        if (c > 0xFFFF)
            text += QString::fromUcs4(&c, 1);
        else
            text += QChar(static_cast<char16_t>(c));
    }
    return text;
}

} // namespace testing_support
