/*
 * Works out the numbers and words the play hub shows: where its blocks sit in a given window, what
 * its cards, tabs and hero line say, and how far the player is towards the next trophy milestone.
 * The functions read their arguments plus static tables, and the Play card also asks which input
 * was last used; nothing here spawns nodes or keeps state between calls. Card texts go through one
 * lookup, which picks a builder by entry kind and hands it the language, the online state and the
 * sign-in flag. Missing online data is an ordinary case that yields a loading text, an empty
 * optional or tier 0.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "client/input/input.hpp"
#include "client/menu/row_table.hpp"
#include "client/menu/texts.hpp"
#include "client/menu_hub/play_hub.hpp"
#include "client/records/online_ui.hpp"
#include "client/service_texts.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/ui/sizes.hpp"

namespace kestrova::client::menu_hub {

using menu::Tri;

// Windows under 262 pixels high are squeezed by the missing height, up to 16. At height 250,
// squeeze is 12 and top is 0, so column_top is 40 - 6 = 34 and the smaller margin, gap and card
// heights apply.
PlayHubLayout play_hub_layout(float width, float height, bool touch, bool campaign) {
    PlayHubLayout l;
    l.narrow = touch && width < height;
    const float design = l.narrow ? 516.0f : 270.0f;
    l.top = std::round(std::max((height - design) * 0.5f - 8, 0.0f));
    l.squeeze = std::clamp(262 - height, 0.0f, 16.0f);
    const bool s = l.squeeze > 0;
    l.margin = s ? 8 : 10;
    l.gap = s ? 6 : 8;
    l.column_top = 40 + 0.35f * l.top - l.squeeze / 2;
    l.column_width = std::clamp((width - 168) / 2, 118.0f, 136.0f);
    l.friends_height = campaign ? (s ? 88 : 96) : (s ? 134 : 146);
    l.ranked_height = s ? 134 : 146;
    l.compact_height = s ? 40 : 42;
    // The middle block gets what the two columns, the margins and 8 pixels leave. Width 420 gives
    // columns of 126 and a primary width of 420 - 252 - 20 - 8 = 140; the clamps take over in very
    // small or large windows.
    l.primary_width = std::clamp(width - 2 * l.column_width - 2 * l.margin - 8, 124.0f, 174.0f);
    l.hero_top = l.narrow ? l.top + 112 : l.top + 82 - l.squeeze;
    l.plate_offset = l.narrow ? l.top : l.top - l.squeeze;
    l.narrow_width = std::min(width - 16, 296.0f);
    if (l.narrow) {
        // A 9:16 phone is shorter than the block: the column closes its gaps,
        // then trims its cards, rather than leave its last card cut by the
        // tab bar.
        const float cards = campaign ? 4 : 3;
        // Height the cards want at full size with 8 pixel gaps. With the campaign card and no
        // squeeze that is 48 + 56 + 50 + 42 + 24 = 220.
        const float need = 48 + 56 + 50 + (campaign ? l.compact_height : 0) + (cards - 1) * 8;
        const float room = height - kNarrowColumnBottom - (l.top + kNarrowColumnTop) - 14;
        const float short_by = std::max(need - room, 0.0f);
        // If four cards are 20 pixels short, the three gaps would need to drop to 1.33 but stop at
        // 4, which saves 12. The remaining 8 are shared as a trim of 2 per card. The trim is
        // capped at 8, so four cards can give up at most 12 + 32 = 44 pixels.
        l.card_gap = std::max(8 - short_by / (cards - 1), 4.0f);
        l.card_trim = std::min(std::ceil((short_by - (8 - l.card_gap) * (cards - 1)) / cards), 8.0f);
    }
    return l;
}

engine::render::Color status_tone_color(std::uint8_t tone, float alpha) {
    switch (tone) {
        case 0:
            return engine::render::srgb(0.70f, 0.85f, 1.0f, alpha);
        case 1:
            return engine::render::srgb(1.0f, 0.55f, 0.50f, alpha);
        default:
            return engine::render::srgb(0xA8 / 255.0f, 0xB6 / 255.0f, 0xD2 / 255.0f, alpha);
    }
}

// Modes without games are skipped, so points held there don't count: 1200 points with no games
// beside 300 points from five games gives 300. Empty means either no account data or no games
// played.
std::optional<std::int32_t> best_ranked_points(const online_menu::OnlineUi* online) {
    std::optional<std::int32_t> best;
    if (!online || !online->account) return best;
    for (const protocol::ModeRating& m : online->account->modes)
        if (m.games != 0 && (!best || m.points > *best)) best = m.points;
    return best;
}

// Tier 0 is also the answer when there is no rating; callers that must tell the two apart need
// best_ranked_points.
std::uint8_t best_ranked_tier(const online_menu::OnlineUi* online) {
    const auto best = best_ranked_points(online);
    return best ? league_of_points(*best).league : 0;
}

namespace {

// Each of the hub's four cards by its row kind: title, subtitle, badge, and
// the Ranked card's live line.
struct TileArgs {
    Lang lang;
    const online_menu::OnlineUi* online;
    bool signed_in;
};

HubTileTexts play_tile(const TileArgs& a) {
    HubTileTexts t;
    t.title = Tri{"Jogar", "Play", "Jugar"}.pick(a.lang);
    t.subtitle = ui::touch_input() ? Tri{"Você contra os bots", "You against the bots", "Tú contra los bots"}.pick(a.lang)
                                    : Tri{"Contra bots ou amigos no mesmo PC", "Against bots or friends on one PC",
                                          "Contra bots o amigos en un PC"}
                                          .pick(a.lang);
    t.badge = "LOCAL";
    return t;
}

HubTileTexts campaign_tile(const TileArgs& a) {
    HubTileTexts t;
    t.title = Tri{"Campanha", "Campaign", "Campaña"}.pick(a.lang);
    t.subtitle =
        Tri{"Local e online com amigos", "Local & online with friends", "Local y en línea con amigos"}.pick(a.lang);
    return t;
}

HubTileTexts ranked_tile(const TileArgs& a) {
    HubTileTexts t;
    t.title = Tri{"Ranqueada", "Ranked", "Clasificatoria"}.pick(a.lang);
    t.subtitle = Tri{"Suba de liga em 4 modos", "Climb the leagues in 4 modes", "Sube de liga en 4 modos"}.pick(a.lang);
    t.badge = Tri{"ONLINE", "ONLINE", "EN LÍNEA"}.pick(a.lang);
    // The order of these tests matters. best_ranked_points is empty both without an account and
    // without games, so the loading case has to be caught first or it would read as "no games
    // yet".
    if (!a.signed_in)
        t.extra = std::string(Tri{"Entre na conta para jogar", "Sign in to play", "Inicia sesión para jugar"}.pick(a.lang));
    else if (!a.online || !a.online->account)
        t.extra = std::string(Tri{"Carregando…", "Loading…", "Cargando…"}.pick(a.lang));
    else if (const auto best = best_ranked_points(a.online))
        t.extra = league_label(a.lang, *best);
    else
        t.extra = std::string(Tri{"sem partidas", "no games yet", "sin partidas"}.pick(a.lang));
    return t;
}

HubTileTexts friends_tile(const TileArgs& a) {
    HubTileTexts t;
    t.title = Tri{"Com amigos", "With friends", "Con amigos"}.pick(a.lang);
    t.subtitle =
        Tri{"Crie uma sala e mande o link", "Create a room, send the link", "Crea una sala y manda el enlace"}.pick(
            a.lang);
    t.badge = Tri{"ONLINE", "ONLINE", "EN LÍNEA"}.pick(a.lang);
    return t;
}

struct TileLook {
    EntryKind kind;
    HubTileTexts (*texts)(const TileArgs&);
};

constexpr std::array kTileLooks{TileLook{EntryKind::Play, play_tile}, TileLook{EntryKind::Campaign, campaign_tile},
                                TileLook{EntryKind::Ranked, ranked_tile},
                                TileLook{EntryKind::WithFriends, friends_tile}};

}  // namespace

// A kind that isn't in the table gets the friends card's texts, so the result is never empty.
HubTileTexts hub_tile_texts(Lang lang, const online_menu::OnlineUi* online, bool signed_in, EntryKind kind) {
    const auto look = std::find_if(kTileLooks.begin(), kTileLooks.end(), [&](const TileLook& l) { return l.kind == kind; });
    return (look != kTileLooks.end() ? look->texts : friends_tile)(TileArgs{lang, online, signed_in});
}

namespace {
// Must stay in ascending order, since next_milestone returns the first value above the count.
constexpr std::array<std::int32_t, 11> kMilestones{100, 200, 300, 450, 600, 800, 1000, 1200, 1600, 2000, 2400};
}

// The comparison is strict, so reaching a milestone moves the goal on: 300 trophies gives 450.
// From 2400 up the answer stays 2400.
std::uint32_t next_milestone(std::int32_t trophies) {
    for (const std::int32_t m : kMilestones)
        if (m > trophies) return static_cast<std::uint32_t>(m);
    return 2400;
}

// Progress counts from zero, not from the previous milestone: 450 trophies aim at 600 and give
// 0.75. Negative counts show as 0, and counts above 2400 as 1.
float trophy_progress(std::int32_t trophies) {
    const auto next = static_cast<float>(std::max<std::uint32_t>(next_milestone(trophies), 1));
    return std::clamp(static_cast<float>(trophies) / next, 0.0f, 1.0f);
}

// The Options row must have a tab label, because the fallback dereferences it unchecked.
std::string_view hub_tab_label(Lang lang, EntryKind kind, bool stacked) {
    const menu::RowDesc& row = menu::row_desc(kind);
    if (stacked && row.stacked_tab) return row.stacked_tab->pick(lang);
    // A row that is no tab of the bar reads as the options' tab.
    return row.tab ? row.tab->pick(lang) : menu::row_desc(EntryKind::Options).tab->pick(lang);
}

// An equipped skin names the hero ahead of the race. A race value outside the four names reads as
// the first one, which keeps the index inside the table.
std::string hero_label(Lang lang, const settings::Settings& settings) {
    if (settings.looks.skin) return shop::cosmetic_name(lang, *settings.looks.skin);
    static constexpr Tri kRaces[] = {{"Mineiro", "Sapper", "Minero"},
                                     {"Goblin", "Goblin", "Goblin"},
                                     {"Anão", "Dwarf", "Enano"},
                                     {"Esqueleto", "Skeleton", "Esqueleto"}};
    const auto r = static_cast<std::size_t>(settings.looks.race);
    return std::string(kRaces[r < 4 ? r : 0].pick(lang));
}

// Compares whole entries with a bare one built from the kind, not just the kinds. Gives the first
// match.
std::optional<std::size_t> find_entry(const std::vector<menu::MenuEntry>& entries, EntryKind kind) {
    const menu::MenuEntry plain = menu::entry(kind);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == plain) return i;
    return std::nullopt;
}

}  // namespace kestrova::client::menu_hub
