#pragma once
// GoogleTest prints a match event by its readable text. Its own printer of
// a variant would visit all 115 kinds in every test file that compares
// events; this one is built once, in event_printer.cpp. Include it before
// the first comparison of events in a file.

#include <gtest/gtest.h>

#include <iosfwd>

#include "core/game/events.hpp"

namespace testing::internal {

template <>
class UniversalPrinter<kestrova::core::GameEvent> {
  public:
    static void Print(const kestrova::core::GameEvent& event, std::ostream* os);
};

}  // namespace testing::internal
