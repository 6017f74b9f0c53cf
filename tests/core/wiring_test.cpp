/*
 * Checks that the core library links and returns its name.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/core.hpp"

TEST(Wiring, LibraryLinks) { EXPECT_EQ(std::string(kestrova::core::library_name()), "kestrova_core"); }
