/*
 * Checks that the shared display helper yields an X display that answers, publishes its name
 * through DISPLAY, and returns the same object when called a second time.
 */
#include "support/display.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(Display, TestsGetAWorkingXDisplay) {
    const auto& display = kestrova::testing::ensure_x_display();
    ASSERT_TRUE(display.ok) << display.error;
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    EXPECT_EQ(std::string(std::getenv("DISPLAY")), display.name);
    EXPECT_TRUE(kestrova::testing::display_answers(display.name.c_str()));
    EXPECT_FALSE(kestrova::testing::display_answers(":4999"));
    EXPECT_EQ(&kestrova::testing::ensure_x_display(), &display) << "found or started once";
}
