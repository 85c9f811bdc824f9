#include "window_driver.h"

#include <gtest/gtest.h>

TEST(Smoke, PressShowsHeader)
{
    testing_support::window_driver driver;
    auto outcome = driver.press(QStringLiteral("2024"), QStringLiteral("1"));
    EXPECT_FALSE(outcome.error_box_shown);
    ASSERT_NE(driver.label("zodiac_label"), nullptr);
    EXPECT_EQ(driver.label("zodiac_label")->text(), QStringLiteral("2024年 : 甲辰 (きのえたつ)"));
    outcome = driver.press(QStringLiteral("-4713"), QStringLiteral("1"));
    EXPECT_TRUE(outcome.error_box_shown);
    outcome = driver.press(QStringLiteral("x"), QStringLiteral("1"));
    EXPECT_FALSE(outcome.error_box_shown);
    EXPECT_NE(outcome.standard_error.find("\"x\""), std::string::npos) << outcome.standard_error;
}
