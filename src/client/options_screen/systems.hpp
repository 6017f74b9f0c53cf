#pragma once
// The options pages' one system, configured, for plugin() to place and for
// benchmarks to run alone; private to the module.

#include "engine/app/schedule.hpp"

namespace kestrova::client::options_screen {

// options_screen.cpp: the preview's animation, after the page is built.
engine::SystemConfigs preview_systems();

}  // namespace kestrova::client::options_screen
