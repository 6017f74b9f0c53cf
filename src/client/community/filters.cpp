// The filter rows of the level browser: each changes the filters, keeps
// them in the settings (unless another screen set them for its own visit)
// and asks for the first page again.

#include <algorithm>
#include <array>
#include <string_view>

#include "client/community/community.hpp"
#include "client/community/internal.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/world.hpp"
#include "protocol/pass.hpp"

namespace kestrova::client::community {
namespace {

// The position in each of these lists is the number an action carries in n, so reordering a list
// or inserting in its middle changes what an existing number selects.
constexpr std::array<std::string_view, 6> kOrderKeys{"em_alta", "mais_jogados", "mais_bem_avaliados",
                                                     "novos",   "destaques",    "dos_amigos"};
constexpr std::array<std::string_view, 3> kPeriodKeys{"semana", "mes", "sempre"};
constexpr std::array<std::string_view, 3> kKindKeys{"arena", "desafio", "br"};
constexpr std::array<std::string_view, 6> kModeKeys{"classic", "deathmatch", "gold", "paint", "campaign", "br"};
constexpr std::array<std::string_view, 8> kTrickKeys{"paiol",  "cristal", "britagem", "escorada",
                                                     "ramal",  "gaiolas", "termal",   "alagada"};

// An index past the end gives the last key instead of reading outside the array: with the six
// order keys, 9 becomes 5 and gives "dos_amigos". N must not be zero, or N - 1 would wrap round.
template <std::size_t N>
std::string capped(const std::array<std::string_view, N>& keys, std::uint64_t index) {
    return std::string(keys[std::min<std::uint64_t>(index, N - 1)]);
}

// Choosing the value already in force clears it, and another value replaces it: 3 then 3 leaves
// nothing, 3 then 4 leaves 4. An empty field equals no value, so the first choice sets it.
template <class T>
void flip_value(std::optional<T>& field, T value) {
    if (field == value)
        field.reset();
    else
        field = value;
}

// The old cards go at once, so the list shows that a new one is coming.
void filter_tail(engine::World& world) {
    LevelBrowser& b = level_browser_mut(world);
    b.cards.clear();
    b.selected = 0;
    b.page = b.pages = 0;
    b.total = 0;
    // Filters put in place for one visit stay out of the settings, so the player's saved ones
    // survive it.
    if (!b.temporary_filters) {
        const settings::MapsView kept = b.filters;
        world.resource_mut<settings::Settings>()->maps_view = kept;
    }
    // Asked last, when the browser already holds the new filters and an emptied page.
    request_level_page(world);
}

// A number past the last kind means any kind; it clears the kind and the slots but leaves tags,
// mode and tricks alone.
void set_kind(settings::MapsView& f, std::uint64_t n) {
    f.slots.reset();
    if (n >= kKindKeys.size()) {
        f.kind.reset();
        return;
    }
    const std::string kind(kKindKeys[n]);
    f.kind = kind;
    // Tags that do not fit the new kind go, so the filters never pair the kind with a tag it
    // cannot carry.
    std::erase_if(f.tags, [&](const std::string& tag) { return !protocol::level_tag_fits(tag, kind); });
    // Mode, tricks and symmetry are kept only for arenas; n = 1 gives "desafio" and clears all
    // three.
    if (kind != "arena") {
        f.mode.reset();
        f.tricks.clear();
        f.symmetric = false;
    }
}

}  // namespace

void toggle_key(std::vector<std::string>& list, std::string_view key) {
    const auto it = std::find(list.begin(), list.end(), key);
    if (it != list.end())
        list.erase(it);
    else
        list.emplace_back(key);
}

bool run_filter_action(engine::World& world, const CommunityAction& action) {
    const Code code = static_cast<Code>(action.code);
    if (code == Code::ToggleFilters) {
        LevelBrowser& b = level_browser_mut(world);
        b.filters_open = !b.filters_open;
        refresh_explore_state(world);
        return true;
    }
    // The numeric order of the codes matters here: a filter code numbered above ClearFilters would
    // be turned away before the switch.
    if (action.code > static_cast<std::uint8_t>(Code::ClearFilters)) return false;
    const std::uint64_t n = action.n;
    LevelBrowser& b = level_browser_mut(world);
    settings::MapsView& f = b.filters;
    switch (code) {
        // Order and period cannot be empty, so a number too large picks the last key, while for
        // kind and mode it clears the field.
        case Code::SetOrder: f.order = capped(kOrderKeys, n); break;
        case Code::SetPeriod: f.period = capped(kPeriodKeys, n); break;
        case Code::SetKind: set_kind(f, n); break;
        case Code::SetMode:
            if (n < kModeKeys.size())
                f.mode = std::string(kModeKeys[n]);
            else
                f.mode.reset();
            break;
        case Code::ToggleDifficulty: {
            const std::int32_t d = action.a;
            const auto it = std::find(f.difficulty.begin(), f.difficulty.end(), d);
            if (it != f.difficulty.end())
                f.difficulty.erase(it);
            else
                f.difficulty.push_back(d);
            break;
        }
        // The index stops at 13, so the tag list must hold at least 14 entries.
        case Code::ToggleTag: toggle_key(f.tags, protocol::kLevelTags[std::min<std::uint64_t>(n, 13)]); break;
        case Code::ToggleTrick: toggle_key(f.tricks, capped(kTrickKeys, n)); break;
        case Code::ToggleSymmetric: f.symmetric = !f.symmetric; break;
        case Code::SetSlots: flip_value(f.slots, std::int32_t{action.a}); break;
        case Code::SetStars: flip_value(f.stars, std::int32_t{action.a}); break;
        case Code::ToggleUnplayed: f.unplayed = !f.unplayed; break;
        case Code::ClearFilters: {
            // Order and period are copied out of the filters in force before those are overwritten
            // by the defaults.
            settings::MapsView fresh = settings::maps_view_default();
            fresh.order = f.order;
            fresh.period = f.period;
            f = std::move(fresh);
            break;
        }
        // Leaves before the tail, so an unhandled code neither empties the list nor asks for a
        // page.
        default: return false;
    }
    filter_tail(world);
    return true;
}

}  // namespace kestrova::client::community
