/*
 * Applies incoming match states to a NetSync and builds the patches and deltas that the other side
 * applies. Each receiver makes a complete game first and only then hands it to push_server_state,
 * so a refused message leaves the confirmed states as they were. Updates build on the newest
 * confirmed state, while deltas build on the raw bytes in `key_bytes`, which must belong to
 * `key_frame`. make_delta and make_state_patch must stay in step with apply_delta and
 * apply_frame_update, as each pair shares one format.
 */
#include "protocol/state_intake.hpp"

#include <algorithm>

#include "protocol/full_state.hpp"
#include "protocol/hash.hpp"

namespace kestrova::protocol {

namespace {

inline constexpr std::int32_t kHidden = -1'000'000;  // a player this state does not show

// The delta's own varint: up to ten bytes, of the tenth only the lowest bit.
struct DeltaReader {
    std::span<const std::uint8_t> data;
    // Never passes data.size(), so `data.size() - in.at` in apply_delta cannot wrap below zero.
    std::size_t at = 0;

    // Seven bits a byte, lowest first, with the top bit set while more follow: AC 02 gives 0x2C |
    // 2 << 7 = 300. Gives nothing when the input ends inside a number.
    std::optional<std::uint64_t> varint() {
        std::uint64_t v = 0;
        for (unsigned i = 0; i < 10; ++i) {
            if (at == data.size()) return std::nullopt;
            const std::uint8_t b = data[at++];
            // Nine bytes have filled bits 0 to 62, so the tenth has room for bit 63 alone and may
            // not announce another byte.
            if (i == 9) {
                if (b & 0x80) return std::nullopt;
                return v | (std::uint64_t(b & 1) << 63);
            }
            v |= std::uint64_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) return v;
        }
        return std::nullopt;
    }
};

}  // namespace

Result<void, std::string> receive_snapshot(NetSync& sync, const server_msg::Snapshot& msg, double now) {
    auto game = decode_full_state(msg.state);
    if (!game) return Err{std::move(game.error())};
    // Only campaign matches keep the bytes for later deltas. Clearing the flag lets the next delta
    // that fails ask for a whole state again.
    if (game->mode == core::Mode::Campaign) {
        sync.key_bytes = msg.state;
        sync.key_frame = msg.frame;
        sync.whole_state_asked = false;
    }
    const bool first = sync.server_states.empty();
    push_server_state(sync, {std::move(*game), msg.events.events, msg.frame, first}, now);
    return {};
}

bool receive_frame(NetSync& sync, const server_msg::Update& msg, double now) {
    // With no confirmed state there is nothing to patch; the update is skipped, and true keeps the
    // caller from taking it for an unsafe one.
    if (sync.server_states.empty()) return true;
    // The patch goes onto a copy, so a state refused below leaves the stored one unchanged.
    core::Game game = sync.server_states.back().game;
    apply_frame_update(msg, game);
    // The patch's records come from the network like a whole state does, and
    // the prediction steps the result: it must be as safe to step.
    if (!safe_to_step(game)) return false;
    push_server_state(sync, {std::move(game), msg.events.events, msg.frame, false}, now);
    return true;
}

// Whatever the patch does not carry keeps its value from `g`. Cell indices and slots outside the
// state's own lists are skipped.
void apply_frame_update(const server_msg::Update& msg, core::Game& g) {
    const StatePatch& patch = msg.patch;
    g.total_steps = msg.frame;
    g.round_steps = patch.round_steps;
    g.paused = patch.paused_by.has_value();
    g.paused_by = patch.paused_by.value_or(0);
    g.phase = patch.phase;
    g.wall_drops = patch.pick;
    for (const auto& change : patch.tiles)
        if (change.index < g.tiles.size()) g.tiles[change.index] = change.tile;
    // Tiles arrive as changes but fire as the full list of burning cells, so the old fire must go
    // first or cells that have burnt out would stay alight.
    std::fill(g.flames.begin(), g.flames.end(), core::Flame{});
    for (const auto& change : patch.fire)
        if (change.index < g.flames.size()) g.flames[change.index] = change.fire;
    core::forget_lit(g.lit);
    core::forget_written_rows(g.written);
    g.bombs = patch.bombs;
    // Every player is first hidden and given its alive bit, then the records below replace those
    // the patch lists. `alive` 0b101 means slots 0 and 2 live; slots 32 apart share a bit.
    for (std::size_t s = 0; s < g.players.size(); ++s) {
        core::Player& p = g.players[s];
        p.alive = (patch.alive >> (s % 32)) & 1u;
        p.x = p.y = kHidden;
        p.moved = false;
    }
    for (const auto& record : patch.players)
        if (record.slot < g.players.size()) g.players[record.slot] = record;
    if (auto* br = std::get_if<core::BrState>(&g.mode_state)) {
        if (patch.royale) {
            br->radar_step = patch.royale->radar_step;
            br->radar = patch.royale->radar;
        }
        // A slot now dead and not yet marked gets this round step; one already marked keeps its
        // earlier step.
        for (std::size_t s = 0; s < br->eliminated.size(); ++s)
            if (!((patch.alive >> (s % 32)) & 1u) && !br->eliminated[s]) br->eliminated[s] = patch.round_steps;
    }
    // Must come last: it derives values such as a glove's `glove_until` from the bombs, which have
    // to be in place by then.
    derive_uncarried(g);
}

// Each applied delta becomes the key for the next: with key frame 10, a delta of base 10 and frame
// 12 moves the key to 12, and the following one must name 12.
std::optional<ClientMsg> receive_delta(NetSync& sync, const server_msg::Delta& msg, double now) {
    if (sync.key_bytes && sync.key_frame == msg.base) {
        if (auto rebuilt = rebuild_from_delta(*sync.key_bytes, msg)) {
            sync.key_frame = msg.frame;
            sync.key_bytes = std::move(rebuilt->first);
            const bool first = sync.server_states.empty();
            push_server_state(sync, {std::move(rebuilt->second), msg.events.events, msg.frame, first}, now);
            return std::nullopt;
        }
    }
    // One request is enough: later deltas that fail are dropped silently until a campaign snapshot
    // clears the flag.
    if (sync.whole_state_asked) return std::nullopt;
    sync.whole_state_asked = true;
    return client_msg::RequestState{};
}

// Each operation is a varint with its kind in the low two bits and a byte count above: 0 takes
// bytes from the delta, 1 copies from the base at cursor `c`, 2 moves the cursor and then copies.
// So 9 = 2 << 2 | 1 copies two bytes.
std::optional<std::vector<std::uint8_t>> apply_delta(std::span<const std::uint8_t> base,
                                                     std::span<const std::uint8_t> data) {
    DeltaReader in{data};
    const auto length = in.varint();
    // Checked before the reserve, so a corrupt length cannot claim a huge block of memory.
    if (!length || *length > kMaxDeltaResult) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(*length));
    std::int64_t c = 0;
    const auto base_len = std::int64_t(base.size());
    while (out.size() < *length) {
        const auto op = in.varint();
        if (!op) return std::nullopt;
        const std::uint64_t n = *op >> 2;
        // A count of zero would make no progress, and a larger one than is left would overshoot;
        // refusing both makes the loop end at exactly `length` bytes.
        if (n == 0 || n > *length - out.size()) return std::nullopt;
        switch (*op & 3) {
            case 0:
                if (n > data.size() - in.at) return std::nullopt;
                out.insert(out.end(), data.begin() + std::ptrdiff_t(in.at), data.begin() + std::ptrdiff_t(in.at + n));
                in.at += std::size_t(n);
                break;
            case 2: {
                const auto z = in.varint();
                if (!z) return std::nullopt;
                // Undoes zigzag: 4 gives 2, and 3 gives 1 ^ -1 = -2.
                const std::int64_t move = std::int64_t(*z >> 1) ^ -std::int64_t(*z & 1);
                // Compared with the room on either side instead of adding first, so an extreme
                // move cannot overflow `c`.
                if (move < -c || move > base_len - c) return std::nullopt;
                c += move;
                [[fallthrough]];
            }
            case 1:
                // Literals advance the cursor too and may have carried it past the base's end.
                if (c > base_len || std::int64_t(n) > base_len - c) return std::nullopt;
                out.insert(out.end(), base.begin() + c, base.begin() + c + std::int64_t(n));
                break;
            default: return std::nullopt;
        }
        // Moving on after literals as well keeps the cursor aligned when bytes were replaced one
        // for one, so the next copy needs no move.
        c += std::int64_t(n);
    }
    if (in.at != data.size()) return std::nullopt;
    return out;
}

std::optional<std::pair<std::vector<std::uint8_t>, core::Game>> rebuild_from_delta(
    std::span<const std::uint8_t> key_bytes, const server_msg::Delta& msg) {
    auto bytes = apply_delta(key_bytes, msg.patch);
    // The hash catches a base that differs from the sender's before the bytes are decoded.
    if (!bytes || fnv1a_32(*bytes) != msg.check) return std::nullopt;
    auto game = decode_game(*bytes);
    if (!game) return std::nullopt;
    return std::pair{std::move(*bytes), std::move(*game)};
}

// From ABCD to ABXCD the front is 2, the back 2 and the middle X. After the length 5 come 9 (copy
// two), 4 and X, then 10 with move 2 - 3 = -1 to reach CD.
std::vector<std::uint8_t> make_delta(std::span<const std::uint8_t> base, std::span<const std::uint8_t> target) {
    std::size_t front = 0;
    while (front < base.size() && front < target.size() && base[front] == target[front]) ++front;
    std::size_t back = 0;
    // The back may only use what the front left, so the two never overlap in either input: AA to
    // AAA gives front 2, back 0.
    while (back < base.size() - front && back < target.size() - front &&
           base[base.size() - 1 - back] == target[target.size() - 1 - back])
        ++back;
    std::vector<std::uint8_t> out;
    Writer w(out);
    w.varint(target.size());
    if (front > 0) w.varint(std::uint64_t(front) << 2 | 1);
    const std::size_t middle = target.size() - front - back;
    if (middle > 0) {
        w.varint(std::uint64_t(middle) << 2 | 0);
        w.raw(target.subspan(front, middle));
    }
    if (back > 0) {
        // The cursor stands at front + middle; the shared back starts at base.size() - back.
        const std::int64_t move = std::int64_t(base.size() - back) - std::int64_t(front + middle);
        w.varint(std::uint64_t(back) << 2 | 2);
        w.zigzag64(move);
    }
    return out;
}

StatePatch make_state_patch(const core::Game& before, const core::Game& after) {
    StatePatch p;
    p.phase = after.phase;
    p.round_steps = after.round_steps;
    if (after.paused) p.paused_by = after.paused_by;
    p.pick = after.wall_drops;
    for (std::size_t s = 0; s < after.players.size(); ++s)
        if (after.players[s].alive) p.alive |= 1u << (s % 32);
    // Cells are addressed by u16; a grid that changed size sends every tile.
    const std::size_t cells = std::min<std::size_t>(after.tiles.size(), 0x10000);
    const bool same_grid = before.tiles.size() == after.tiles.size();
    for (std::size_t i = 0; i < cells; ++i)
        if (!same_grid || before.tiles[i] != after.tiles[i]) p.tiles.push_back({std::uint16_t(i), after.tiles[i]});
    // Fire is not compared with `before`, as the receiver clears all of it first.
    const std::size_t fire_cells = std::min<std::size_t>(after.flames.size(), 0x10000);
    for (std::size_t i = 0; i < fire_cells; ++i)
        if (after.flames[i] != core::Flame{}) p.fire.push_back({std::uint16_t(i), after.flames[i]});
    p.players = after.players;
    p.bombs = after.bombs;
    // Before the first radar ping there is none to send: a record would make
    // one appear on the other side.
    if (const auto* br = std::get_if<core::BrState>(&after.mode_state); br && br->radar)
        p.royale = BrPatch{br->radar_step, *br->radar};
    return p;
}

}  // namespace kestrova::protocol
