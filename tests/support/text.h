#pragma once
// Writing the texts a test types or expects.

#include <QString>

#include <initializer_list>
#include <string>
#include <string_view>

namespace testing_support {

// A QString from UTF-8 source text.
inline QString u(const char* utf8) { return QString::fromUtf8(utf8); }

inline QString u(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The text as UTF-8, for comparing with string literals.
inline std::string str(const QString& text) { return text.toStdString(); }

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

// A number too long to read as every tooltip and description shows it:
// its first and last ten digits and how many digits it has.
inline QString shortened_number(const QString& digits)
{
    return digits.left(10) + u("…") + digits.right(10) + u(" (") + QString::number(digits.size())
        + u("桁)");
}

} // namespace testing_support
