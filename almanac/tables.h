#pragma once
// The published coefficient tables the almanac's astronomy sums, kept in
// one place: tables.cpp cites each one's source.

#include <span>

namespace almanac::tables {

// A * cos(B + C * tau), tau in Julian millennia from J2000.0 (TT).
struct vsop_term {
    double a;
    double b;
    double c;
};

// The Earth's heliocentric longitude L0..L5, latitude B0..B1 and radius
// vector R0..R4, each a span of terms; the series of power n is multiplied
// by tau^n. L and B in 1e-8 radian, R in 1e-8 AU.
extern const std::span<const vsop_term> earth_longitude[6];
extern const std::span<const vsop_term> earth_latitude[2];
extern const std::span<const vsop_term> earth_radius[5];

// One row of the nutation table: the multiples of D, M, M', F and Omega, and
// the coefficient of the sine in Delta psi, (s0 + s1 * T) in 0.0001".
struct nutation_term {
    int d;
    int m;
    int m_prime;
    int f;
    int omega;
    double s0;
    double s1;
};
extern const std::span<const nutation_term> nutation;

// One term of the daily variation of the Sun's longitude:
// a * tau^power * sin(b + c * tau), in 0.001" a day, b and c in degrees.
struct variation_term {
    double a;
    int power;
    double b;
    double c;
};
extern const std::span<const variation_term> sun_longitude_variation;

// One periodic term of a true phase of the Moon: coefficient (days) times
// E^e_power times sin(m * M + m_prime * M' + f * F + omega * Omega).
struct phase_term {
    double coefficient;
    int e_power;
    int m;
    int m_prime;
    int f;
    int omega;
};
extern const std::span<const phase_term> new_moon_periodic;
// The same for the Full Moon and for the First and Last Quarters.
extern const std::span<const phase_term> full_moon_periodic;
extern const std::span<const phase_term> quarter_periodic;

// One planetary argument A_i = a + b * k + c * T^2 (degrees), whose sine
// times coefficient (days) is added to every phase.
struct planetary_term {
    double a;
    double b;
    double c;
    double coefficient;
};
extern const std::span<const planetary_term> phase_planetary;

// An observed value of Delta T = TT - UT: seconds at a decimal year.
struct delta_t_value {
    double year;
    double seconds;
};
// Observed values, in order, up to the last year known.
extern const std::span<const delta_t_value> observed_delta_t;

} // namespace almanac::tables
