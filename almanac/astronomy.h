#pragma once
// The Sun and the Moon to the accuracy a calendar needs: the instant the
// Sun's apparent longitude reaches a given value, and the instants of new
// moon, to within seconds over 1860-2150. Instants are Julian Ephemeris
// Days (JDE, Terrestrial Time) unless a name says UT.

#include <functional>

namespace almanac {

inline constexpr double j2000 = 2451545.0; // 2000 January 1.5 TT

// Delta T = TT - UT in seconds at the Julian Day jd, for 1860-2150;
// std::domain_error outside.
double delta_t(double jd);

// The Earth's heliocentric ecliptic position referred to the mean equinox of
// the date, in VSOP87's own frame: longitude and latitude in radians
// (longitude not reduced), radius vector in AU.
struct heliocentric_position {
    double longitude;
    double latitude;
    double radius;
};
heliocentric_position earth_position(double jde);

// The nutation in longitude, Delta psi, in arcseconds.
double nutation_in_longitude(double jde);

// The aberration of the Sun's longitude in arcseconds (negative), for the
// Earth-Sun distance radius in AU.
double sun_aberration(double jde, double radius);

// The Sun's apparent geocentric longitude in degrees, in [0, 360).
double sun_apparent_longitude(double jde);

// The JDE of true new moon number k, k = 0 the one of 2000 January 6.
double new_moon(int k);

// The number k of the first new moon at or after jde, give or take one:
// the caller steps from it.
int new_moon_number_near(double jde);

// A root of f between low and high, where f(low) and f(high) differ in
// sign, by bisection until the bracket is narrower than tolerance.
double find_root(const std::function<double(double)>& f, double low, double high, double tolerance);

// The JDE, nearest to near (within some 150 days), at which the Sun's
// apparent longitude is longitude degrees.
double sun_longitude_instant(double longitude, double near);

// The instant jde as a count of days in Japan Standard Time (UTC+9): its
// floor is the Julian Day Number of the JST day that holds the instant, its
// fraction the time since that day's midnight.
double jst_days(double jde);

} // namespace almanac
