/*
 * Turns the game events of a frame into character voice lines and jingles, then picks the single
 * voice to play from a set of requests. event_voice_requests finds the player behind each event,
 * checks that this player can be heard, and holds lines back by the times kept in VoiceMemory.
 * Those times are written as each request is made, so a voice requested early in a frame already
 * holds back later ones in that frame.
 */
#include "client/audio/voices.hpp"

#include <algorithm>
#include <cstdlib>
#include <variant>

#include "client/audio/listening.hpp"
#include "client/audio/playback.hpp"
#include "client/looks.hpp"
#include "client/records/match.hpp"
#include "core/game/game.hpp"

namespace kestrova::client::audio {
namespace {

constexpr std::int32_t kUnplaced = -1'000'000;

// What stays the same for all events of one call. game must be set before the helpers run, since
// they use it without a check.
struct VoiceFrame {
    const core::Game* game = nullptr;
    bool royale = false;
    std::optional<std::size_t> listener;
};

bool slot_exists(const VoiceFrame& f, std::size_t slot) { return slot < f.game->players.size(); }

// Outside battle royale any existing slot is heard. In battle royale the listener always is, and
// the others only while their cell is on screen.
bool accepted(const VoiceFrame& f, const VoiceContext& c, std::size_t slot) {
    if (!slot_exists(f, slot)) return false;
    if (!f.royale) return true;
    const core::Player& p = f.game->players[slot];
    // Tested before the listener, so even the listener is refused while its x holds this marker.
    if (p.x == kUnplaced) return false;
    if (f.listener && *f.listener == slot) return true;
    return cell_on_screen(c.view, floor_cell(p.x), floor_cell(p.y));
}

std::uint8_t race(const VoiceContext& c, std::size_t slot) { return looks::race_of(*c.races, slot); }

// A casual line that has to pass three tests in turn: the speaker is near enough, enough time has
// passed, and the draw succeeds.
void remark(VoiceMemory& m, const VoiceFrame& f, const VoiceContext& c, std::size_t s, std::uint64_t chance,
            VoiceRequests& out) {
    // Keeps the index into last_remark below 32; players in higher slots make no remarks.
    if (s >= 32) return;
    if (f.royale) {
        if (!accepted(f, c, s)) return;
        if (!f.listener) return;
        if (*f.listener != s) {
            const core::Player& p = f.game->players[s];
            const core::Player& l = f.game->players[*f.listener];
            // The larger of the two axis distances counts, so the reach is a square: 6 cells
            // across and 6 down is still heard, 7 in either direction is not.
            const std::int32_t d = std::max(std::abs(floor_cell(p.x) - floor_cell(l.x)),
                                            std::abs(floor_cell(p.y) - floor_cell(l.y)));
            if (d > 6) return;
        }
    } else if (!slot_exists(f, s)) {
        return;
    }
    // One gap is shared by all speakers and one is the speaker's own, so the same player cannot
    // take every remark.
    if (c.now - m.last_any < 4.5f || c.now - m.last_remark[s] < 8.0f) return;
    // Called only to advance the state, which is then used directly: a chance of 12 passes for
    // remainders 0 to 11, about 12 times in 100.
    next_unit(m.chance);
    if (m.chance % 100 >= chance) return;
    // Times are written only after a successful draw, so a failed one leaves the next event free
    // to try.
    m.last_remark[s] = c.now;
    m.last_any = c.now;
    out.voices.push_back({race(c, s), line::Remark});
}

// Finds the speaker through the bomb lying in the event's cell; the first match wins, and without
// one nobody speaks.
std::optional<std::size_t> bomb_owner_at(const core::Game& game, std::int32_t x, std::int32_t y) {
    for (const core::Bomb& b : game.bombs)
        if (floor_cell(b.x) == x && floor_cell(b.y) == y) return b.owner;
    return std::nullopt;
}

std::optional<std::size_t> kicker_near(const core::Game& game, std::int32_t x, std::int32_t y) {
    for (std::size_t i = 0; i < game.players.size(); ++i) {
        const core::Player& p = game.players[i];
        // A sum below 2 covers the cell itself and its four direct neighbours, not the diagonals.
        // The lowest slot wins when several players qualify.
        if (p.alive && std::abs(floor_cell(p.x) - x) + std::abs(floor_cell(p.y) - y) < 2) return i;
    }
    return std::nullopt;
}

}  // namespace

void event_voice_requests(VoiceMemory& m, const VoiceContext& c, const session::FrameEvents& frame,
                          VoiceRequests& out) {
    // Both pointers are used without further checks below, the races whenever a line is requested.
    if (!c.game || !c.races) return;
    VoiceFrame f;
    f.game = c.game;
    f.royale = std::holds_alternative<core::BrState>(c.game->mode_state);
    f.listener = listening_slot(*c.game, c.spectate);
    const float now = c.now;
    namespace ev = core::ev;
    for (const core::GameEvent& e : frame.events) {
        if (const auto* v = std::get_if<ev::BombPlaced>(&e)) {
            if (const auto s = bomb_owner_at(*f.game, v->x, v->y)) remark(m, f, c, *s, 12, out);
        } else if (const auto* v = std::get_if<ev::BombKicked>(&e)) {
            if (const auto s = kicker_near(*f.game, v->x, v->y)) remark(m, f, c, *s, 12, out);
        } else if (const auto* v = std::get_if<ev::BombThrown>(&e)) {
            remark(m, f, c, v->player, 18, out);
        } else if (std::holds_alternative<ev::PlayerStunned>(e) ||
                   std::holds_alternative<ev::HelmetBroken>(e)) {
            const std::uint8_t p = std::holds_alternative<ev::PlayerStunned>(e)
                                       ? std::get<ev::PlayerStunned>(e).player
                                       : std::get<ev::HelmetBroken>(e).player;
            if (!accepted(f, c, p)) continue;
            // Requested before the time test, so the jinge still sounds when the hurt line is held
            // back.
            out.jingles.push_back({0});
            if (now - m.last_any >= 2.0f) {
                m.last_any = now;
                out.voices.push_back({race(c, p), line::Hurt});
            }
        } else if (const auto* v = std::get_if<ev::PlayerDied>(&e)) {
            if (!accepted(f, c, v->player)) continue;
            // The listener's own death needs only a short gap, so it is seldom lost behind another
            // voice.
            const float gap = f.listener && *f.listener == v->player ? 0.8f : 2.0f;
            if (now - m.last_any < gap) continue;
            m.last_any = now;
            out.voices.push_back({race(c, v->player), line::Death});
        } else if (std::holds_alternative<ev::RoundOver>(e) || std::holds_alternative<ev::MatchOver>(e)) {
            const std::optional<std::uint8_t> winner = std::holds_alternative<ev::RoundOver>(e)
                                                           ? std::get<ev::RoundOver>(e).winner
                                                           : std::get<ev::MatchOver>(e).winner;
            // Victory ignores last_any and keeps its own time, so it follows straight after a
            // death line, while a round and a match ending together give one victory line instead
            // of two. A draw gives none.
            if (!winner || now - m.last_victory < 2.0f) continue;
            m.last_victory = now;
            m.last_any = now;
            out.voices.push_back({race(c, *winner), line::Victory});
        } else if (const auto* v = std::get_if<ev::PlayerRevived>(&e)) {
            if (accepted(f, c, v->player)) out.jingles.push_back({1});
        }
    }
}

std::optional<PlayVoice> choose_voice(std::span<const PlayVoice> requests) {
    std::optional<PlayVoice> chosen;
    for (PlayVoice r : requests) {
        if (r.kind > line::Emote) continue;
        // Races wrap into 0 to 3, so 5 becomes 1.
        r.race = static_cast<std::uint8_t>(r.race % 4);
        // The first request stands unless a later one cuts in; among several that cut in, the last
        // wins.
        if (!chosen || cuts_in(r.kind)) chosen = r;
    }
    return chosen;
}

// Gives a speed from 0.97 up to 1.03 and advances the caller's random state.
float voice_speed(std::uint64_t& state) { return 1.0f + 0.03f * (2.0f * next_unit(state) - 1.0f); }

}  // namespace kestrova::client::audio
