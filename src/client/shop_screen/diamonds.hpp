#pragma once
// The Diamonds tab: the exchange card (diamonds into coins, stepped with the
// arrows, asked twice) and the rewarded-ad card, arranged as one scrolling
// column on a narrow screen and a centred panel otherwise, with the note
// under them. The cards keep nothing: every look comes from the shop state
// and the ad offer, and every press runs the card's shop row.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/shop_screen/context.hpp"
#include "client/shop_screen/layout.hpp"
#include "client/sprites/sprite_table.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::protocol {
struct ShopView;
}

namespace kestrova::client::shop_screen {

struct ExchangeCardLook {
    std::uint32_t amount = 10;  // diamonds the button exchanges
    std::uint32_t coins = 100;
    bool can_exchange = false;  // the view is loaded with 10 diamonds or more
    bool armed = false;         // the next press sends this very amount
    bool selected = false;
    friend bool operator==(const ExchangeCardLook&, const ExchangeCardLook&) = default;
};

struct AdCardLook {
    std::uint32_t reward = 50;  // coins one view pays
    std::uint8_t left = 0;      // views left today
    bool available = false;     // ready to play now
    bool selected = false;
    std::string button;
    friend bool operator==(const AdCardLook&, const AdCardLook&) = default;
};

// The first row of `kind` among the tab's rows.
std::optional<std::size_t> first_row_of(const std::vector<shop::ShopRow>& rows, shop::ShopRowKind kind);
// No dialog takes the focus and the cursor is on a row of `kind`.
bool card_selected(const ShopPanelContext& c, shop::ShopRowKind kind);

ExchangeCardLook exchange_card_look(const ShopPanelContext& c);
AdCardLook ad_card_look(const ShopPanelContext& c);

// The card's text column and its action row sit side by side from 280 up.
bool card_side_by_side(float width);
float card_text_width(bool exchange, float width);

sprites::SpriteId exchange_button_face(const ExchangeCardLook& look);
sprites::SpriteId ad_button_face(const AdCardLook& look);
// The question while armed, "Trocar" otherwise, nothing while no view is
// loaded.
std::string exchange_button_label(const ExchangeCardLook& look, bool view_loaded, Lang lang);
std::string ad_card_text(const AdCardLook& look, Lang lang);

struct DiamondsNote {
    std::string text;
    Rgba colour{};
};
// Under 10 diamonds of a loaded view, how many an exchange needs.
std::vector<DiamondsNote> diamonds_notes(const std::optional<protocol::ShopView>& view, Lang lang);

// The card widths of the wide panel: both halves with the ad row, else the
// exchange card alone (ad 0).
struct DiamondsCardWidths {
    float exchange = 0;
    float ad = 0;
};
DiamondsCardWidths diamonds_card_widths(const ShopLayout& layout, bool ad_row);

// The cards' button: as wide as its label, no observer of its own.
engine::EntityCommands spawn_shop_button(engine::ChildSpawner& parent, const assets::GameAssets& assets, bool tall,
                                         sprites::SpriteId face, std::string label, bool enabled, bool touch);
void build_exchange_card(engine::ChildSpawner& parent, const ShopPanelContext& c, float width);
void build_rewarded_ad_card(engine::ChildSpawner& parent, const ShopPanelContext& c, float width);
void build_diamonds_body(engine::ChildSpawner& root, const ShopPanelContext& c);

}  // namespace kestrova::client::shop_screen
