// Playing a community level, one of the player's own or a draft here: the
// body becomes a registered map, the level enters the maps cache, and play
// starts as the map's kind asks (the match set-up with the map chosen, a
// battle royale against bots at once, a challenge after its set-up sheet).

#include "client/community/play.hpp"

#include <algorithm>
#include <chrono>

#include "client/community/community.hpp"
#include "client/community/internal.hpp"
#include "client/custom_meta.hpp"
#include "client/editor/draft_ops.hpp"
#include "client/editor/editor.hpp"
#include "client/maps_cache.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/testrun/testrun.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::community {
namespace {

const Names kCannotPlay{"Este mapa não pode ser jogado aqui.", "This map can't be played here.",
                        "Este mapa no se puede jugar aquí."};
const Names kNoBody{"Este mapa não chegou inteiro. Tente de novo.", "This map did not arrive in full. Try again.",
                    "Este mapa no llegó entero. Inténtalo de nuevo."};
const Names kFixDraft{"Corrija os problemas do mapa antes de jogar.", "Fix the map's problems before playing.",
                      "Corrige los problemas del mapa antes de jugar."};

// The New match page's map row: second after Mode in every layout (touch
// drops only the Humans row below it), so a map that comes from a level is
// seen chosen, and Enter does not start the match at once.
constexpr std::size_t kMapRow = 1;

// A clock set before 1970 gives 0; without the floor, the negative count would turn into a huge
// unsigned number.
std::uint64_t unix_now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::max<std::int64_t>(
        0, std::chrono::duration_cast<std::chrono::seconds>(since).count()));
}

// Prepares the match set-up and opens its page; the match itself waits for the player.
void play_arena(engine::World& world, const core::MapId& id, const core::MapDef& map) {
    const std::vector<core::Mode> modes = supported_modes(map);
    {
        auto setup = world.resource_mut<session::LocalSetup>();
        // The mode chosen earlier is kept if the map supports it; otherwise the first supported
        // one is taken. With Paint chosen and a map for Classic and Gold Rush, the mode becomes
        // Classic.
        if (!modes.empty() && std::find(modes.begin(), modes.end(), setup->mode) == modes.end())
            setup->mode = modes.front();
        setup->community = false;
        // The choice is checked against the registered map, because the mode may still be
        // unsupported when the list above is empty. A map that is not found or does not fit gives
        // a random choice instead.
        const core::MapDef* found = core::find_map(id);
        if (found && core::map_supports_mode(*found, setup->mode))
            setup->maps[setup->mode] = core::map_choice::Custom{id};
        else
            setup->maps[setup->mode] = core::map_choice::Random{};
    }
    // Starting from a fresh state drops the pages stacked in the menu before.
    menu::MenuState state;
    menu::push_menu_page(state, menu::MenuPage::NewMatch, 0);
    state.selected = kMapRow;
    world.resource_mut<menu::MenuState>().set_if_neq(std::move(state));
    world.resource_mut<engine::NextState<AppState>>()->set(AppState::Menu);
}

}  // namespace

// The order matters: play_arena falls back to the first entry. Campaign and battle royale are not
// listed, so a map made only for those gives an empty list.
std::vector<core::Mode> supported_modes(const core::MapDef& map) {
    std::vector<core::Mode> out;
    for (core::Mode m : {core::Mode::Classic, core::Mode::Deathmatch, core::Mode::GoldRush, core::Mode::Paint})
        if (core::map_supports_mode(map, m)) out.push_back(m);
    return out;
}

// Reads the body, checks its legend, then checks that the map can be played as its kind asks.
// Registration comes last, so a refused map never enters the registry, and every refusal gives the
// same text.
Result<RegisteredLevel, std::string> register_level_map(Lang lang, std::string_view body) {
    const std::string refused = pick(kCannotPlay, lang);
    auto read = core::read_custom_map(body);
    if (!read) return Err(refused);
    auto built = core::check_custom_legend(*read);
    if (!built) return Err(refused);
    const core::MapDef& def = *built;
    switch (def.map.kind) {
        case core::MapKind::Br:
            if (!core::map_supports_mode(def, core::Mode::BattleRoyale)) return Err(refused);
            break;
        case core::MapKind::Arena:
            if (supported_modes(def).empty()) return Err(refused);
            break;
        // A challenge is played from its stage, so one without it is refused.
        case core::MapKind::Desafio:
            if (!def.stage) return Err(refused);
            break;
    }
    // The map is moved out here, so `def` must not be read afterwards; the result points at the
    // registry's copy.
    const core::MapDef& kept = core::register_map(std::move(*built));
    return RegisteredLevel{kept.id, &kept};
}

// The id must already be registered. Only a battle royale starts at once: an arena goes to the
// match page and a challenge waits in its dialog.
void start_level_play(engine::World& world, const core::MapId& id, const core::MapDef& map) {
    switch (map.map.kind) {
        case core::MapKind::Desafio: {
            world.resource_mut<editor::Editor>()->dialog = editor::dialog::ChallengeSetup{};
            // Kept for start_challenge_play, which needs both this id and the open dialog.
            level_browser_mut(world).challenge_map = id;
            refresh_explore_state(world);
            return;
        }
        case core::MapKind::Br:
            world.resource_mut<editor::Editor>()->dialog = editor::dialog::None{};
            testrun::royale_test_request(world, id, testrun::TestOrigin::Maps);
            return;
        case core::MapKind::Arena:
            play_arena(world, id, map);
            return;
    }
}

// Returns the text to show on refusal, and none once play or its set-up is under way. Registration
// comes before the cache, so a level that cannot be played here is not stored as played.
std::optional<std::string> play_level(engine::World& world, const protocol::LevelDetail& level, bool mine_flag,
                                      bool voted) {
    const Lang lang = language(world);
    const protocol::LevelCard& card = level.card;
    if (!card.corpo) return pick(kNoBody, lang);
    auto registered = register_level_map(lang, *card.corpo);
    if (!registered) return registered.error();
    const core::MapId id = registered->id;
    bool mine = mine_flag;
    // A false flag is checked again by nickname, so the author is recognised from a bare card too.
    // While the account is unknown there is no nickname and the level counts as someone else's.
    if (!mine)
        if (const auto nick = own_nickname(world)) mine = equal_ignoring_ascii_case(card.autor, *nick);
    // The cache key comes from the registered map's id, not from the level's code.
    const std::string key = core::key_hex(id);
    if (auto cache = world.get_resource_mut<maps_cache::MapCache>()) {
        maps_cache::Entry entry;
        entry.code = card.codigo;
        entry.key = key;
        entry.name = card.nome;
        entry.author = card.autor;
        entry.kind = card.tipo;
        entry.body = *card.corpo;
        entry.played = unix_now();
        entry.mine = mine;
        maps_cache::upsert_cached_map(*cache, std::move(entry));
        // The entry was moved into the cache, so it is found again by key. Only a vote is written;
        // `voted` being false does not clear an earlier mark.
        if (voted)
            for (maps_cache::Entry& e : cache->entries)
                if (e.key == key) {
                    e.ask.voted = true;
                    break;
                }
        cache->dirty = true;
    }
    if (auto meta = world.get_resource_mut<custom_meta::CustomMeta>()) meta->names[id] = card.nome;
    start_level_play(world, id, *registered->map);
    return std::nullopt;
}

// Prefers the detail already fetched, which knows the authorship and the vote; a bare card leaves
// both false.
void play_card(engine::World& world, const protocol::LevelCard& card) {
    const LevelBrowser& b = world.resource<LevelBrowser>();
    protocol::LevelDetail level;
    bool mine = false, voted = false;
    if (const auto it = b.details.find(card.codigo); it != b.details.end()) {
        level = it->second;
        mine = level.sou_autor;
        voted = level.seu_voto.has_value();
    } else {
        level.card = card;
    }
    if (level.card.corpo) {
        if (auto error = play_level(world, level, mine, voted)) show_editor_notice(world, std::move(*error));
        return;
    }
    // Without a body the level's page is opened to fetch it, and the flag makes play follow when
    // it arrives.
    open_level_by_code(world, level.card.codigo);
    LevelBrowser& after = level_browser_mut(world);
    if (after.view) after.view->play_when_loaded = true;
}

void play_open_level(engine::World& world) {
    const LevelBrowser& b = world.resource<LevelBrowser>();
    if (!b.view || !b.view->level) return;
    // A copy, because starting play changes the browser that holds the original.
    const protocol::LevelDetail level = *b.view->level;
    if (auto error = play_level(world, level, level.sou_autor, level.seu_voto.has_value()))
        set_level_notice(world, std::move(*error));
}

// A draft that no longer exists is ignored. Unlike a published level, a draft does not enter the
// maps cache; only its name is recorded.
void play_draft(engine::World& world, std::uint64_t draft_id) {
    const auto& drafts = world.resource<editor::Drafts>().list;
    const auto it = std::find_if(drafts.begin(), drafts.end(), [&](const editor::Draft& d) { return d.id == draft_id; });
    if (it == drafts.end()) return;
    const std::string name = it->name;
    const Lang lang = language(world);
    auto registered = register_level_map(lang, it->body);
    if (!registered) {
        // The player can mend a draft, so this text replaces the general refusal.
        show_editor_notice(world, pick(kFixDraft, lang));
        return;
    }
    if (auto meta = world.get_resource_mut<custom_meta::CustomMeta>()) meta->names[registered->id] = name;
    start_level_play(world, registered->id, *registered->map);
}

void start_challenge_play(engine::World& world) {
    const auto* setup = std::get_if<editor::dialog::ChallengeSetup>(&world.resource<editor::Editor>().dialog);
    const auto& map = world.resource<LevelBrowser>().challenge_map;
    // Does nothing unless the set-up dialog is open and a challenge is waiting, so a second call
    // after the start has no effect.
    if (!setup || !map) return;
    // Out-of-range choices are pulled in: 0 people becomes 1 and 9 becomes 4, while difficulty
    // stops at 2.
    const std::uint8_t people = std::clamp<std::uint8_t>(setup->choices[0], 1, 4);
    const std::uint8_t difficulty = std::min<std::uint8_t>(setup->choices[1], 2);
    // Copied, like the two choices above, before the next lines overwrite the dialog and the id
    // they were read from.
    const core::MapId id = *map;
    world.resource_mut<editor::Editor>()->dialog = editor::dialog::None{};
    level_browser_mut(world).challenge_map.reset();
    testrun::start_test_run(world, id, people, difficulty, false, testrun::TestOrigin::Maps);
}

// dx steps through the modes and dy moves the other choice. Nothing happens without an open
// document and the test dialog.
void adjust_test_options(engine::World& world, int dx, int dy) {
    const editor::Editor& ed = world.resource<editor::Editor>();
    if (!ed.doc) return;
    const auto prep = testrun::custom_map_test_request(ed.doc->map);
    // Zero when the map gives no test request, which the modulo below must not see.
    const int m = prep ? static_cast<int>(prep->modes.size()) : 0;
    if (!std::holds_alternative<editor::dialog::Test>(ed.dialog)) return;
    const core::MapKind kind = ed.doc->map.kind;
    auto editor = world.resource_mut<editor::Editor>();
    auto& test = std::get<editor::dialog::Test>(editor->dialog);
    if (kind == core::MapKind::Desafio) {
        test.choices[2] = static_cast<std::uint8_t>(std::clamp(int{test.choices[2]} + dy, 1, 4));
        return;
    }
    // Wraps both ways: with 3 modes, going left from 0 gives (-1 % 3 + 3) % 3 = 2. The added m is
    // needed because the remainder of a negative number is negative or zero.
    if (m > 0) test.choices[0] = static_cast<std::uint8_t>(((int{test.choices[0]} + dx) % m + m) % m);
    // This choice stops at its ends instead of wrapping: 3 plus 1 stays 3.
    test.choices[1] = static_cast<std::uint8_t>(std::clamp(int{test.choices[1]} + dy, 1, 3));
}

}  // namespace kestrova::client::community
