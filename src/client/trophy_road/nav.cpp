// Where the arrows go on the trophy road, and how the road follows the
// selection.

#include <algorithm>
#include <cmath>
#include <optional>

#include "client/comp/rewards.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/trophy_road/panel.hpp"
#include "client/trophy_road/trophy_road.hpp"
#include "client/ui/sizes.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::trophy_road {
namespace {

using menu::EntryKind;
using menu::NavMove;
using menu::NavOutcome;

NavOutcome select(std::size_t i) { return {NavOutcome::Kind::Select, i, 0}; }

}  // namespace

// The content width is rounded down to a whole pixel and capped at 560: a width of 360 gives 350,
// and 640 gives 560.
float content_width(float width) { return std::floor(std::min(width - (width < 400 ? 10.0f : 12.0f), 560.0f)); }

// Returns the offset that brings the selected milestone into view with a margin, or the given
// offset when the selection is no milestone, as with the crates button in the header. The pitches
// and paddings repeat those of narrow_road and wide_road and must change together with them.
float scroll_to_selected(float width, float height, bool touch, const std::vector<menu::MenuEntry>& entries,
                         std::size_t selected, float offset) {
    if (selected >= entries.size() || entries[selected].kind != EntryKind::Milestone) return offset;
    const auto n = static_cast<float>(entries[selected].number);
    float change = 0;
    if (width < 400) {
        const float top = n * 62 + 4 - offset, bottom = top + 62;
        // The page height less the header (46) and the gap under it (5). At height 300 without
        // touch the view is 195; milestone 5 at offset 0 ends at 376, past 183, so the offset
        // becomes 193.
        const float view = std::max((touch ? height - 4 : height - 23) - 31 - 46 - 5, 60.0f);
        // A view too short for the row and both margins aligns to the row's top instead of
        // choosing between two edges it can't both satisfy.
        if (top < 12 || bottom - top + 24 >= view)
            change = top - 12;
        else if (bottom > view - 12)
            change = bottom - (view - 12);
    } else {
        // Takes off the two arrows (36), the gaps beside them (8) and the strip's side padding
        // (8).
        const float view = std::max(content_width(width) - 36 - 8 - 8, 104.0f);
        const float top = n * 104 + 4 - offset, bottom = top + 104;
        if (top < 24 || bottom - top + 48 >= view)
            change = top - 24;
        else if (bottom > view - 24)
            change = bottom - (view - 24);
    }
    return std::max(offset + change, 0.0f);
}

// The narrow page is one vertical list with the crates first; the wide page is a row of milestones
// with the crates above it. A move with nowhere to go returns an empty outcome.
NavOutcome trophy_road_rule(const menu::NavContext& c, NavMove move) {
    const auto& entries = *c.entries;
    if (move == NavMove::Confirm) return {NavOutcome::Kind::Confirm, 0, 0};
    std::vector<std::size_t> milestones;
    std::optional<std::size_t> crates;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].kind == EntryKind::Milestone) milestones.push_back(i);
        if (entries[i].kind == EntryKind::Crates) crates = i;
    }
    const auto at = std::ranges::find(milestones, c.selected);
    const bool on_crates = crates && c.selected == *crates;
    if (c.width < 400) {
        std::vector<std::size_t> all;
        if (crates) all.push_back(*crates);
        all.insert(all.end(), milestones.begin(), milestones.end());
        const auto here = std::ranges::find(all, c.selected);
        // A selection that is neither the crates nor a milestone moves to the front of the list,
        // whatever the direction.
        if (here == all.end()) return all.empty() ? NavOutcome{} : select(all.front());
        const auto k = static_cast<std::size_t>(here - all.begin());
        if (move == NavMove::Up) return k > 0 ? select(all[k - 1]) : NavOutcome{};
        if (move == NavMove::Down) return k + 1 < all.size() ? select(all[k + 1]) : NavOutcome{};
        return {};
    }
    if (on_crates) {
        if (move != NavMove::Down || milestones.empty()) return {};
        // The first milestone ready to claim, else the first.
        return select(milestones.front());
    }
    if (at == milestones.end()) return milestones.empty() ? NavOutcome{} : select(milestones.front());
    const auto k = static_cast<std::size_t>(at - milestones.begin());
    switch (move) {
        case NavMove::Left:
            return k > 0 ? select(milestones[k - 1]) : NavOutcome{};
        case NavMove::Right:
            return k + 1 < milestones.size() ? select(milestones[k + 1]) : NavOutcome{};
        case NavMove::Up:
            return crates ? select(*crates) : NavOutcome{};
        default:
            return {};
    }
}

// Jumps three milestones per step and stops at the ends: from index 8 of ten, step 1 aims at 11
// and lands on 9. A selection that is no milestone counts as the first one.
std::size_t milestones_step(const std::vector<menu::MenuEntry>& entries, std::size_t selected, int step) {
    std::vector<std::size_t> milestones;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].kind == EntryKind::Milestone) milestones.push_back(i);
    if (milestones.empty()) return selected;
    const auto at = std::ranges::find(milestones, selected);
    const auto k = at == milestones.end() ? 0 : static_cast<std::ptrdiff_t>(at - milestones.begin());
    const auto last = static_cast<std::ptrdiff_t>(milestones.size()) - 1;
    return milestones[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(k + 3 * step, 0, last))];
}

// Returns an index into the road's milestones. Claimed, reached, reached, unreached gives 1 when
// signed in and 3 when signed out; with nothing left to claim or reach it is the last.
std::size_t start_milestone(const protocol::TrophyRoadView& road, bool signed_in) {
    const auto& m = road.milestones;
    if (m.empty()) return 0;
    if (signed_in)
        for (std::size_t i = 0; i < m.size(); ++i)
            if (m[i].reached && !m[i].claimed) return i;
    for (std::size_t i = 0; i < m.size(); ++i)
        if (!m[i].reached) return i;
    return m.size() - 1;
}

menu::PageStart road_start(const engine::World& world) {
    const auto* online = world.get_resource<online_menu::OnlineUi>();
    const auto& settings = world.resource<settings::Settings>();
    const protocol::TrophyRoadView road = comp::current_trophy_road(online, settings);
    // The second value is true only when the online state exists and already holds a road.
    return {start_milestone(road, settings.account_token.has_value()), online && online->road};
}

}  // namespace kestrova::client::trophy_road
