#pragma once
// Years far past 64 bits, built with GMP arithmetic rather than parsed.

#include "calendar/integer.h"

namespace testing_support {

inline calendar::integer power(unsigned long base, unsigned long exponent)
{
    calendar::integer result;
    mpz_ui_pow_ui(result.get_mpz_t(), base, exponent);
    return result;
}

} // namespace testing_support
