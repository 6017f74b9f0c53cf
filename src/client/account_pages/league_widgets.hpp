#pragma once
// The small widgets of one mode's standing on the ranked pages; for now the
// plain progress bar, which the season pass's header shares.

#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::account_pages {

// The dark track behind a bar's fill.
engine::render::Color progress_track_colour();

// A `width` x `height` track holding a full-height fill of
// clamp(fraction, 0, 1) of its width in `colour`.
void spawn_progress_bar(engine::ChildSpawner& parent, float width, float height, float fraction,
                        engine::render::Color colour);

}  // namespace kestrova::client::account_pages
