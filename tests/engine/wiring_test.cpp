/*
 * Calls into the engine library to prove it links.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"

TEST(Wiring, LibraryLinks) { EXPECT_EQ(std::string(kestrova::engine::library_name()), "kestrova_engine"); }
