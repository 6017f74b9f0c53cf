#include "client/account_pages/league_widgets.hpp"

#include <algorithm>

#include "client/ui/nodes.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::account_pages {

namespace eui = engine::ui;

engine::render::Color progress_track_colour() { return engine::render::srgb(0.05f, 0.04f, 0.09f); }

void spawn_progress_bar(engine::ChildSpawner& parent, float width, float height, float fraction,
                        engine::render::Color colour) {
    // A NaN fraction reads as empty rather than reaching the layout.
    const float f = fraction > 0.0f ? std::min(fraction, 1.0f) : 0.0f;
    parent.spawn(ui::fixed_node(width, height), eui::BackgroundColor{progress_track_colour()}, eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& track) {
            eui::Node fill;
            fill.width = eui::percent(f * 100.0f);
            fill.height = eui::percent(100);
            track.spawn(fill, eui::BackgroundColor{colour}, eui::Pickable::ignore());
        });
}

}  // namespace kestrova::client::account_pages
