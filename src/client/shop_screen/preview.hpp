#pragma once
// The small picture of a shop row: which picture a row shows (the usual look
// of a kind, or a catalogue item) and its nodes, animated where the cosmetic
// moves. Pure builders of their arguments and the catalogue.

#include <cstdint>
#include <optional>
#include <string>

#include "client/shop/rows.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/ui/node.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::shop_screen {

// Its own order, not the slots'.
enum class PreviewKind : std::uint8_t { Skin, Dynamite, Frame, Emote, Celebration, Tombstone };

inline constexpr std::uint8_t kUsualRarity = 255;

struct ShopRowLook {
    std::optional<PreviewKind> kind;  // none: the row has no look
    // Skin, Dynamite, Emote: the sprite; Frame, Celebration, Tombstone: 1 for
    // a catalogue item, 0 for the usual.
    std::uint16_t art = 0;
    // Skin, Dynamite, Emote, Celebration: the catalogue index; Frame,
    // Tombstone: the item's sprite.
    std::int64_t detail = 0;
    std::uint8_t rarity = kUsualRarity;
    std::string name;
    friend bool operator==(const ShopRowLook&, const ShopRowLook&) = default;
};

ShopRowLook shop_row_look(Lang lang, const shop::ShopRow& row);

// The picture of `look` at `scale` under `parent`; the picture nodes take
// every layout value of `node` but their size. A selected figure plays its
// quicker frames.
void spawn_cosmetic_preview(const ShopRowLook& look, engine::ChildSpawner& parent, const assets::GameAssets& assets,
                            bool selected, float scale, const engine::ui::Node& node);

// Asks ahead for every outfit card's frames (sprites::ask_ahead), so that
// the Shop does not open on empty cards while their pages decode.
void ask_ahead_for_outfit_cards();

// The box of a celebration: 32 px per whole step of scale above 1, at least 32.
float celebration_side(float scale);

}  // namespace kestrova::client::shop_screen
