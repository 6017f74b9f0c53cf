/*
 * Tells the paired pads what to show and when to vibrate. Once a frame in PostUpdate,
 * publish_pad_state gathers a PadScreen from the world, pad_view turns it into four seat slots,
 * and sync_pad_state sends the JSON when it differs from last_state_text. Beside it, buzz_pads
 * runs the frame's game events through frame_cues and send_haptic, which thin them out for each
 * seat. Both paths use seat_player to match seats to players and change RemotePads only through
 * resource_mut, after cheaper read-only checks.
 */
#include "client/remote_pad/pad_state.hpp"

#include <algorithm>
#include <cmath>

#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/remote_pad/link.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/palette.hpp"
#include "core/game/game.hpp"
#include "core/game/br_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::remote_pad {

namespace pad = protocol::pad;
namespace ev = core::ev;

namespace {

constexpr double kHapticGap = 0.15;

std::uint8_t channel(float c) {
    const double v = std::round(static_cast<double>(c) * 255.0);  // half away from zero
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

std::size_t own_player(const session::Match& match) { return match.online ? match.online->seat : 0; }

bool match_over(const core::Game& game) { return game.phase.kind == core::PhaseKind::MatchOver; }

}  // namespace

std::string colour_text(float r, float g, float b) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "#";
    for (const float c : {r, g, b}) {
        const std::uint8_t v = channel(c);
        out += kHex[v >> 4];
        out += kHex[v & 15];
    }
    return out;
}

std::string seat_colour(std::size_t seat) {
    const ui::Rgb& c = ui::slot_rgb(seat);
    return colour_text(c[0], c[1], c[2]);
}

std::string team_colour(std::size_t team) {
    const ui::Rgb& c = ui::palette_rgb(team);
    return colour_text(c[0], c[1], c[2]);
}

// With two local players, seats 0 and 1 give players 0 and 1, and seats 2 and 3 give none. In a
// campaign the result for seat 0 can be a higher index, since an online match puts this machine's
// player at its own seat.
std::optional<std::size_t> seat_player(const session::Match& match, std::size_t seat) {
    if (session::is_campaign(match)) return seat == 0 ? std::optional<std::size_t>(own_player(match)) : std::nullopt;
    if (seat < match.local_players) return seat;
    return std::nullopt;
}

pad::PadView pad_view(const PadScreen& s) {
    pad::PadView view;
    const session::Match* m = s.in_game ? s.match : nullptr;
    // A finished match counts as a menu, so the pads switch to menu control on the result screen.
    const bool playing_screen =
        m && !s.modal_open && s.local_idle && !s.tutorial_open && !match_over(m->game);
    // "menu" wins over "pause": a paused match with the pairing modal open still reports "menu".
    view.ui = !playing_screen ? "menu" : (m->game.paused || s.pause_shown) ? "pause" : "match";
    view.br = s.match && core::mode_as<core::BrState>(s.match->game) != nullptr;
    const bool on_match = view.ui == "match";
    for (std::size_t j = 0; j < 4; ++j) {
        pad::PadSlotView seat;
        seat.color = seat_colour(j);
        if (!m) {
            seat.active = j == 0;
            view.slots.push_back(std::move(seat));
            continue;
        }
        const core::Game& game = m->game;
        const std::optional<std::size_t> p = seat_player(*m, j);
        const core::Player* t = p && *p < game.players.size() ? &game.players[*p] : nullptr;
        // Outside a running match only seat 0 stays active, so a single pad steers the menus and
        // the pause screen.
        seat.active = on_match ? p.has_value() : (j == 0 && p.has_value());
        if (p && view.br)
            seat.color = team_colour(t && game.rules.team_size > 1 ? t->team : *p);
        else if (p)
            seat.color = seat_colour(std::min<std::size_t>(*p, 3));
        // In battle royale a dead player's seat has the detonator too, whatever bombs the player
        // carried.
        seat.detonator = on_match && t && ((t->remote && !t->pierce) || (view.br && !t->alive));
        seat.alive = t ? t->alive : true;
        seat.holding = on_match && t && t->holding;
        const bool over = match_over(game);
        // Not tied to on_match: after the match is over the view says "menu", yet seat 0 may still
        // emote there, even with its player dead. Before that, a living player is needed.
        seat.can_emote = !s.modal_open && s.local_idle && !s.tutorial_open && !s.pause_shown && t && !game.paused &&
                         (over ? j == 0 : t->alive);
        if (seat.can_emote) {
            const std::span<const std::string> worn = j == 0 ? s.own_emotes : std::span<const std::string>();
            seat.emotes = protocol::emote_slots(worn);
        }
        view.slots.push_back(std::move(seat));
    }
    return view;
}

void sync_pad_state(RemotePads& pads, const PadScreen& screen) {
    if (!std::holds_alternative<host_state::Hosted>(pads.state) || !pads.link) return;
    std::string text = pad::to_json(pad::HostClientMsg{pad::host_client::State{pad_view(screen)}});
    // Before the first send last_state_text is empty, which equals no text, so the first state
    // goes out.
    if (pads.last_state_text == text) return;
    (void)pads.link->outgoing.send(text);
    pads.last_send = pads.now;
    pads.last_state_text = std::move(text);
}

std::vector<Cue> frame_cues(const session::Match& match, std::span<const core::GameEvent> events) {
    const core::Game& game = match.game;
    std::vector<Cue> out;
    // A seat without a player yields an empty optional, which equals no slot, so it gets no cue.
    const auto cue_for = [&](std::size_t slot, pad::HapticKind kind) {
        for (std::size_t k = 0; k < 4; ++k)
            if (seat_player(match, k) == slot) out.push_back({k, kind});
    };
    // The winner's team mates are cued too: if player 1 wins and player 0 shares the team, both
    // their seats get Win. No winner means no cue, and an index outside the player list is never
    // used to look up a team.
    const auto win = [&](std::optional<std::uint8_t> w) {
        if (!w) return;
        const bool known = *w < game.players.size();
        for (std::size_t k = 0; k < 4; ++k) {
            const auto p = seat_player(match, k);
            if (!p) continue;
            const bool mate = known && *p < game.players.size() && game.players[*p].team == game.players[*w].team;
            if (*p == *w || mate) out.push_back({k, pad::HapticKind::Win});
        }
    };
    for (const core::GameEvent& e : events) {
        if (const auto* b = std::get_if<ev::BombPlaced>(&e)) {
            // The event names only a cell, so the owner comes from the bomb lying there. Bomb
            // positions have 256 units to a cell: x = 896 shifted by 8 is cell 3. If no bomb is in
            // that cell any more, no cue is made.
            const auto at = std::find_if(game.bombs.begin(), game.bombs.end(), [&](const core::Bomb& bomb) {
                return (bomb.x >> 8) == b->x && (bomb.y >> 8) == b->y;
            });
            if (at != game.bombs.end()) cue_for(at->owner, pad::HapticKind::Bomb);
        } else if (const auto* d = std::get_if<ev::PlayerDied>(&e)) {
            cue_for(d->player, pad::HapticKind::Death);
        } else if (const auto* r = std::get_if<ev::RoundOver>(&e)) {
            win(r->winner);
        } else if (const auto* o = std::get_if<ev::MatchOver>(&e)) {
            win(o->winner);
        }
    }
    return out;
}

void send_haptic(RemotePads& pads, std::vector<Cue>& sent, double now, Cue cue) {
    if (cue.seat > 3 || !pads.seats[cue.seat].connected) return;
    if (std::find(sent.begin(), sent.end(), cue) != sent.end()) return;
    sent.push_back(cue);
    // A cue inside the gap is dropped, not delayed, and doesn't extend the gap. After a Bomb cue
    // at 10.00 s, a Death at 10.10 s is lost, while one at 10.16 s goes out. Of two kinds in one
    // frame, the earlier event wins.
    if (now - pads.last_haptic[cue.seat] < kHapticGap) return;
    pads.last_haptic[cue.seat] = now;
    pad_link_send_json(pads, pad::host_client::Haptic{static_cast<std::uint8_t>(cue.seat), cue.kind});
}

void pad_haptics(RemotePads& pads, const session::Match& match, std::span<const core::GameEvent> events, double now) {
    if (!pads.link || std::none_of(pads.seats.begin(), pads.seats.end(), [](const PadSeat& s) { return s.connected; }))
        return;
    // This list lives for one call, so the limit of one cue of a kind per frame holds only if the
    // frame's events arrive in a single call. It also merges the two Win cues of a round and a
    // match ending together.
    std::vector<Cue> sent;
    for (const Cue& cue : frame_cues(match, events)) send_haptic(pads, sent, now, cue);
}

namespace {

void publish_pad_state(engine::World& world) {
    const auto& seen = world.resource<RemotePads>();
    if (!std::holds_alternative<host_state::Hosted>(seen.state) || !seen.link) return;
    PadScreen screen;
    const auto* app_state = world.get_resource<engine::State<AppState>>();
    screen.in_game = app_state && app_state->get() == AppState::InGame;
    screen.match = world.get_resource<session::Match>();
    screen.modal_open = seen.modal_open;
    screen.local_idle = local_pad_idle(world.resource<LocalController>());
    screen.tutorial_open = input::nav_claimed(world, input::NavClaim::Tutorial);
    screen.pause_shown = input::nav_claimed(world, input::NavClaim::Pause);
    const auto* settings = world.get_resource<settings::Settings>();
    // own_emotes only points into the match or the settings, so the screen must not outlive this
    // run. In an online match the settings are not consulted, even when the seat has no entry in
    // looks.
    if (screen.match && screen.match->online) {
        const auto& online = *screen.match->online;
        if (online.seat < online.looks.size()) screen.own_emotes = online.looks[online.seat].emotes;
    } else if (settings) {
        screen.own_emotes = settings->looks.emotes;
    }
    // Compared before the write, so a steady screen marks nothing.
    std::string text = pad::to_json(pad::HostClientMsg{pad::host_client::State{pad_view(screen)}});
    if (seen.last_state_text == text) return;
    sync_pad_state(*world.resource_mut<RemotePads>(), screen);
}

void buzz_pads(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    const auto* events = world.get_resource<session::FrameEvents>();
    const auto& seen = world.resource<RemotePads>();
    if (!match || !events || events->events.empty() || !seen.link) return;
    // This is the game's capped clock, not the raw one host_pads reads, so last_haptic must not be
    // compared with times taken from that one.
    const double now = world.resource<engine::Time>().elapsed.as_secs_f64();
    pad_haptics(*world.resource_mut<RemotePads>(), *match, events->events, now);
}

}  // namespace

void add_publish_systems(engine::App& app) {
    app.add_systems(engine::PostUpdate, engine::group(publish_pad_state, buzz_pads).in_set(RemotePadSet::Publish));
}

}  // namespace kestrova::client::remote_pad
