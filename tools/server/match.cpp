#include "server/match.hpp"

#include <algorithm>
#include <atomic>
#include <utility>

#include "core/modes/match_step.hpp"
#include "protocol/full_state.hpp"
#include "protocol/hash.hpp"
#include "protocol/room_rules.hpp"
#include "protocol/server_msg.hpp"
#include "protocol/state_intake.hpp"

namespace kestrova::server {
namespace {

std::string as_text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Each thread's own number, never used again by another (a thread id may be).
std::uint64_t thread_serial() {
    static std::atomic<std::uint64_t> next{1};
    thread_local const std::uint64_t mine = next.fetch_add(1, std::memory_order_relaxed);
    return mine;
}

// The messages of one step, each made once for all the seats that need it.
struct Builder {
    explicit Builder(RoomMatch& match) : m(match) {}
    RoomMatch& m;
    StepMessages out;
    std::uint32_t frame = m.now->game.total_steps;
    std::vector<std::uint8_t> scratch;
    std::optional<std::size_t> snapshot;
    // Per state a link holds: its update's message, or none when the patch
    // does not rebuild the new state from it.
    std::vector<std::pair<const SentState*, std::optional<std::size_t>>> updates;
    std::vector<std::pair<const SentState*, std::size_t>> deltas;

    std::size_t add(const std::vector<std::uint8_t>& bytes) {
        out.messages.push_back(as_text(bytes));
        return out.messages.size() - 1;
    }

    std::size_t whole() {
        if (!snapshot) {
            protocol::encode_snapshot(scratch, frame, 0, m.events, m.now->bytes);
            snapshot = add(scratch);
        }
        return *snapshot;
    }

    std::optional<std::size_t> update_from(const SentState& held) {
        for (const auto& [state, message] : updates)
            if (state == &held) return message;
        protocol::server_msg::Update u;
        u.frame = frame;
        u.patch = protocol::make_state_patch(held.game, m.now->game);
        // What the link will make of the patch, as the client makes it.
        core::Game rebuilt = held.game;
        protocol::apply_frame_update(u, rebuilt);
        std::optional<std::size_t> message;
        if (protocol::encode_full_state(rebuilt) == m.now->bytes) {
            protocol::encode_update(scratch, frame, 0, m.events, u.patch);
            message = add(scratch);
        }
        updates.emplace_back(&held, message);
        return message;
    }

    std::size_t delta_from(const SentState& key) {
        for (const auto& [state, message] : deltas)
            if (state == &key) return message;
        const auto patch = protocol::make_delta(key.bytes, m.now->bytes);
        protocol::encode_delta(scratch, frame, 0, m.events, key.game.total_steps, protocol::fnv1a_32(m.now->bytes),
                               patch);
        deltas.emplace_back(&key, add(scratch));
        return deltas.back().second;
    }
};

}  // namespace

SentPtr sent_state(const core::Game& game) {
    auto s = std::make_shared<SentState>();
    s->game = game;
    s->bytes = protocol::encode_full_state(s->game);
    return s;
}

RoomMatch::RoomMatch() = default;
RoomMatch::RoomMatch(RoomMatch&&) noexcept = default;
RoomMatch& RoomMatch::operator=(RoomMatch&&) noexcept = default;
RoomMatch::~RoomMatch() = default;

MatchPlan plan_match(const protocol::RoomSettings& settings, std::span<const std::optional<std::uint8_t>> teams) {
    MatchPlan plan;
    plan.setup.rules = settings.rules;
    plan.setup.map = settings.map;
    plan.setup.mode = settings.mode;
    const std::size_t people = teams.size();
    const std::size_t players = !settings.bots                              ? people
                                : settings.mode == core::Mode::BattleRoyale ? std::size_t(settings.rules.slots)
                                                                            : std::size_t(4);
    plan.setup.players = std::uint8_t(std::max(players, people));
    plan.setup.bots = std::uint8_t(plan.setup.players - people);
    plan.slots = protocol::member_teams(settings, teams);
    return plan;
}

bool seat_people(core::Game& game, std::span<const std::uint8_t> slots) {
    for (std::uint8_t slot : slots)
        if (slot >= game.players.size()) return false;
    for (core::Player& p : game.players) {
        const bool person = std::find(slots.begin(), slots.end(), p.slot) != slots.end();
        if (person) p.bot.reset();
        else if (!p.bot) p.bot = core::BotMemory{};
    }
    return true;
}

std::optional<core::Game> seated_match(const MatchPlan& plan, std::uint64_t seed) {
    core::Game game = core::new_match(plan.setup, seed);
    if (!seat_people(game, plan.slots)) return std::nullopt;
    return game;
}

RoomMatch begin_match(core::Game game, std::uint64_t seed, std::span<const SeatId> members,
                      std::span<const std::uint8_t> slots) {
    RoomMatch m;
    m.game = std::move(game);
    m.seed = seed;
    for (std::size_t i = 0; i < members.size() && i < slots.size(); ++i) {
        MatchSeat seat;
        seat.seat = members[i];
        seat.slot = slots[i];
        m.seats.push_back(seat);
    }
    // The two event lists take turns as the step's: both get the room
    // new_match made for one.
    m.events.reserve(m.game.events.capacity());
    std::swap(m.events, m.game.events);
    m.now = sent_state(m.game);
    return m;
}

bool set_seat_link(RoomMatch& m, MatchSeat& seat, std::optional<std::uint64_t> link) {
    if (seat.slot < m.game.players.size()) {
        // Away, the member's miner goes on under a bot's mind; back, it is
        // the member's again.
        auto& bot = m.game.players[seat.slot].bot;
        if (link && !m.piloted) bot.reset();
        else if (!bot) bot = core::BotMemory{};
    }
    if (link == seat.link) return false;
    seat.link = link;
    seat.held.reset();
    seat.key.reset();
    // A new link's client counts its inputs from one again.
    seat.input = 0;
    seat.last_seq = 0;
    seat.since_whole = 0;
    seat.want_whole = false;
    return true;
}

void step_game(RoomMatch& m) {
    // The core keeps what a step works in per thread, sized when a match is
    // made; a room's match is made on the thread that took its start and
    // stepped on whichever of the clock's threads comes, so each thread
    // sizes it for itself the first time.
    if (const std::uint64_t here = thread_serial(); m.sized_on != here) {
        core::size_step_storage(m.game);
        m.sized_on = here;
    }
    core::step(m.game);
    m.events.clear();
    std::swap(m.events, m.game.events);
}

void put_inputs(RoomMatch& m) {
    for (const MatchSeat& seat : m.seats)
        if (seat.link) core::set_input(m.game, seat.slot, seat.input);
}

void step_match(RoomMatch& m) {
    put_inputs(m);
    step_game(m);
    m.now = sent_state(m.game);
}

bool wants_every_whole(const RoomMatch& m, std::uint16_t round_before) {
    if (m.game.round != round_before || m.game.phase.kind == core::PhaseKind::MatchOver) return true;
    return std::any_of(m.events.begin(), m.events.end(),
                       [](const core::GameEvent& e) { return std::holds_alternative<core::ev::RoundStart>(e); });
}

StepMessages build_messages(RoomMatch& m, bool every_whole, bool last) {
    Builder b(m);
    const bool deltas = m.game.mode == core::Mode::Campaign && !last;
    for (std::size_t i = 0; i < m.seats.size(); ++i) {
        MatchSeat& seat = m.seats[i];
        if (!seat.link) continue;
        ++seat.since_whole;
        bool whole = every_whole || !seat.held || seat.want_whole || seat.since_whole >= kWholeEvery;
        std::size_t message = 0;
        if (!whole) {
            if (auto update = b.update_from(*seat.held)) message = *update;
            else whole = true;
        }
        // A link that asked was left without a key state it can trust.
        if (whole) message = deltas && seat.key && !seat.want_whole ? b.delta_from(*seat.key) : b.whole();
        b.out.out.push_back({i, message, whole});
    }
    return std::move(b.out);
}

void delivered(RoomMatch& m, const Outgoing& o) {
    MatchSeat& seat = m.seats[o.seat];
    seat.held = m.now;
    if (!o.whole) return;
    seat.key = m.now;
    seat.since_whole = 0;
    seat.want_whole = false;
}

}  // namespace kestrova::server
