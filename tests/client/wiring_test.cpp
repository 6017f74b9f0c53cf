/*
 * Checks that the client library links and reports its expected name.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/client.hpp"

TEST(Wiring, LibraryLinks) { EXPECT_EQ(std::string(kestrova::client::library_name()), "kestrova_client"); }
