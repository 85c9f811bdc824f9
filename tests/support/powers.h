#pragma once
// Years far past 64 bits, built with GMP arithmetic rather than parsed.

#include "calendar/integer.h"

#include <string>

namespace testing_support {

inline calendar::integer power(unsigned long base, unsigned long exponent)
{
    calendar::integer result;
    mpz_ui_pow_ui(result.get_mpz_t(), base, exponent);
    return result;
}

// A number for a test's message: whole up to 24 digits, else its first
// eight and its digit count, so that a 32,767-digit year cannot drown it.
inline std::string number_label(const calendar::integer& number)
{
    std::string text = number.get_str();
    if (text.size() > 24)
        text = text.substr(0, 8) + "...(" + std::to_string(text.size()) + " digits)";
    return text;
}

} // namespace testing_support
