#pragma once
// The overlay: one root over the whole window while a page shows, rebuilt
// only when its page key changes.

#include <cstdint>
#include <optional>
#include <string>

#include "client/input/input.hpp"
#include "client/texts.hpp"

namespace kestrova::engine {
class World;
class Commands;
}  // namespace kestrova::engine

namespace kestrova::client::tutorial {

struct Tutorial;

// The page key: the topic, the page, the language, the device, the
// interface size, the touch layout and the number of pages; none without a
// page to show.
std::optional<std::string> page_key(const Tutorial& tutorial, Lang lang, input::InputKind device,
                                    std::uint32_t width, std::uint32_t height, bool touch);

void sync_tutorial_overlay(engine::World& world, engine::Commands& commands);

}  // namespace kestrova::client::tutorial
