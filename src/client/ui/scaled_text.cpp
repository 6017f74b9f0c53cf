/*
 * Spawns strongly shadowed text whose size is settled by the touch layout at the moment of the
 * call.
 */
#include "client/ui/scaled_text.hpp"

#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"

namespace kestrova::client::ui {

float scaled_text_size(float size, bool touch) { return touch ? large_text(size) : size; }

engine::EntityCommands spawn_scaled_text(engine::ChildSpawner& parent, std::string text, float size,
                                         engine::render::Color colour) {
    // spawn_text uses the size as given, so the touch rule is applied here, once.
    return spawn_text(parent, std::move(text), {scaled_text_size(size, touch_layout()), colour, Shadow::Strong});
}

}  // namespace kestrova::client::ui
