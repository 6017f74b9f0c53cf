/*
 * Fails to link or run if the protocol library is miswired.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/protocol.hpp"

TEST(Wiring, LibraryLinks) { EXPECT_EQ(std::string(kestrova::protocol::library_name()), "kestrova_protocol"); }
