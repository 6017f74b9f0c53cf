/*
 * Turns one frame's game events and the match's clocks into sound requests of three kinds: plain,
 * placed by gain and pan, or pitched. event_sounds builds a Frame from the match, picks each
 * event's effect through effect_of and, in a battle royale, asks placement_of whether and where it
 * is heard. The chord, countdown and ten-second checks follow the events; the chord must, as it
 * counts the blasts just recorded. EventSfxMemory carries recent blasts and the last seen seconds
 * between calls, so the same one has to be passed every frame.
 */
#include "client/audio/event_sfx.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <variant>

#include "client/audio/listening.hpp"
#include "client/records/match.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/game.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::client::audio {
namespace {

constexpr std::uint8_t NONE = 255;

// Where an event is heard in a battle royale.
enum class Place : std::uint8_t { Centred, AtCell, AtPlayer };

struct Row {
    std::uint8_t effect;  // NONE: silent, or chosen from the event's fields
    // Still applies when effect is NONE and effect_of chooses the effect, because event_sounds
    // reads the place from the row.
    Place place;
};
constexpr Row C(std::uint8_t effect) { return {effect, Place::Centred}; }
constexpr Row AtCell(std::uint8_t effect) { return {effect, Place::AtCell}; }
constexpr Row AtPlayer(std::uint8_t effect) { return {effect, Place::AtPlayer}; }

// Every event kind's effect, in kind order. The kinds whose effect depends
// on their fields or on the match are worked out in effect_of.
constexpr std::array<Row, core::kGameEventKindCount> kRows = {
    C(13),       AtCell(0),   AtCell(7),      AtPlayer(8),  AtPlayer(9),   // 0-4
    AtCell(10),  AtPlayer(6), C(19),          C(18),        AtCell(NONE),  // 5-9 explosion
    AtCell(2),   C(NONE),     AtPlayer(NONE), AtCell(35),   AtPlayer(36),  // 10-14
    AtPlayer(4), AtPlayer(5), C(20),          C(24),        C(NONE),       // 15-19
    C(23),       C(NONE),     C(25),          C(26),        C(NONE),       // 20-24
    C(27),       C(28),       C(14),          C(14),        C(14),         // 25-29
    C(NONE),     C(14),       C(31),          AtCell(11),   AtCell(38),    // 30-34
    AtCell(39),  AtCell(37),  AtCell(40),     AtCell(28),   AtCell(41),    // 35-39
    C(42),       C(43),       AtCell(44),     AtCell(45),   AtCell(46),    // 40-44
    AtCell(47),  AtPlayer(9), AtCell(48),     C(NONE),      C(14),         // 45-49
    C(NONE),     C(NONE),     AtPlayer(6),    AtPlayer(20), C(NONE),       // 50-54
    C(NONE),     C(NONE),     C(51),          C(43),        C(57),         // 55-59
    C(20),       C(53),       C(53),          C(54),        C(NONE),       // 60-64
    C(NONE),     C(58),       C(62),          C(NONE),      C(64),         // 65-69
    C(64),       C(14),       C(65),          C(66),        C(67),         // 70-74
    C(68),       C(69),       C(71),          C(70),        C(72),         // 75-79
    C(6),        C(73),       C(76),          C(14),        C(74),         // 80-84
    C(75),       C(81),       C(82),          C(83),        C(84),         // 85-89
    C(85),       C(87),       C(88),          C(NONE),      C(NONE),       // 90-94
    C(89),       C(90),       C(43),          C(91),        C(92),         // 95-99
    C(92),       C(93),       C(94),          C(48),        C(95),         // 100-104
    C(24),       C(96),       C(97),          C(98),        C(99),         // 105-109
    C(100),      C(100),      C(101),         C(102),       C(NONE),       // 110-114
};

constexpr float kBlastWindow = 0.3f;
constexpr float kChordGap = 0.9f;
constexpr std::int32_t kRange = 12;
constexpr std::int32_t kBlastRange = 30;
constexpr std::int32_t kNowhere = -999;
// Semitones above the base note for gold runs 1 to 10; event_sounds clamps its index to 9, the
// last entry.
constexpr std::uint8_t kMajorScale[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16};

// Playback factor for a shift of n semitones: 0 gives 1, 7 about 1.5 and 12 gives 2.
float semitones(float n) { return std::exp2(n / 12.0f); }

// Cell coordinates and player slot of an event, where it has them.
struct Where {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t player = 0;
};
// Reads the fields by name at compile time, so a new event kind with x and y, or with an 8-bit
// player, works without a change here. Fields an event lacks stay 0, as does a player of another
// type, so a table row must ask for a place only where the event has the matching fields.
Where where_of(const core::GameEvent& e) {
    return std::visit(
        [](const auto& v) {
            Where w;
            if constexpr (requires {
                              v.x;
                              v.y;
                          }) {
                w.x = v.x;
                w.y = v.y;
            }
            if constexpr (requires { v.player; })
                if constexpr (std::is_same_v<decltype(v.player), std::uint8_t>) w.player = v.player;
            return w;
        },
        e);
}

// The frame's view of the match: how its sounds are placed and which
// effects the level swaps.
struct Frame {
    const core::Game* game = nullptr;
    bool placed = false;
    bool level = false;
    std::uint8_t failure = 63;
    std::optional<std::size_t> listener;  // a player slot of the match
    std::int32_t lx = 0;
    std::int32_t ly = 0;
};

bool slot_exists(const core::Game& game, std::size_t slot) { return slot < game.players.size(); }

Frame frame_of(const EventSfxContext& context) {
    Frame f;
    f.game = context.game;
    // Without a match the defaults hold: nothing is placed, and a failed level would sound effect
    // 63.
    if (!f.game) return f;
    const core::Game& game = *f.game;
    if (std::holds_alternative<core::BrState>(game.mode_state)) {
        f.placed = true;
        // May be empty even in a battle royale; placement then returns nothing, so events with a
        // place are silent while centred ones still play.
        f.listener = listening_slot(game, context.spectate);
        if (f.listener) {
            f.lx = floor_cell(game.players[*f.listener].x);
            f.ly = floor_cell(game.players[*f.listener].y);
        }
    } else if (const auto* level = std::get_if<core::LevelState>(&game.mode_state)) {
        f.level = true;
        // A level without a current stage passes no objective on, which gives the general failure
        // effect.
        const core::Stage* stage = core::current_level(*level);
        f.failure =
            failure_effect(stage ? std::optional<std::size_t>(stage->objective.index()) : std::nullopt);
    }
    return f;
}

// The event's effect in this frame, NONE when it is silent.
std::uint8_t effect_of(const core::GameEvent& e, const Frame& f, const EventSfxContext& context) {
    using namespace core::ev;
    // The kinds handled before the final return override their table row. Each test returns, so a
    // kind that depends on its fields or on the match must be tested above the table lookup.
    if (const auto* v = std::get_if<ItemPicked>(&e)) {
        switch (v->item) {
            case core::Item::Curse:
                return NONE;
            case core::Item::Life:
                return 61;
            case core::Item::Sample:
                return 60;
            case core::Item::Key:
                return 59;
            default:
                return 3;
        }
    }
    if (const auto* v = std::get_if<PickaxeHit>(&e)) return v->done ? NONE : 35;
    if (const auto* v = std::get_if<Scored>(&e)) return v->points > 0 ? 21 : 22;
    if (std::holds_alternative<GoldPicked>(e)) return f.level ? 77 : 25;
    if (std::holds_alternative<DepositDone>(e)) return f.level ? 78 : NONE;
    if (std::holds_alternative<GasAdvancing>(e)) return f.level ? 79 : 14;
    if (const auto* v = std::get_if<RoundOver>(&e)) return v->winner ? 15 : 16;
    if (std::holds_alternative<TimeUp>(e)) {
        // With the match at hand its own phase decides between 15 for a winner and 16 for none;
        // otherwise 15 plays.
        if (f.game && f.game->phase.kind == core::PhaseKind::TimeUp) return f.game->phase.winner ? 15 : 16;
        return 15;
    }
    if (const auto* v = std::get_if<EnemyHurt>(&e)) {
        // Without the callback the id is empty, matches neither name and falls through to the
        // common hurt effect, 52.
        const std::string_view id = context.enemy_id ? context.enemy_id(v->kind) : std::string_view{};
        if (id == "roda") return 86;
        if (id == "ninho") return 103;
        return 52;
    }
    if (const auto* v = std::get_if<SwitchHit>(&e)) return v->on ? 55 : 56;
    if (std::holds_alternative<LevelFailed>(e)) return f.failure;
    if (const auto* v = std::get_if<BossCue>(&e))
        return context.boss_cue_sound ? context.boss_cue_sound(v->brain, v->cue) : NONE;
    // The row is picked by the event's index in the variant, so kRows must keep the order of
    // GameEvent's alternatives; a kind inserted in the middle needs its row at the same position.
    return kRows[e.index()].effect;
}

// Gain and pan of a placed sound at a cell, or nothing when it is out of
// hearing.
std::optional<EventSfxMemory::Blast> placement(const Frame& f, std::int32_t x, std::int32_t y,
                                               std::int32_t range) {
    if (!f.listener) return std::nullopt;
    const auto at = placed_at(x - f.lx, y - f.ly, range);
    if (!at) return std::nullopt;
    // Blast only serves to carry gain and pan here. Its time is left at 0, and the caller stores
    // the real time when it records a blast.
    return EventSfxMemory::Blast{0.0f, at->gain, at->pan};
}

std::optional<EventSfxMemory::Blast> placement_of(const Frame& f, const core::GameEvent& e, Place place,
                                                  std::int32_t range) {
    const Where w = where_of(e);
    if (place == Place::AtCell) return placement(f, w.x, w.y, range);
    // Needs a match, which holds because callers come here only when the frame is placed. A slot
    // beyond the players is given the cell (-999, -999), far outside either range, rather than
    // reading past the list.
    if (!slot_exists(*f.game, w.player)) return placement(f, kNowhere, kNowhere, range);
    const core::Player& p = f.game->players[w.player];
    return placement(f, floor_cell(p.x), floor_cell(p.y), range);
}

void explosions_chord(EventSfxMemory& m, const Frame& f, float now, SfxRequests& out) {
    // Takes at least three blasts still in the window. The 0.9 gap is longer than the 0.3 window,
    // so blasts that made one chord have left the list before another can sound, while a long
    // chain repeats it.
    if (m.recent.size() <= 2 || now - m.last_chord < kChordGap) return;
    m.last_chord = now;
    if (!f.placed) {
        out.plain.push_back({34});
        return;
    }
    const EventSfxMemory::Blast* loudest = &m.recent.front();
    // Takes the position of the loudest blast; with >=, the latest wins among equals.
    for (const auto& b : m.recent)
        if (b.gain >= loudest->gain) loudest = &b;
    out.placed.push_back({loudest->gain, loudest->pan, 34});
}

void countdown_beeps(EventSfxMemory& m, const core::Game& game, SfxRequests& out) {
    if (!game.paused && game.phase.kind == core::PhaseKind::Countdown) {
        // Rounds steps up to whole seconds at 60 steps each: 180 gives 3 and 181 gives 4, so the
        // first beep comes at 180. The remembered second keeps successive frames within it from
        // beeping again.
        const std::uint32_t s = (game.phase.timer + 59u) / 60u;
        if (s < 4 && !(m.in_countdown && m.countdown_secs == s)) out.plain.push_back({12});
        m.in_countdown = true;
        m.countdown_secs = s;
    } else {
        m.in_countdown = false;
    }
}

void ten_second_warning(EventSfxMemory& m, const core::Game& game, SfxRequests& out) {
    const bool timed_mode = game.mode == core::Mode::Deathmatch || game.mode == core::Mode::GoldRush ||
                            game.mode == core::Mode::Paint;
    if (timed_mode && game.phase.kind == core::PhaseKind::Playing) {
        const std::int64_t total = std::int64_t{game.rules.time_secs} * 60;
        // Signed 64-bit arithmetic lets the difference fall below zero, where it is clamped,
        // instead of wrapping once the round runs past its time.
        const std::int64_t r = std::max<std::int64_t>(0, total - game.round_steps);
        // Rounded up as in the countdown. In a 120-second round, step 6600 leaves 600 steps, which
        // is the first to give 10; step 6599 still gives 11.
        const auto s = static_cast<std::uint32_t>((r + 59) / 60);
        if (s == 10 && !(m.timed && m.timed_secs == 10)) out.plain.push_back({14});
        m.timed = true;
        m.timed_secs = s;
    } else {
        m.timed = false;
    }
}

}  // namespace

std::uint8_t failure_effect(std::optional<std::size_t> objective_index) {
    namespace so = core::stage_objective;
    using O = core::StageObjective;
    // Ties the index range 5 to 8 below to these four objectives, so reordering the variant stops
    // the build instead of quietly changing which failures play effect 80.
    static_assert(std::is_same_v<std::variant_alternative_t<5, O>, so::Sobreviver> &&
                  std::is_same_v<std::variant_alternative_t<6, O>, so::Demolicao> &&
                  std::is_same_v<std::variant_alternative_t<7, O>, so::Ouro> &&
                  std::is_same_v<std::variant_alternative_t<8, O>, so::Fuga>);
    return objective_index && *objective_index >= 5 && *objective_index <= 8 ? 80 : 63;
}

void event_sounds(EventSfxMemory& m, const EventSfxContext& context, const session::FrameEvents* events,
                  SfxRequests& out) {
    const Frame f = frame_of(context);
    const float now = context.now;

    // Old blasts go first, since the pitch below and the chord later both count what is left.
    std::erase_if(m.recent, [&](const EventSfxMemory::Blast& b) { return now - b.time > kBlastWindow; });
    // Fixed before the loop, so explosions in one frame share a pitch. Two blasts left from
    // earlier frames raise it by 2 semitones, a factor of about 1.12; the rise stops at 5.
    const float blast_pitch = semitones(static_cast<float>(std::min<std::size_t>(m.recent.size(), 5)));
    const std::uint8_t blast_effect = std::array<std::uint8_t, 3>{1, 32, 33}[m.explosion_turn % 3];
    bool blasted = false;

    static const std::vector<core::GameEvent> kNoEvents;
    // Null events count as an empty frame: the chord and clock checks below still run.
    for (const core::GameEvent& e : events ? events->events : kNoEvents) {
        if (std::holds_alternative<core::ev::Explosion>(e)) {
            blasted = true;
            if (f.placed) {
                // A blast out of hearing is not recorded either, so it adds nothing to later pitch
                // or to the chord.
                if (auto at = placement_of(f, e, Place::AtCell, kBlastRange)) {
                    out.placed.push_back({at->gain, at->pan, blast_effect});
                    m.recent.push_back({now, at->gain, at->pan});
                }
            } else {
                // The first blast after a quiet spell plays unchanged; those that follow within
                // the window are pitched.
                if (m.recent.empty())
                    out.plain.push_back({blast_effect});
                else
                    out.pitched.push_back({blast_pitch, blast_effect});
                m.recent.push_back({now, 1.0f, 0.0f});
            }
            continue;
        }
        const std::uint8_t effect = effect_of(e, f, context);
        if (effect == NONE) continue;
        if (const auto* v = std::get_if<core::ev::GoldPicked>(&e)) {
            // The pitch climbs a semitone per piece in the bag: 1 plays unchanged and 13 at double
            // speed. From 10 pieces on, effect 29 sounds as well.
            out.pitched.push_back({semitones(static_cast<float>(v->bag) - 1.0f), effect});
            if (v->bag >= 10) out.plain.push_back({29});
            continue;
        }
        if (const auto* v = std::get_if<core::ev::GoldBanked>(&e)) {
            // A run of 0 counts as 1, as run - 1 would otherwise wrap to a huge index. Run 3 takes
            // entry 2, 4 semitones, a factor of about 1.26; runs past 10 stay on the top note.
            const std::size_t run = std::max<std::size_t>(v->run, 1);
            out.pitched.push_back({semitones(kMajorScale[std::min<std::size_t>(run - 1, 9)]), effect});
            continue;
        }
        const Place place = kRows[e.index()].place;
        if (f.placed && place != Place::Centred) {
            if (auto at = placement_of(f, e, place, kRange))
                out.placed.push_back({at->gain, at->pan, effect});
            // Out of hearing means silent: the event must not fall through to the plain request
            // below, which has no position.
            continue;
        }
        out.plain.push_back({effect});
    }
    // Moves on once per frame with an explosion, heard or not, so simultaneous blasts share one of
    // the three effects and the next such frame takes another.
    if (blasted) ++m.explosion_turn;

    explosions_chord(m, f, now, out);
    if (!f.game) {
        // Forgets the last seen seconds, so the next match's countdown and warning are not held
        // back by values from this one.
        m.in_countdown = false;
        m.timed = false;
        return;
    }
    countdown_beeps(m, *f.game, out);
    ten_second_warning(m, *f.game, out);
}

}  // namespace kestrova::client::audio
