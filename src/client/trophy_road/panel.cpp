/*
 * Builds the trophy road page as a tree of UI nodes: a header with the peak and the crates button,
 * then a scrolling strip of milestones with rails, trophy chips and reward cards.
 * build_trophy_road_page gathers the data into a Road and picks a column below 400 UI pixels or a
 * row otherwise; both turn milestones into a Card through card_of and hand it to milestone_card.
 * The buttons change nothing directly but queue work on the world. The strip's fixed sizes are
 * repeated in scroll_to_selected, so the two must change together. trophy_road_key condenses the
 * online state into a text.
 */
#include "client/trophy_road/panel.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "client/assets/assets.hpp"
#include "client/audio/audio.hpp"
#include "client/comp/rewards.hpp"
#include "client/menu/chip.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/layout.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu_hub/menu_hub.hpp"
#include "client/records/online_ui.hpp"
#include "client/service_texts.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/touch/touch.hpp"
#include "client/trophy_road/trophy_road.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::trophy_road {
namespace {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using menu::Tri;
using protocol::MilestoneScope;
using protocol::MilestoneView;

// The colour channels run from 0 to 255 but alpha from 0 to 1, which is why the constants below
// divide their alpha by 255 themselves.
Color bytes(int r, int g, int b, float a = 1) { return srgb(r / 255.0f, g / 255.0f, b / 255.0f, a); }

const Color kRail = bytes(18, 25, 44);
const Color kRailOutline = bytes(100, 120, 160, 120 / 255.0f);
const Color kPlate = bytes(12, 17, 30, 190 / 255.0f);
const Color kPlateOutline = bytes(226, 174, 62, 60 / 255.0f);
const Color kBright = bytes(236, 242, 252);
const Color kText = bytes(168, 182, 210);
const Color kGold = bytes(255, 212, 76);
const Color kDark = bytes(10, 15, 29, 224 / 255.0f);
const Color kGreen = bytes(106, 232, 146);
const Color kGreenPlate = bytes(16, 46, 30, 220 / 255.0f);
const Color kRing = bytes(255, 248, 214, 245 / 255.0f);
const Color kClear{0, 0, 0, 0};

// kCrestFirst is the start of a run: the header adds the league number to it, so the crests must
// stay consecutive and in league order.
constexpr sprites::SpriteId kHeaderFrame = 10607, kCrestFirst = 2388, kTrophy = 10533, kCrateFace = 10608,
                            kGoldCrate = 10471, kCardPlain = 136, kCardClaimed = 137, kArrowFace = 138,
                            kArrow = 147, kCoin = 10523, kCheck = 2736, kLock = 2405, kSignInFace = 10612;
// The all-time peak at which the header's bar is full; a higher peak leaves it full.
constexpr std::int32_t kBarTop = 1600;
// The status line's place at the foot of the road's frame: the wide road
// keeps this much under its cards, and the line sits clear of the frame's
// border.
float status_room() { return ui::touch_or(10.0f, 12.0f); }
constexpr float kStatusLift = 2;

float sz(float normal, float touch) { return ui::touch_or(normal, touch); }
// Passes the size through ui::text_size. Texts that build their TextLook in braces, such as the
// card's tag, give their size as it is.
ui::TextLook look(float size, Color c) { return {ui::text_size(size), c, ui::Shadow::Standard}; }

eui::UiTransform scale_of(float s) {
    eui::UiTransform t;
    t.scale[0] = t.scale[1] = s;
    return t;
}

// Outlines the parent. Zero insets on an absolute node stretch it over the parent without taking
// part in its layout, the z index lifts it over the siblings, and ignoring picks lets presses
// reach what lies beneath.
void ring(ChildSpawner& parent) {
    eui::Node r;
    r.position_type = eui::PositionType::Absolute;
    r.left = r.right = r.top = r.bottom = eui::px(0);
    r.border = eui::UiRect::all(eui::px(1.5f));
    parent.spawn(r, eui::BorderColor{kRing}, eui::ZIndex{2}, eui::Pickable::ignore());
}

// What a card shows for one milestone. item_line is filled only for a crate that also names an
// item, since for a plain item the name already says it.
struct Reward {
    Tri tag;
    std::string name;
    sprites::SpriteId icon = kTrophy;
    std::optional<std::string> item_line;
};

// The result is used as an index into the cosmetic catalogue, and is empty for a key the catalogue
// doesn't have.
std::optional<std::size_t> catalogue_number(std::string_view key) { return protocol::cosmetic_exists(key); }

// Picks the sprite from the item's position within its own slot, so the sprites must follow the
// catalogue's order. Skin 5 gives 9592. An unknown key, or a slot without pictures of its own,
// gives the trophy.
sprites::SpriteId item_icon(std::string_view key) {
    const auto number = catalogue_number(key);
    if (!number) return kTrophy;
    const auto slot = protocol::cosmetic_catalogue()[*number].slot;
    const std::uint32_t n = protocol::cosmetic_kind_index(*number);
    switch (slot) {
        case protocol::CosmeticSlot::Skin: return n < 67 ? 9587 + n : 9654;
        // Dynamite kinds are three ids apart, so kind 2 gives 9731. Kinds above 4 share the
        // picture of kind 4, 9737, rather than having a separate fallback.
        case protocol::CosmeticSlot::Dynamite: return 9725 + 3 * std::min<std::uint32_t>(n, 4);
        case protocol::CosmeticSlot::Frame: return n < 8 ? 9740 + n : 9748;
        case protocol::CosmeticSlot::Emote: return n < 13 ? 9785 + n : 9798;
        case protocol::CosmeticSlot::Tombstone: return n < 3 ? 9799 + n : 9802;
        case protocol::CosmeticSlot::Celebration: return kTrophy;
    }
    return kTrophy;
}

// A key missing from the catalogue shows a question mark instead of being passed to the shop's
// name lookup.
std::string item_name(Lang lang, std::string_view key) {
    return catalogue_number(key) ? shop::cosmetic_name(lang, key) : std::string("?");
}

// A milestone may carry several rewards, and the first one present names the card: race, then
// crate, then item, then coins. Coins that come with another reward are still shown, as a line
// that milestone_card adds.
Reward reward_of(const MilestoneView& m, Lang lang) {
    static constexpr Tri kRaces[] = {
        {"Mineiro", "Sapper", "Minero"}, {"Goblin", "Goblin", "Goblin"}, {"Anão", "Dwarf", "Enano"},
        {"Esqueleto", "Skeleton", "Esqueleto"}};
    // This table and the names above are indexed by the numeric value of the race, and the crate
    // tables by that of the tier, so their order must follow those enums.
    static constexpr sprites::SpriteId kRacePortraits[] = {9963, 10124, 10285, 10446};
    static constexpr Tri kCrates[] = {{"CAIXOTE DE MADEIRA", "WOOD MINE CRATE", "CAJA DE MADERA"},
                                      {"CAIXOTE DE FERRO", "IRON MINE CRATE", "CAJA DE HIERRO"},
                                      {"CAIXOTE DE OURO", "GOLD MINE CRATE", "CAJA DE ORO"},
                                      {"CAIXOTE DE KELMITA", "KELMIT MINE CRATE", "CAJA DE KELMITA"}};
    static constexpr sprites::SpriteId kCrateIcons[] = {10480, 10474, 10471, 10477};
    Reward r;
    const Tri exclusive{"EXCLUSIVO", "EXCLUSIVE", "EXCLUSIVO"};
    if (m.race) {
        // The remainder keeps the index inside the four-entry tables even for a value outside the
        // known ones: 5 would show entry 1.
        const auto i = static_cast<std::size_t>(*m.race) % 4;
        r = {Tri{"NOVA RAÇA", "NEW RACE", "NUEVA RAZA"}, std::string(kRaces[i].pick(lang)), kRacePortraits[i], {}};
    } else if (m.crate_tier) {
        const auto i = static_cast<std::size_t>(*m.crate_tier) % 4;
        r = {Tri{"CAIXOTE", "CRATE", "CAJA"}, std::string(kCrates[i].pick(lang)), kCrateIcons[i], {}};
        if (m.item_key) r.item_line = item_name(lang, *m.item_key);
    } else if (m.item_key) {
        r = {exclusive, item_name(lang, *m.item_key), item_icon(*m.item_key), {}};
    } else {
        r = {exclusive, fmt::format("+{}", m.coins), kCoin, {}};
    }
    // Comes last because it replaces the tag chosen above: a seasonal crate is tagged as seasonal,
    // while its name and icon stay those of the crate.
    if (m.scope == MilestoneScope::Seasonal) r.tag = Tri{"SAZONAL", "SEASONAL", "TEMPORADA"};
    return r;
}

// The state of one card while the page is being built. It refers to the page data and to a
// milestone inside Road::view, so it must not outlive either; code that runs later has to copy
// what it needs.
struct Card {
    const menu::PageBuild& b;
    const MilestoneView& m;
    Color accent;
    bool signed_in = false, claiming_this = false, narrow = false, focused = false;
    // Index of the milestone's row in the page's entries, empty when it has none. Without it the
    // card can be neither focused nor watched as a row.
    std::optional<std::size_t> entry;
};

// Draws the button at the foot of a card. The sign-in form differs in size, face and label only;
// pressing either one ends in claim_from_button with the same arguments.
void claim_button(ChildSpawner& parent, const Card& c, bool sign_in) {
    eui::Node n;
    n.width = eui::px(sign_in ? (c.narrow ? 56 : 76) : (c.narrow ? 64 : 82));
    n.height = eui::px(sign_in ? 18 : 19);
    n.flex_shrink = 0;
    n.padding.bottom = eui::px(2);
    n.justify_content = eui::JustifyContent::Center;
    n.align_items = eui::AlignItems::Center;
    // Copied into locals because the observer runs after the build, when the Card and the
    // milestone it refers to are gone.
    const std::optional<std::size_t> entry = c.entry;
    const std::int32_t trophies = c.m.trophies;
    const MilestoneScope scope = c.m.scope;
    auto button = parent.spawn(n, eui::Button{}, eui::ActivateOnPress{});
    button.observe<eui::Activate>([entry, trophies, scope](engine::Trigger<eui::Activate>&, engine::World& world) {
        // The claim is queued rather than run inside the trigger, so it gets the world once the
        // commands are applied and not in the middle of event handling. The inner lambda captures
        // by value again for the same reason.
        world.commands().queue(
            [entry, trophies, scope](engine::World& w) { claim_from_button(w, entry, trophies, scope); });
    });
    button.with_children([&](ChildSpawner& in) {
        if (sign_in) {
            ui::spawn_frame(in, *c.b.assets, kSignInFace, 4);
            ui::spawn_text(in, std::string(Tri{"ENTRAR", "SIGN IN", "ENTRAR"}.pick(c.b.lang)), look(6.4f, {1, 1, 1, 1}));
        } else {
            ui::spawn_frame(in, *c.b.assets, kCrateFace, 4).insert(ui::Pulse{});
            // While this milestone's claim is under way the label turns to dots; the other cards
            // keep theirs.
            const std::string label =
                c.claiming_this ? std::string("...") : std::string(Tri{"RESGATAR!", "CLAIM!", "¡RECLAMAR!"}.pick(c.b.lang));
            ui::spawn_text(in, label, look(6.8f, {1, 1, 1, 1}));
        }
    });
}

// The plate that takes the button's place when there is nothing to press: a green one with a check
// for a claimed milestone, a dark one with a lock for one not reached yet.
void status_plate(ChildSpawner& parent, const Card& c, bool claimed) {
    eui::Node n = ui::row(3);
    n.height = eui::px(16);
    n.flex_shrink = 0;
    // The sides are given in the order left, right, top, bottom, here and in the other braced
    // paddings.
    n.padding = {eui::px(5), eui::px(5), eui::px(0), eui::px(0)};
    n.align_items = eui::AlignItems::Center;
    // The locked plate gets no border width at all, and its border colour is clear as well.
    if (claimed) n.border = eui::UiRect::all(eui::px(1));
    parent
        .spawn(n, eui::BackgroundColor{claimed ? kGreenPlate : kDark},
               eui::BorderColor{claimed ? ui::with_alpha(kGreen, 0.7f) : kClear}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& in) {
            if (claimed) {
                ui::spawn_picture(in, *c.b.assets, kCheck, 8, 8);
                ui::spawn_text(in, std::string(Tri{"RESGATADO", "CLAIMED", "RECLAMADO"}.pick(c.b.lang)),
                               {5.4f, kGreen, ui::Shadow::None});
            } else {
                ui::spawn_picture(in, *c.b.assets, kLock, 7, 7, kText);
                ui::spawn_text(in, std::string(Tri{"BLOQUEADO", "LOCKED", "BLOQUEADO"}.pick(c.b.lang)),
                               look(sz(5.4f, 7), kText));
            }
        });
}

// Lays out one milestone as a horizontal row on the narrow page or an upright card on the wide
// one. The parts are spawned in the same order in both, but the tag has its own plate on the wide
// card and moves into the text column on the narrow one.
void milestone_card(ChildSpawner& parent, const Card& c) {
    const Lang lang = c.b.lang;
    // The road's data alone doesn't make a reward claimable: signed out, a reached milestone
    // offers the sign-in button instead.
    const bool claimable = c.signed_in && c.m.reached && !c.m.claimed;
    const Reward reward = reward_of(c.m, lang);
    eui::Node n = c.narrow ? ui::row(6) : ui::column(3);
    if (c.narrow) {
        n.width = eui::percent(100);
        n.min_height = eui::px(48);
        n.padding = {eui::px(7), eui::px(7), eui::px(5), eui::px(5)};
        n.flex_shrink = 1;
    } else {
        // The wide card has a fixed size that fits its 104-pixel column with 4 pixels free on
        // either side, and it may not shrink, so the strip overflows and scrolls instead of
        // squeezing its cards.
        n.width = eui::px(96);
        n.height = eui::px(128);
        n.padding = {eui::px(5), eui::px(5), eui::px(5), eui::px(6)};
        n.flex_shrink = 0;
    }
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::SpaceBetween;
    n.overflow = eui::Overflow::clip();
    // Focus enlarges the card through its transform, so the neighbours aren't pushed aside as they
    // would be by a larger width.
    auto card = parent.spawn(n, scale_of(c.focused ? 1.03f : 1.0f));
    // The row is registered only when the milestone has an entry, which also keeps the index into
    // the entries valid.
    if (c.entry) menu::watch_row(card, (*c.b.entries)[*c.entry], *c.entry, false);
    card.with_children([&](ChildSpawner& in) {
        // A focused card and a claimable one share the pulsing frame; the ring added below is what
        // tells the focused one apart.
        if (c.focused || claimable)
            ui::spawn_frame(in, *c.b.assets, kHeaderFrame, 5).insert(ui::Pulse{});
        else
            ui::spawn_frame(in, *c.b.assets, c.m.claimed ? kCardClaimed : kCardPlain, 5);
        if (c.focused) ring(in);
        const Color tag_colour = c.m.reached ? c.accent : kText;
        if (!c.narrow) {
            eui::Node plate;
            plate.padding = {eui::px(5), eui::px(5), eui::px(1), eui::px(1)};
            plate.border = eui::UiRect::all(eui::px(0.5f));
            in.spawn(plate, eui::BackgroundColor{kDark}, eui::BorderColor{c.m.reached ? c.accent : kRailOutline},
                     eui::Pickable::ignore())
                .with_children([&](ChildSpawner& t) {
                    ui::spawn_text(t, std::string(reward.tag.pick(lang)), {5, tag_colour, ui::Shadow::Standard});
                });
        }
        eui::Node box;
        const float side = c.narrow ? 32 : 44;
        box.width = box.height = eui::px(side);
        box.border = eui::UiRect::all(eui::px(1));
        box.flex_shrink = 0;
        box.justify_content = eui::JustifyContent::Center;
        box.align_items = eui::AlignItems::Center;
        // Gold for a reward waiting to be claimed, the softened accent for one that is reached but
        // can't be claimed now, and the rail's outline for the rest.
        const Color edge = claimable ? kGold : c.m.reached ? ui::with_alpha(c.accent, 0.7f) : kRailOutline;
        in.spawn(box, eui::BackgroundColor{kDark}, eui::BorderColor{edge}, eui::Pickable::ignore())
            .with_children([&](ChildSpawner& b) {
                const float icon = c.narrow ? 26 : 36;
                // Rewards still out of reach are dimmed and slightly see-through; white leaves the
                // picture's own colours unchanged.
                const Color tint =
                    c.m.reached || c.m.claimed ? Color{1, 1, 1, 1} : srgb(0.75f, 0.78f, 0.88f, 0.85f);
                ui::spawn_picture(b, *c.b.assets, reward.icon, icon, icon, tint);
            });
        eui::Node texts = ui::column(1);
        // Without a zero minimum a flex item doesn't shrink below its content, and a long name
        // would push the button off the narrow row.
        texts.min_width = eui::px(0);
        texts.overflow = eui::Overflow::clip();
        // On the narrow row the texts take the spare width, which keeps the button or plate at the
        // right edge.
        texts.flex_grow = c.narrow ? 1 : 0;
        texts.align_items = c.narrow ? eui::AlignItems::Start : eui::AlignItems::Center;
        in.spawn(texts, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
            if (c.narrow) ui::spawn_text(t, std::string(reward.tag.pick(lang)), {5, tag_colour, ui::Shadow::Standard});
            ui::TextLook name = look(sz(6.4f, 7.9f), c.m.reached ? kBright : kText);
            if (!c.narrow) name.justify = engine::text::Justify::Center;
            // A long crate name takes a second line in the narrow row rather
            // than losing its end.
            name.wrap = c.narrow;
            ui::spawn_text(t, reward.name, name);
            if (c.m.coins > 0) {
                t.spawn(ui::row(2), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
                    ui::spawn_picture(r, *c.b.assets, kCoin, 7, 7);
                    ui::spawn_text(r, fmt::format("+{}", c.m.coins), look(sz(5.6f, 7.1f), kGold));
                });
            }
            if (reward.item_line) ui::spawn_text(t, *reward.item_line, {sz(5, 7), kText, ui::Shadow::None});
        });
        // The order matters. After the first two cases the milestone is unclaimed, and a signed-in
        // player can only be here without having reached it, so the third case is the locked one.
        // What remains is a signed-out player at a reached milestone, who gets the sign-in button.
        if (claimable)
            claim_button(in, c, false);
        else if (c.m.claimed)
            status_plate(in, c, true);
        else if (c.signed_in || !c.m.reached)
            status_plate(in, c, false);
        else
            claim_button(in, c, true);
    });
}

// Shows a milestone's trophy count between the two halves of its rail, coloured once the milestone
// is reached. The compact form has a minimum width of 44 to fit the 46-pixel rail column of the
// narrow page.
void trophy_chip(ChildSpawner& parent, const menu::PageBuild& b, std::int32_t trophies, bool lit, Color colour,
                 bool compact) {
    eui::Node n = ui::row(compact ? 2 : 2.5f);
    n.height = eui::px(18);
    n.min_width = eui::px(compact ? 44 : 48);
    n.padding = {eui::px(compact ? 4 : 5), eui::px(compact ? 4 : 5), eui::px(0), eui::px(0)};
    n.border = eui::UiRect::all(eui::px(1.5f));
    // The chip keeps its size, and the rail halves beside it give way to a long number.
    n.flex_shrink = 0;
    n.justify_content = eui::JustifyContent::Center;
    n.align_items = eui::AlignItems::Center;
    parent
        .spawn(n, eui::BackgroundColor{lit ? bytes(54, 40, 12) : bytes(20, 27, 46)},
               eui::BorderColor{lit ? colour : kRailOutline}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& in) {
            const float icon = compact ? 8 : 9;
            ui::spawn_picture(in, *b.assets, kTrophy, icon, icon);
            ui::spawn_text(in, std::to_string(trophies), look(compact ? 6.8f : 7.4f, lit ? colour : kText));
        });
}

// One half of a rail: its track and the lit share of it.
void rail_half(ChildSpawner& parent, bool along_x, bool hidden, float fill, Color colour) {
    eui::Node half;
    // Both halves grow equally, which centres the chip: in a 104-pixel column a 48-pixel chip
    // leaves 28 for each half.
    half.flex_grow = 1;
    if (along_x) {
        half.height = eui::px(5);
        if (!hidden) {
            half.border.top = half.border.bottom = eui::px(0.5f);
        }
    } else {
        half.width = eui::px(5);
    }
    auto node = parent.spawn(half, eui::BackgroundColor{hidden ? kClear : kRail},
                             eui::BorderColor{hidden ? kClear : kRailOutline}, eui::Pickable::ignore());
    // A hidden half is still spawned, without colours, because its room is what keeps the chip of
    // the first and last milestone centred.
    if (hidden || fill <= 0) return;
    node.with_children([&](ChildSpawner& in) {
        eui::Node lit;
        if (along_x) {
            // The lit part is a share of this half alone, not of the whole rail: a fill of 0.4
            // covers 40% of the half.
            lit.width = eui::percent(fill * 100);
            lit.height = eui::percent(100);
        } else {
            lit.width = eui::percent(100);
            lit.height = eui::percent(fill * 100);
        }
        in.spawn(lit, eui::BackgroundColor{colour}, eui::Pickable::ignore());
    });
}

// An arrow beside the wide strip. step is the distance to scroll in UI pixels, negative towards
// the start; it is captured by value because the press comes after the build.
void road_arrow(ChildSpawner& parent, const menu::PageBuild& b, float degrees, float step) {
    eui::Node n;
    n.width = eui::px(18);
    n.height = eui::percent(100);
    n.flex_shrink = 0;
    n.justify_content = eui::JustifyContent::Center;
    n.align_items = eui::AlignItems::Center;
    auto button = parent.spawn(n, eui::Button{}, eui::ActivateOnPress{});
    button.observe<eui::Activate>([step](engine::Trigger<eui::Activate>&, engine::World& world) {
        world.commands().queue([step](engine::World& w) { scroll_road_by(w, step); });
    });
    button.with_children([&](ChildSpawner& in) {
        ui::spawn_frame(in, *b.assets, kArrowFace, 4);
        ui::spawn_picture(in, *b.assets, kArrow, 8, 8, kGold, degrees);
    });
}

// What both layouts need for the whole page. It holds its own copy of the road, and the cards
// refer to the milestones in it, so it has to live until the last card is built.
struct Road {
    const menu::PageBuild& b;
    protocol::TrophyRoadView view;
    bool signed_in = false, narrow = false;
};

// Joins a milestone with the page's state. Entries carry the milestone's index in their number, so
// the search goes by kind and number; the position of the match in the list is what the selection
// is compared with.
Card card_of(const Road& r, std::size_t i) {
    // The flags start out false and the entry empty; the lines below fill in what is known.
    Card c{r.b, r.view.milestones[i], reward_accent(r.view.milestones[i]), false, false, false, false, std::nullopt};
    c.signed_in = r.signed_in;
    c.narrow = r.narrow;
    const auto* online = r.b.online;
    // The claim under way is recognised by its trophy count, and only while trophy_claiming is
    // set, so a leftover number doesn't mark a card.
    c.claiming_this = online && online->trophy_claiming && online->claiming_trophies == c.m.trophies;
    const auto& entries = *r.b.entries;
    for (std::size_t e = 0; e < entries.size(); ++e)
        if (entries[e].kind == menu::EntryKind::Milestone && entries[e].number == i) c.entry = e;
    c.focused = c.entry && *c.entry == r.b.selected;
    return c;
}

// The left side shows the crest, the all-time peak with its bar and a line of text; the right side
// shows the number of rewards ready and the crates button, each only when there is something to
// count.
void header(ChildSpawner& parent, const Road& r) {
    const Lang lang = r.b.lang;
    eui::Node row = ui::row(8);
    row.width = eui::percent(100);
    // scroll_to_selected takes the narrow header as 46 high when it works out the visible part of
    // the strip, so that number has to change there too.
    row.min_height = eui::px(r.narrow ? 46 : 40);
    row.padding = {eui::px(8), eui::px(8), eui::px(5), eui::px(5)};
    row.flex_shrink = 0;
    row.align_items = eui::AlignItems::Center;
    row.justify_content = eui::JustifyContent::SpaceBetween;
    parent.spawn(row).with_children([&](ChildSpawner& h) {
        ui::spawn_frame(h, *r.b.assets, kHeaderFrame, 5);
        eui::Node left = ui::row(6);
        // Lets the left side shrink below the width of its texts, so the right side, which may not
        // shrink, keeps its room.
        left.min_width = eui::px(0);
        left.flex_grow = 1;
        left.align_items = eui::AlignItems::Center;
        h.spawn(left, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
            const float crest = r.narrow ? 22 : 26;
            ui::spawn_picture(l, *r.b.assets, kCrestFirst + league_of_points(r.view.all_time_peak).league, crest,
                              crest);
            eui::Node col = ui::column(2);
            col.min_width = eui::px(0);
            col.flex_grow = 1;
            l.spawn(col, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
                eui::Node title = ui::row(4);
                title.align_items = eui::AlignItems::Center;
                t.spawn(title, eui::Pickable::ignore()).with_children([&](ChildSpawner& tt) {
                    ui::spawn_text(tt, std::string(Tri{"RECORDE VITALÍCIO", "ALL-TIME PEAK", "RÉCORD HISTÓRICO"}.pick(lang)),
                                   look(r.narrow ? 6.5f : 7.5f, kBright));
                    ui::spawn_picture(tt, *r.b.assets, kTrophy, 10, 10);
                    ui::spawn_text(tt, std::to_string(r.view.all_time_peak), look(r.narrow ? 8 : 9.2f, kGold));
                });
                eui::Node bar;
                bar.width = eui::percent(100);
                bar.max_width = eui::px(230);
                bar.height = eui::px(5);
                bar.border = eui::UiRect::all(eui::px(1));
                bar.overflow = eui::Overflow::clip();
                // Converted to float before dividing, as integers would give 0 below a full bar. A
                // peak of 400 against 1600 fills 25%.
                const float f = std::clamp(static_cast<float>(r.view.all_time_peak) / kBarTop, 0.0f, 1.0f);
                t.spawn(bar, eui::BackgroundColor{kRail}, eui::BorderColor{bytes(226, 174, 62, 130 / 255.0f)},
                        eui::Pickable::ignore())
                    .with_children([&](ChildSpawner& in) {
                        eui::Node fill;
                        fill.width = eui::percent(f * 100);
                        fill.height = eui::percent(100);
                        in.spawn(fill, eui::BackgroundColor{kGold}, eui::Pickable::ignore());
                    });
                // The text is chosen at run time, so fmt::runtime gives up the compile-time check
                // of the format. Each translation must keep the single placeholder; one too many
                // would throw when the page is built.
                const std::string line =
                    r.signed_in
                        ? fmt::format(fmt::runtime(Tri{"Temporada atual: {} · Permanente nunca reseta",
                                                       "Current season: {} · Permanent road never resets",
                                                       "Temporada actual: {} · La senda permanente nunca reinicia"}
                                                       .pick(lang)),
                                      r.view.season_peak)
                        : std::string(Tri{"Entre na conta e jogue Ranqueada para resgatar!",
                                          "Sign in and play Ranked to claim rewards!",
                                          "¡Inicia sesión y juega Clasificatoria para reclamar!"}
                                          .pick(lang));
                // Wrapped inside the column: on a narrow header the whole line
                // would run under the crates button.
                ui::spawn_text(t, line, {sz(5.4f, 7), kText, ui::Shadow::Standard, true});
            });
        });
        eui::Node right = ui::row(5);
        right.flex_shrink = 0;
        right.align_items = eui::AlignItems::Center;
        h.spawn(right, eui::Pickable::ignore()).with_children([&](ChildSpawner& rr) {
            const std::uint32_t ready = comp::claimable_count(r.view, r.signed_in);
            // The narrow header drops the pill to leave its width to the texts; the cards still
            // show what is ready.
            if (ready > 0 && !r.narrow) {
                eui::Node pill;
                pill.height = eui::px(18);
                pill.padding = {eui::px(6), eui::px(6), eui::px(0), eui::px(0)};
                pill.border = eui::UiRect::all(eui::px(1));
                pill.align_items = eui::AlignItems::Center;
                rr.spawn(pill, eui::BackgroundColor{bytes(54, 42, 12, 230 / 255.0f)}, eui::BorderColor{kGold},
                         eui::Pickable::ignore())
                    .with_children([&](ChildSpawner& p) {
                        ui::spawn_text(p,
                                       fmt::format(fmt::runtime(Tri{"{} PRONTO(S)", "{} READY", "{} LISTO(S)"}.pick(lang)),
                                                   ready),
                                       look(sz(6.2f, 7.7f), kGold));
                    });
            }
            // The two counts come from different parts of the online state and are not added up:
            // with 2 and 3 the button shows 3.
            const std::uint32_t crates = std::max(menu::crate_count(r.b.online), r.view.pending_crates);
            // Leaves only the lambda for the right side, so the rest of the header is unaffected
            // when there are no crates.
            if (crates == 0) return;
            const auto& entries = *r.b.entries;
            std::optional<std::size_t> entry;
            for (std::size_t e = 0; e < entries.size(); ++e)
                if (entries[e].kind == menu::EntryKind::Crates) entry = e;
            const bool lit = entry && *entry == r.b.selected;
            eui::Node n = ui::row(3);
            n.height = eui::px(21);
            n.padding = {eui::px(5), eui::px(6), eui::px(1), eui::px(3)};
            n.justify_content = eui::JustifyContent::Center;
            n.align_items = eui::AlignItems::Center;
            auto button = rr.spawn(n, scale_of(lit ? 1.05f : 1.0f));
            // The button can be drawn from the counts even when the page has no crates entry; it
            // then isn't watched as a row and can't be lit.
            if (entry) menu::watch_row(button, entries[*entry], *entry);
            button.with_children([&](ChildSpawner& in) {
                ui::spawn_frame(in, *r.b.assets, kCrateFace, 4).insert(ui::Pulse{});
                ui::spawn_picture(in, *r.b.assets, kGoldCrate, 12, 12);
                const std::string label =
                    r.narrow ? std::to_string(crates)
                             : fmt::format(fmt::runtime(Tri{"CAIXOTES ({})", "CRATES ({})", "CAJAS ({})"}.pick(lang)),
                                           crates);
                ui::spawn_text(in, label, look(sz(6.8f, 8.3f), {1, 1, 1, 1}));
                if (lit) ring(in);
            });
        });
    });
}

// Places the horizontal strip between its two arrows. Each milestone is a column with the rail on
// top, a short stem and the card below.
void wide_road(ChildSpawner& parent, const Road& r) {
    eui::Node outer = ui::row(4);
    outer.width = eui::percent(100);
    outer.min_height = eui::px(0);
    outer.flex_grow = 1;
    outer.align_items = eui::AlignItems::Stretch;
    parent.spawn(outer, eui::Pickable::ignore()).with_children([&](ChildSpawner& o) {
        // Two columns of 104 per press, towards the start here and towards the end for the arrow
        // after the strip.
        road_arrow(o, r.b, 270, -208);
        eui::Node strip = ui::row(0);
        strip.height = eui::percent(100);
        // The strip must be allowed to become narrower than its columns, which don't shrink; the
        // excess is what scrolls.
        strip.min_width = eui::px(0);
        // The left padding of 4 is the same 4 that scroll_to_selected adds before the first
        // column. The bottom padding leaves room for the status line that is drawn over the
        // strip's foot.
        strip.padding = {eui::px(4), eui::px(4), eui::px(2), eui::px(2 + status_room())};
        strip.border = eui::UiRect::all(eui::px(1));
        strip.flex_grow = 1;
        strip.align_items = eui::AlignItems::Center;
        strip.overflow = eui::Overflow::scroll_x();
        o.spawn(strip, eui::BackgroundColor{kPlate}, eui::BorderColor{kPlateOutline},
                eui::ScrollPosition{r.b.scroll_offset, 0}, touch::DragScroll{})
            .with_children([&](ChildSpawner& s) {
                const std::size_t n = r.view.milestones.size();
                for (std::size_t i = 0; i < n; ++i) {
                    const MilestoneView& m = r.view.milestones[i];
                    const RailFill fill = rail_fill(r.view, i);
                    const Color colour = scope_colour(m);
                    eui::Node column = ui::column(0);
                    // The column width is the pitch that scroll_to_selected multiplies by the
                    // milestone's index, so it may neither shrink nor change alone.
                    column.width = eui::px(104);
                    // Holds the rail (22), the stem (6) and the card (128), 156 in all, with 2 to
                    // spare.
                    column.height = eui::px(158);
                    column.flex_shrink = 0;
                    column.align_items = eui::AlignItems::Center;
                    s.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
                        eui::Node rail = ui::row(0);
                        rail.width = eui::percent(100);
                        rail.height = eui::px(22);
                        rail.align_items = eui::AlignItems::Center;
                        rail.justify_content = eui::JustifyContent::Center;
                        c.spawn(rail, eui::Pickable::ignore()).with_children([&](ChildSpawner& rl) {
                            // The road has nothing before the first milestone or after the last,
                            // so those outer halves are hidden. Between two milestones the lower
                            // half of one meets the upper half of the next.
                            rail_half(rl, true, i == 0, fill.upper, colour);
                            trophy_chip(rl, r.b, m.trophies, m.reached, colour, false);
                            rail_half(rl, true, i + 1 == n, fill.lower, colour);
                        });
                        c.spawn(ui::fixed_node(2, 6), eui::BackgroundColor{m.reached ? colour : kRailOutline},
                                eui::Pickable::ignore());
                        milestone_card(c, card_of(r, i));
                    });
                }
            });
        road_arrow(o, r.b, 90, 208);
    });
}

// The same road turned upright: each milestone is a row with a vertical rail at the left and the
// card beside it. There are no arrows here, so the strip takes the full width.
void narrow_road(ChildSpawner& parent, const Road& r) {
    eui::Node strip = ui::column(0);
    strip.width = eui::percent(100);
    strip.min_height = eui::px(0);
    // The top padding of 4 is counted in scroll_to_selected as well.
    strip.padding = eui::UiRect::all(eui::px(4));
    strip.border = eui::UiRect::all(eui::px(1));
    strip.flex_grow = 1;
    strip.align_items = eui::AlignItems::Stretch;
    strip.overflow = eui::Overflow::scroll_y();
    parent
        .spawn(strip, eui::BackgroundColor{kPlate}, eui::BorderColor{kPlateOutline},
               eui::ScrollPosition{0, r.b.scroll_offset}, touch::DragScroll{})
        .with_children([&](ChildSpawner& s) {
            const std::size_t n = r.view.milestones.size();
            for (std::size_t i = 0; i < n; ++i) {
                const MilestoneView& m = r.view.milestones[i];
                const RailFill fill = rail_fill(r.view, i);
                const Color colour = scope_colour(m);
                eui::Node row = ui::row(5);
                row.width = eui::percent(100);
                row.height = eui::px(62);  // the scroll's pitch
                row.flex_shrink = 0;
                row.align_items = eui::AlignItems::Stretch;
                s.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& rw) {
                    eui::Node rail = ui::column(0);
                    rail.width = eui::px(46);
                    rail.align_items = eui::AlignItems::Center;
                    rw.spawn(rail, eui::Pickable::ignore()).with_children([&](ChildSpawner& rl) {
                        rail_half(rl, false, i == 0, fill.upper, colour);
                        trophy_chip(rl, r.b, m.trophies, m.reached, colour, true);
                        rail_half(rl, false, i + 1 == n, fill.lower, colour);
                    });
                    eui::Node holder;
                    holder.min_width = eui::px(0);
                    // Takes 3 pixels above and below, which leaves 56 of the row's 62 for the card
                    // and keeps neighbouring cards apart.
                    holder.padding = {eui::px(0), eui::px(0), eui::px(3), eui::px(3)};
                    holder.flex_grow = 1;
                    rw.spawn(holder, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
                        milestone_card(h, card_of(r, i));
                    });
                });
            }
        });
}

}  // namespace

// Colours the rail, the chip and the stem by the peak that counts for the milestone, not by its
// reward; reward_accent does that for the card.
Color scope_colour(const MilestoneView& m) {
    return m.scope == MilestoneScope::Seasonal ? bytes(116, 214, 255) : kGold;
}

// The season outranks the reward, and a race outranks a crate, in line with the order in which
// reward_of names the card. Plain items and coins end up gold.
Color reward_accent(const MilestoneView& m) {
    if (m.scope == MilestoneScope::Seasonal) return bytes(116, 214, 255);
    if (m.race) return bytes(196, 124, 255);
    if (m.crate_tier) switch (*m.crate_tier) {
            case protocol::CrateTier::Wood: return bytes(216, 158, 92);
            case protocol::CrateTier::Iron: return bytes(168, 198, 232);
            case protocol::CrateTier::Kelmit: return bytes(196, 124, 255);
            // Leaves the switch for the gold that is returned below; a tier outside the enum gets
            // there too.
            case protocol::CrateTier::Gold: break;
        }
    return kGold;
}

// Says how much of the rail is lit on either side of milestone i. Each half runs to the midpoint
// between neighbours: with 100, 200 and 300 trophies and a peak of 170, milestone 1 starts its
// upper half at 150, which is lit to 0.4, and its lower half stays at 0.
RailFill rail_fill(const protocol::TrophyRoadView& road, std::size_t i) {
    const auto& ms = road.milestones;
    if (i >= ms.size()) return {};
    const std::int32_t t = ms[i].trophies;
    // A seasonal milestone is measured against the season's peak and a permanent one against the
    // all-time peak, so neighbours of different scope can be lit differently.
    const std::int32_t p = ms[i].scope == MilestoneScope::Seasonal ? road.season_peak : road.all_time_peak;
    // The first milestone counts from zero trophies, though both layouts hide its upper half.
    const std::int32_t prev = i == 0 ? 0 : ms[i - 1].trophies;
    const std::int32_t a = (prev + t) / 2;
    // Needs to greater than from, or it would divide by zero; the comparisons in front of both
    // calls see to that.
    const auto share = [](std::int32_t value, std::int32_t from, std::int32_t to) {
        return std::clamp(static_cast<float>(value - from) / static_cast<float>(to - from), 0.0f, 1.0f);
    };
    RailFill f;
    // When the midpoint isn't below the milestone, as with two equal trophy counts, the half has
    // no length to share out and is either dark or fully lit.
    f.upper = a < t ? share(p, a, t) : (p < t ? 0.0f : 1.0f);
    // The last milestone has no neighbour to measure towards, and its lower half keeps the
    // default.
    if (i + 1 < ms.size()) {
        const std::int32_t b = (t + ms[i + 1].trophies) / 2;
        f.lower = t < b ? share(p, t, b) : (p < b ? 0.0f : 1.0f);
    }
    return f;
}

// Moves the road by the arrows' step. It writes the shared scroll state rather than the strip
// itself, and stops at the start of the road.
void scroll_road_by(engine::World& world, float step) {
    if (auto drag = world.get_resource_mut<touch::ScrollDrag>()) {
        drag->offset = std::max(drag.get().offset + step, 0.0f);
        // Ends a fling still in progress, which would otherwise carry the road on from the new
        // offset.
        drag->velocity = 0;
    }
    // The sound is played even when the scroll state is missing or the road is already at its
    // start.
    world.write_message(audio::PlaySynth{7});
}

// Entry point of the page. The nested lambdas capture the local Road by reference, so the whole
// tree has to be built before this returns.
void build_trophy_road_page(ChildSpawner& root, const menu::PageBuild& b) {
    // Everything below dereferences these three, so without one of them the page stays empty. The
    // online state may be null and is checked where it is used.
    if (!b.assets || !b.entries || !b.settings) return;
    Road r{b, comp::current_trophy_road(b.online, *b.settings)};
    // Signed in means that the settings hold an account token; nothing is asked of the server
    // here.
    r.signed_in = b.settings->account_token.has_value();
    r.narrow = b.width < 400;
    const float width = content_width(b.width);
    eui::Node area = ui::column(5);
    area.position_type = eui::PositionType::Absolute;
    // Centres the content on a whole pixel: a width of 640 has 560 of content and starts at 40.
    area.left = eui::px(std::floor((b.width - width) * 0.5f));
    area.width = eui::px(width);
    area.top = eui::px(menu::kPageTop);
    // scroll_to_selected repeats this height before taking off the header. At height 300 without
    // touch it is 246, and it doesn't fall below 80 on a very low canvas.
    area.height = eui::px(std::max((ui::touch_layout() ? b.height - 4 : b.height - 23) - 31, 80.0f));
    root.spawn(area, eui::Pickable::ignore()).with_children([&](ChildSpawner& body) {
        header(body, r);
        if (r.narrow)
            narrow_road(body, r);
        else
            wide_road(body, r);
        // Over the road frame's lower margin, under the cards: the road
        // keeps its height whether a line shows or not.
        eui::Node foot;
        foot.position_type = eui::PositionType::Absolute;
        foot.left = foot.right = eui::px(0);
        foot.bottom = eui::px(kStatusLift);
        foot.flex_direction = eui::FlexDirection::Column;
        foot.align_items = eui::AlignItems::Center;
        body.spawn(foot, eui::Pickable::ignore()).with_children([&](ChildSpawner& f) { menu_hub::spawn_status_line(f, b); });
    });
}

// Appends a text that changes with the online state the page draws. With a claim at 200 trophies,
// 2 crates and no road yet it adds "c200/2". Online data newly shown on the page belongs in here
// too.
void trophy_road_key(std::string& out, const menu::PageKeyInput& in) {
    const auto* online = in.world->get_resource<online_menu::OnlineUi>();
    if (!online) return;
    out += online->trophy_claiming ? 'c' : '-';
    out += std::to_string(online->claiming_trophies);
    // The slash keeps neighbouring numbers apart; without it 12 and 3 would read the same as 1 and
    // 23.
    out += '/';
    out += std::to_string(in.crates);
    if (!online->road) return;
    const protocol::TrophyRoadView& road = *online->road;
    out += fmt::format("/{}/{}/{}/{}", road.all_time_peak, road.season_peak, road.season_id, road.pending_crates);
    // One letter per milestone in road order, with claimed tested first because a claimed
    // milestone may be reached as well. Claimed, reached, unreached gives "cr-".
    for (const protocol::MilestoneView& m : road.milestones) out += m.claimed ? 'c' : m.reached ? 'r' : '-';
}

}  // namespace kestrova::client::trophy_road
