// Each quantity against the worked example of the chapter it comes from.

#include "almanac/astronomy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

// Meeus, Astronomical Algorithms, example 22.a: 1987 April 10, 0h TD.
TEST(Astronomy, NutationInLongitudeOfExample22a)
{
    EXPECT_NEAR(almanac::nutation_in_longitude(2446895.5), -3.788, 0.001);
}

// Example 25.b: the Sun on 1992 October 13.0 TD by VSOP87.
TEST(Astronomy, EarthPositionOfExample25b)
{
    const almanac::heliocentric_position earth = almanac::earth_position(2448908.5);
    EXPECT_NEAR(earth.longitude, -43.63484796, 1e-8);
    EXPECT_NEAR(earth.latitude, -0.00000312, 1e-8);
    EXPECT_NEAR(earth.radius, 0.99760775, 1e-8);
}

// Example 25.b ends at lambda = 199 deg 54' 21.818" with the aberration as
// -20.4898" / R; the higher-accuracy aberration differs from that by
// hundredths of an arcsecond, and so does our result.
TEST(Astronomy, SunApparentLongitudeOfExample25b)
{
    EXPECT_NEAR(almanac::sun_apparent_longitude(2448908.5), 199 + 54.0 / 60 + 21.818 / 3600,
                0.05 / 3600);
    EXPECT_NEAR(almanac::sun_aberration(2448908.5, 0.99760775), -20.4898 / 0.99760775, 0.05);
}

// Example 49.a: the new moon of 1977 February, k = -283.
TEST(Astronomy, NewMoonOfExample49a)
{
    EXPECT_NEAR(almanac::new_moon(-283), 2443192.65118, 0.00001);
    EXPECT_EQ(almanac::new_moon_number_near(2443192.0), -283);
}

// The polynomials at the epochs the NASA page gives them, and their range.
TEST(Astronomy, DeltaTAtTabulatedEpochs)
{
    struct epoch {
        double jd;
        double seconds;
    };
    const epoch epochs[] = {
        {2415020.5, -2.79}, // 1900.0
        {2433282.5, 29.07}, // 1950.0
        {2442413.5, 45.45}, // 1975.0
        {2451544.5, 63.86}, // 2000.0
    };
    for (const epoch& e : epochs)
        EXPECT_NEAR(almanac::delta_t(e.jd), e.seconds, 0.01) << e.jd;
    EXPECT_THROW(almanac::delta_t(2400000.5), std::domain_error); // 1858
    EXPECT_THROW(almanac::delta_t(2506700.5), std::domain_error); // 2151
}

TEST(Astronomy, FindRootKeepsToItsToleranceAndNeedsABracket)
{
    const auto f = [](double x) {
        return std::cos(x) - x;
    }; // root 0.7390851332
    EXPECT_NEAR(almanac::find_root(f, 0, 1, 1e-9), 0.7390851332, 1e-9);
    EXPECT_NEAR(almanac::find_root(f, 0, 1, 0.01), 0.7390851332, 0.01);
    EXPECT_THROW(almanac::find_root(f, 1, 2, 1e-9), std::invalid_argument);
}

// The JST day turns at 15:00 UT: an instant just either side of it.
TEST(Astronomy, JstDayTurnsAtFifteenHoursUniversalTime)
{
    const double turn_ut = 2460000.5 + 15.0 / 24; // 2023-02-25 15:00 UT
    const double turn_tt = turn_ut + almanac::delta_t(turn_ut) / 86400;
    EXPECT_EQ(std::floor(almanac::jst_days(turn_tt - 1.0 / 86400)), 2460001);
    EXPECT_EQ(std::floor(almanac::jst_days(turn_tt + 1.0 / 86400)), 2460002);
}

} // namespace
