/*
 * Works out how the two cards of the Diamonds tab look and spawns their nodes. build_diamonds_body
 * chooses the arrangement and the widths; each card builder finds its shop row, turns the context
 * into a small look struct, picks the button's face and label from it and hands the action row to
 * spawn_card. The look functions spawn and store nothing, so a new amount or offer shows once the
 * cards are built again. The index from first_row_of ties a card to the page: the same number
 * serves the cursor, the menu entry and the arrow buttons.
 */
#include "client/shop_screen/diamonds.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "client/assets/assets.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/texts.hpp"
#include "client/records/online_ui.hpp"
#include "client/rewarded/rewarded.hpp"
#include "client/shop/actions.hpp"
#include "client/shop/rows.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/shop_screen/widgets.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/arrow_button.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::shop_screen {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using K = shop::ShopRowKind;

namespace {

// The item and race cards in grid.cpp use 2468, 2469, 138 and 2467 as plain numbers for matching
// states, so a new face here has to be put there too if the tabs are to look alike.
constexpr sprites::SpriteId kCard = 2468;
constexpr sprites::SpriteId kCardSelected = 2469;
constexpr sprites::SpriteId kButtonFace = 138;
constexpr sprites::SpriteId kArmedFace = 2465;
constexpr sprites::SpriteId kSelectedFace = 2466;
constexpr sprites::SpriteId kDisabledFace = 2467;
constexpr sprites::SpriteId kCardCoin = 9723;
// Gates the exchange and fills the number in the note, but the card's own text spells out 10 in
// each language and ExchangeCardLook starts at 10, so these have to move together.
constexpr std::uint32_t kCardMinExchange = 10;
// Only fills the sentence on the ad card; whether an ad can be watched comes from the offer
// through ad_watchable.
constexpr std::uint32_t kAdsPerDay = 3;

constexpr Rgba kCardDim{0.6f, 0.57f, 0.68f, 1.0f};
constexpr Rgba kCardPale{0.925f, 0.949f, 0.988f, 1.0f};

Color card_colour(const Rgba& c) { return srgb(c[0], c[1], c[2], c[3]); }
float card_size(const ShopPanelContext& c, float normal, float touch) { return ui::touch_or(c.touch, normal, touch); }

std::string card_words(Lang lang, const menu::Tri& tri) { return std::string(tri.pick(lang)); }

// The card's frame, its text column and its action row, and the pointer
// reaching row `r` through the whole card.
template <typename Actions>
void spawn_card(ChildSpawner& parent, const ShopPanelContext& c, float width, std::size_t r, bool selected,
                bool exchange, std::string title, std::string text, Actions&& actions) {
    // The direction here and the text width from card_text_width rest on the same test, so a
    // changed threshold moves both.
    const bool side = card_side_by_side(width);
    eui::Node card;
    card.width = eui::px(width);
    card.min_height = eui::px(46);
    card.flex_shrink = 0;
    card.padding = {eui::px(8), eui::px(8), eui::px(6), eui::px(7)};
    card.row_gap = eui::px(4);
    card.column_gap = eui::px(8);
    card.flex_direction = side ? eui::FlexDirection::Row : eui::FlexDirection::Column;
    card.align_items = eui::AlignItems::Center;
    card.justify_content = eui::JustifyContent::SpaceBetween;
    auto node = parent.spawn(card, eui::Button{}, eui::ActivateOnPress{});
    // The closure moves title and text out, so it is good for a single run.
    node.with_children([&](ChildSpawner& k) {
        ui::spawn_frame(k, *c.assets, selected ? kCardSelected : kCard, 8);
        eui::Node column = ui::column(2);
        column.max_width = eui::px(card_text_width(exchange, width));
        column.flex_shrink = 1;
        // Stacked, the words keep to the card's left edge however short.
        if (!side) column.align_self = eui::AlignSelf::Stretch;
        k.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
            eui::Node wrap;
            wrap.max_width = eui::px(card_text_width(exchange, width));
            ui::spawn_text(t, std::move(title), {card_size(c, 8.0f, 9.5f), Color{1, 1, 1, 1}, ui::Shadow::Standard, true},
                           wrap);
            ui::spawn_text(t, std::move(text), {card_size(c, 5.5f, 7.0f), card_colour(kRuleColour), ui::Shadow::Standard, true},
                           wrap);
        });
        eui::Node row = ui::row(4);
        row.align_items = eui::AlignItems::Center;
        row.flex_shrink = 0;
        // Unlike the text column, this row is not marked to ignore the pointer, since the arrows
        // in it take presses of their own.
        k.spawn(row).with_children(actions);
    });
    // Without a menu entry the card is still drawn, but it gets neither Selectable nor the row's
    // watcher, so it is not tied to the page's selection.
    if (const menu::MenuEntry* entry = c.entry(r)) {
        node.insert(ui::Selectable{r});
        menu::watch_row(node, *entry, r);
    }
}

// The page's row steps the amount and takes the selection; a card drawn
// without the page's rows steps the amount alone.
ui::ArrowPress step_press(const menu::MenuEntry* entry) {
    if (entry) return menu::arrow_press(*entry);
    // There is one exchange amount for the whole shop, so the row index is dropped and only the
    // step, -1 or +1, is passed on.
    return [](engine::World& world, std::size_t, int step) { shop::step_exchange_amount(world, step); };
}

}  // namespace

// The index counts all rows of the tab, not only those of this kind, so it can be compared with
// the cursor and given to c.entry. If the rows have the kinds A, B, B, a search for B gives 1;
// with no match the result is empty and the card is left out.
std::optional<std::size_t> first_row_of(const std::vector<shop::ShopRow>& rows, shop::ShopRowKind kind) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == kind) return i;
    return std::nullopt;
}

// The bounds check has to come before the lookup: with a cursor past the rows, c.rows[c.cursor]
// would read outside the vector.
bool card_selected(const ShopPanelContext& c, shop::ShopRowKind kind) {
    return c.rows_focusable() && c.cursor < c.rows.size() && c.rows[c.cursor].kind == kind;
}

// Without an online state the defaults stand: 10 diamonds for 100 coins, disabled and not armed.
ExchangeCardLook exchange_card_look(const ShopPanelContext& c) {
    ExchangeCardLook look;
    if (!c.online) return look;
    const auto& ui = *c.online;
    look.amount = shop::exchange_amount(ui);
    // The rate is 10 coins per diamond, so an amount of 25 shows 250. The card's text states the
    // same rate in words.
    look.coins = 10 * look.amount;
    // The diamond count is signed, so the limit is cast to signed as well; compared as unsigned, a
    // negative count would turn into a huge one and enable the button.
    look.can_exchange = ui.shop && ui.shop->diamonds >= static_cast<std::int32_t>(kCardMinExchange);
    // The pending deal need not be an exchange: get_if gives null for another kind, and the test
    // in front avoids dereferencing an empty optional.
    const auto* deal = ui.shop_ui.confirm ? std::get_if<protocol::shop_deal::Exchange>(&*ui.shop_ui.confirm) : nullptr;
    // A question asked for 20 diamonds no longer counts as armed once the amount is 30, so the
    // button returns to its plain label instead of asking about a new amount.
    look.armed = deal && deal->diamonds == look.amount;
    look.selected = card_selected(c, K::Exchange);
    return look;
}

AdCardLook ad_card_look(const ShopPanelContext& c) {
    AdCardLook look;
    // Set before the early return, so the selection shows even with no online state.
    look.selected = card_selected(c, K::RewardedAd);
    if (!c.online) {
        look.button = rewarded::rewarded_ad_button_text(c.language, std::nullopt, rewarded::kIdle);
        return look;
    }
    const auto& offer = c.online->rewarded;
    // Until the offer carries its ads part, the look keeps the defaults of 50 coins and 0 views
    // left.
    if (offer.ads) {
        look.reward = offer.ads->coins;
        look.left = offer.ads->left;
    }
    look.available = rewarded::ad_watchable(offer);
    look.button = rewarded::rewarded_ad_button_text(c.language, offer.ads, offer.state);
    return look;
}

bool card_side_by_side(float width) { return width >= 280; }

float card_text_width(bool exchange, float width) {
    // Stacked, the words get the card less its side padding of 8 + 8: a width of 240 leaves 224.
    if (!card_side_by_side(width)) return width - 16;
    // Side by side at 300, the exchange text gets 126 and the ad text 180, because the exchange
    // row also has to fit the arrows, a second picture and a second number.
    return (exchange ? 0.42f : 0.6f) * width;
}

sprites::SpriteId exchange_button_face(const ExchangeCardLook& look) {
    // The order of the tests is the priority: disabled beats selected, and selected beats armed. A
    // card that is both selected and armed shows the selected face, and its label alone tells that
    // it is armed.
    if (!look.can_exchange) return kDisabledFace;
    if (look.selected) return kSelectedFace;
    return look.armed ? kArmedFace : kButtonFace;
}

sprites::SpriteId ad_button_face(const AdCardLook& look) {
    if (!look.available) return kDisabledFace;
    return look.selected ? kSelectedFace : kButtonFace;
}

std::string exchange_button_label(const ExchangeCardLook& look, bool view_loaded, Lang lang) {
    // An amount of 20 reads "Exchange 20 for 200 coins?". The format string depends on the
    // language at run time, hence fmt::runtime, which skips fmt's compile-time check. Each
    // translation must therefore use the same two arguments in this order; one placeholder too
    // many throws when the label is built.
    if (look.armed)
        return fmt::format(fmt::runtime(card_words(lang, {"Trocar {} por {} moedas?", "Exchange {} for {} coins?",
                                                     "¿Cambiar {} por {} monedas?"})),
                           look.amount, look.coins);
    if (!view_loaded) return {};
    return card_words(lang, {"Trocar", "Exchange", "Cambiar"});
}

std::string ad_card_text(const AdCardLook& look, Lang lang) {
    // left is a std::uint8_t, which fmt prints as a number and not as a character. With the
    // default look the English text ends in "get 50 coins. Up to 3 a day; left today: 0".
    return fmt::format(fmt::runtime(card_words(lang, {"Veja um anúncio até o fim e ganhe {} moedas. Até {} por dia; hoje ainda: {}",
                                                 "Watch an ad to the end and get {} coins. Up to {} a day; left today: {}",
                                                 "Mira un anuncio hasta el final y gana {} monedas. Hasta {} por día; hoy quedan: {}"})),
                       look.reward, kAdsPerDay, look.left);
}

std::vector<DiamondsNote> diamonds_notes(const std::optional<protocol::ShopView>& view, Lang lang) {
    std::vector<DiamondsNote> notes;
    // 9 diamonds give the note and 10 give none. A negative count gives none either, although the
    // exchange is disabled then too.
    if (view && view->diamonds >= 0 && view->diamonds < static_cast<std::int32_t>(kCardMinExchange))
        notes.push_back({fmt::format(fmt::runtime(card_words(lang, {"Para trocar, você precisa de pelo menos {} diamantes",
                                                               "You need at least {} diamonds to exchange",
                                                               "Para cambiar necesitas al menos {} diamantes"})),
                                     kCardMinExchange),
                         kRuleColour});
    return notes;
}

DiamondsCardWidths diamonds_card_widths(const ShopLayout& layout, bool ad_row) {
    const float w = layout.content_width;
    // The 12 is the wide panel's padding, 6 on each side, so it has to follow body.padding in
    // build_diamonds_body.
    if (!ad_row) return {w - 12, 0};
    // Rounded down so that two cards and the gap do not exceed the row: a content width of 400 and
    // a gap of 5 leave 383, and 191.5 becomes 191 for each card.
    const float half = std::floor((w - 12 - layout.card_gap) / 2);
    return {half, half};
}

engine::EntityCommands spawn_shop_button(ChildSpawner& parent, const assets::GameAssets& assets, bool tall,
                                         sprites::SpriteId face, std::string label, bool enabled, bool touch) {
    eui::Node n;
    n.height = eui::px(tall ? 22.0f : 16.0f);
    n.flex_shrink = 0;
    n.margin.left = eui::px(4);
    n.padding = {eui::px(8), eui::px(8), eui::px(0), eui::px(2)};
    n.justify_content = eui::JustifyContent::Center;
    n.align_items = eui::AlignItems::Center;
    // The button is only a face on the card: it ignores the pointer, and the press belongs to the
    // card around it, which carries the Button and the row.
    auto node = parent.spawn(n, eui::Pickable::ignore());
    node.with_children([&](ChildSpawner& b) {
        ui::spawn_frame(b, assets, face, 4);
        ui::spawn_text(b, std::move(label), {touch ? 8.5f : 7.0f, enabled ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.55f}});
    });
    return node;
}

void build_exchange_card(ChildSpawner& parent, const ShopPanelContext& c, float width) {
    const auto r = first_row_of(c.rows, K::Exchange);
    // The online state is required here, unlike in the ad card, because the button's label reads
    // c.online->shop.
    if (!r || !c.assets || !c.online) return;
    const ExchangeCardLook look = exchange_card_look(c);
    const Lang lang = c.language;
    // While the question stands the arrows are left out, so the amount it asks about cannot be
    // stepped from this row.
    const bool arrows = look.can_exchange && !look.armed;
    const menu::MenuEntry* entry = c.entry(*r);
    spawn_card(
        parent, c, width, *r, look.selected, true, card_words(lang, {"Trocar por moedas", "Exchange for coins", "Cambiar por monedas"}),
        card_words(lang, {"10 moedas por diamante, a partir de 10 diamantes. A troca só vai de diamantes para moedas",
                     "10 coins per diamond, from 10 diamonds. The exchange only goes from diamonds to coins",
                     "10 monedas por diamante, desde 10 diamantes. El cambio solo va de diamantes a monedas"}),
        [&](ChildSpawner& a) {
            const Color dim = card_colour(kCardDim);
            const bool on = look.can_exchange;
            if (arrows) ui::spawn_arrow_button(a, *c.assets, *r, -1, look.selected, step_press(entry));
            ui::spawn_sprite_icon(a, *c.assets, 9, on ? card_colour(kDiamondColour) : dim);
            ui::spawn_text(a, fmt::format("{}", look.amount), {card_size(c, 8.0f, 9.5f), on ? Color{1, 1, 1, 1} : dim});
            ui::spawn_text(a, "=", {card_size(c, 7.0f, 8.5f), card_colour(kRuleColour)});
            ui::spawn_picture(a, *c.assets, kCardCoin, 9, 9, on ? Color{1, 1, 1, 1} : dim);
            ui::spawn_text(a, fmt::format("{}", look.coins), {card_size(c, 8.0f, 9.5f), on ? card_colour(kGold) : dim});
            if (arrows) ui::spawn_arrow_button(a, *c.assets, *r, +1, look.selected, step_press(entry));
            // The button's height follows the layout's touch flag while its label size follows
            // c.touch, which are two separate flags.
            spawn_shop_button(a, *c.assets, c.layout.touch_layout, exchange_button_face(look),
                              exchange_button_label(look, c.online->shop.has_value(), lang), on, c.touch);
        });
}

void build_rewarded_ad_card(ChildSpawner& parent, const ShopPanelContext& c, float width) {
    const auto r = first_row_of(c.rows, K::RewardedAd);
    // ad_card_look copes with a missing online state, so only the row and the assets are required.
    if (!r || !c.assets) return;
    const AdCardLook look = ad_card_look(c);
    spawn_card(parent, c, width, *r, look.selected, false,
               card_words(c.language, {"Anúncio com recompensa", "Rewarded ad", "Anuncio con recompensa"}),
               ad_card_text(look, c.language), [&](ChildSpawner& a) {
                   const Color dim = card_colour(kCardDim);
                   ui::spawn_picture(a, *c.assets, kCardCoin, 9, 9, look.available ? Color{1, 1, 1, 1} : dim);
                   ui::spawn_text(a, fmt::format("+{}", look.reward),
                                  {card_size(c, 8.0f, 9.5f), look.available ? card_colour(kGold) : dim});
                   // An unavailable ad changes only the look: the card stays tied to its row,
                   // which handles the press.
                   spawn_shop_button(a, *c.assets, c.layout.touch_layout, ad_button_face(look), look.button,
                                     look.available, c.touch);
               });
}

void build_diamonds_body(ChildSpawner& root, const ShopPanelContext& c) {
    if (!c.online) return;
    const ShopLayout& l = c.layout;
    const float w = l.content_width;
    const auto notes = diamonds_notes(c.online->shop, c.language);
    eui::Node body = ui::placed(l.content_left, l.body_top, w, l.body_bottom - l.body_top);
    body.flex_direction = eui::FlexDirection::Column;
    body.align_items = eui::AlignItems::Center;
    auto spawn_notes = [&](ChildSpawner& b, float wrap) {
        for (const DiamondsNote& note : notes) spawn_shop_label(b, note.text, card_colour(note.colour), wrap, c.touch);
    };
    // The narrow column scrolls, so it is spawned at c.scroll; a new list would otherwise start at
    // the top after a rebuild. Here the note comes between the two cards, next to the exchange it
    // explains.
    if (l.narrow) {
        body.padding = {eui::px(0), eui::px(0), eui::px(3), eui::px(3)};
        body.row_gap = eui::px(l.card_gap);
        body.overflow = eui::Overflow::scroll_y();
        root.spawn(body, eui::ScrollPosition{0, c.scroll}).with_children([&](ChildSpawner& b) {
            b.spawn(ui::fixed_node(1, 6), eui::Pickable::ignore());
            build_exchange_card(b, c, w - 8);
            spawn_notes(b, w - 16);
            build_rewarded_ad_card(b, c, w - 8);
        });
        return;
    }
    body.padding = eui::UiRect::all(eui::px(6));
    body.row_gap = eui::px(6);
    body.justify_content = eui::JustifyContent::Center;
    // Without a rewarded-ad row the exchange card stands alone in the column at the full panel
    // width; with one, both cards share a row and are stretched to the same height.
    const bool ad_row = first_row_of(c.rows, K::RewardedAd).has_value();
    const DiamondsCardWidths widths = diamonds_card_widths(l, ad_row);
    root.spawn(body, eui::BackgroundColor{srgb(0.086f, 0.118f, 0.188f)}).with_children([&](ChildSpawner& b) {
        eui::Node wrap;
        wrap.max_width = eui::px(w - 40);
        ui::spawn_text(b, std::string(shop::shop_text(c.language, shop::ShopText::DiamondsInfo)),
                       {card_size(c, 6.0f, 7.5f), card_colour(kCardPale), ui::Shadow::Standard, true, engine::text::Justify::Center},
                       wrap);
        if (ad_row) {
            eui::Node row = ui::row(l.card_gap);
            row.align_items = eui::AlignItems::Stretch;
            b.spawn(row).with_children([&](ChildSpawner& r) {
                build_exchange_card(r, c, widths.exchange);
                build_rewarded_ad_card(r, c, widths.ad);
            });
        } else {
            build_exchange_card(b, c, widths.exchange);
        }
        spawn_notes(b, w - 24);
    });
}

}  // namespace kestrova::client::shop_screen
