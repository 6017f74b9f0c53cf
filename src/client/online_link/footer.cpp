/*
 * Draws at most one caption at the foot of a page, choosing between the connection's status and
 * the page's fallback by the status's tone.
 */
#include "client/online_link/footer.hpp"

#include "client/menu/draw.hpp"
#include "client/ui/captions.hpp"
#include "client/ui/style.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::lobby {

using engine::render::srgb;

void spawn_page_footer(engine::ChildSpawner& parent, const menu::PageBuild& b, float x, float width,
                       std::optional<std::string> fallback) {
    // The caption's bottom edge lies 11 under `a`: 4 (touch) or 21 above the page's foot.
    const ui::CaptionPlace place{x, width, b.height - (b.touch ? 4.0f : 21.0f) - 11, b.height};
    const auto& status = b.status;
    // Tone 2 is the weakest: it shows only when the page has no fallback. With neither a status
    // nor a fallback, nothing is drawn.
    if (!status || (status->tone == 2 && fallback)) {
        if (fallback) ui::spawn_fitted_title(parent, place, std::move(*fallback), ui::colors::kMuted);
        return;
    }
    if (status->tone == 1) {
        // The panel needs the assets; without them this tone draws nothing.
        if (b.assets) ui::spawn_framed_panel(parent, *b.assets, place, status->text, srgb(1.0f, 0.55f, 0.5f));
        return;
    }
    ui::spawn_fitted_title(parent, place, status->text, status->tone == 0 ? srgb(0.7f, 0.85f, 1.0f) : ui::colors::kMuted);
}

}  // namespace kestrova::client::lobby
