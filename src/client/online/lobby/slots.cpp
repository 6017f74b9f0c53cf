/*
 * Turns the server's room view into the list of seats the member panel draws, and a seat's state
 * into its caption. room_seats picks the order, figure and colour of each seat and has
 * make_room_slot fill in the member's own data, where a skin replaces the seat's figure. All of it
 * is computed from the arguments, with no state kept between calls.
 */
#include "client/online/lobby/slots.hpp"

#include <algorithm>
#include <numeric>

#include "client/ui/palette.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::lobby {

namespace {

using engine::render::srgb;

constexpr std::uint32_t kFrameNumbers = 9;  // frames 0..8 have a picture

// The order of the tests is the precedence: a ranked room shows its members as ready whatever
// their flags, and a host who has lost the connection still shows as host, not as dropped.
SlotState member_state(const protocol::RoomView& room, std::size_t index) {
    if (room.ranked) return SlotState::Ready;
    if (index == room.host) return SlotState::Host;
    const protocol::MemberView& m = room.members[index];
    if (!m.connected) return SlotState::Dropped;
    return m.ready ? SlotState::Ready : SlotState::Waiting;
}

}  // namespace

// Wraps after eight, so index 9 gets colour 1.
engine::render::Color seat_colour(std::size_t index) { return ui::palette_colour(index & 7); }

RoomSlot make_room_slot(const protocol::RoomView& room, std::size_t index, std::uint8_t figure,
                        engine::render::Color colour) {
    const protocol::MemberView& m = room.members[index];
    RoomSlot s;
    s.state = member_state(room, index);
    s.figure = figure;
    // Without a known skin the figure passed in stays. Ordinals 0 to 66 become figures 32 to 98,
    // and from 67 on they share 99, which also keeps the sum within a byte.
    if (m.looks.skin)
        if (const auto n = protocol::skin_ordinal(*m.looks.skin))
            s.figure = *n < kLateSkinFigure - kSkinFigures ? std::uint8_t(kSkinFigures + *n) : kLateSkinFigure;
    // The frame is taken only if the id is in the catalogue and belongs to the frame slot;
    // otherwise, or from frame number 9 up, has_frame stays false.
    if (m.looks.frame)
        if (const auto row = protocol::cosmetic_exists(*m.looks.frame);
            row && protocol::cosmetic_catalogue()[*row].slot == protocol::CosmeticSlot::Frame) {
            const std::uint32_t n = protocol::cosmetic_kind_index(*row);
            if (n < kFrameNumbers) {
                s.has_frame = true;
                s.frame_sprite = static_cast<sprites::SpriteId>(kProfileFrames + n);
            }
        }
    s.name = m.name;
    s.rank = m.rank;
    s.team = m.team;
    s.clan = m.clan;
    s.is_me = index == room.you;
    s.colour = colour;
    return s;
}

std::vector<RoomSlot> room_seats(const protocol::RoomView& room) {
    std::vector<RoomSlot> out;
    const std::size_t n = room.members.size();
    if (room.settings.mode == core::Mode::BattleRoyale) {
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), std::size_t{0});
        // No team first (as -1), then the teams upwards; the list's order within each.
        const auto key = [&](std::size_t i) { return room.members[i].team ? int(*room.members[i].team) : -1; };
        // Must be stable: the figures below depend on a member's place within the team, which
        // would otherwise change between equal keys.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
        int run_team = -1;  // the team of the run met so far
        std::size_t run = 0;
        for (const std::size_t i : order) {
            const auto team = room.members[i].team;
            if (!team) {
                run_team = -1;
                out.push_back(make_room_slot(room, i, std::uint8_t(i & 31), seat_colour(i)));
                continue;
            }
            // Counts the member's place within the team, starting again at 0 when the team
            // changes. This relies on the sort having put team mates next to each other.
            run = run_team == int(*team) ? run + 1 : 0;
            run_team = int(*team);
            const std::uint8_t t = *team & 7;
            // Team mates share a colour and differ by figure, in steps of eight: five members of
            // team 2 get 2, 10, 18, 26 and again 2. The masks keep the result within 0 to 31.
            out.push_back(make_room_slot(room, i, std::uint8_t(t + 8 * (run & 3)), seat_colour(t)));
        }
        return out;
    }
    // Always four seats; members past the fourth are not drawn in these modes.
    for (std::size_t i = 0; i < 4; ++i) {
        if (i < n) {
            out.push_back(make_room_slot(room, i, std::uint8_t(i), seat_colour(i)));
            continue;
        }
        RoomSlot empty;
        empty.figure = std::uint8_t(i);
        empty.colour = seat_colour(i);
        empty.state = room.settings.bots ? SlotState::Bot : SlotState::Open;
        out.push_back(std::move(empty));
    }
    return out;
}

StatusLabel member_status_label(Lang lang, SlotState state) {
    const auto pick = [lang](const char* pt, const char* en, const char* es) {
        return std::string(lang == Lang::Pt ? pt : lang == Lang::En ? en : es);
    };
    const auto grey = srgb(0.55f, 0.52f, 0.62f);
    switch (state) {
        case SlotState::Host: return {pick("anfitrião", "host", "anfitrión"), 35, srgb(1.0f, 0.831f, 0.298f)};
        case SlotState::Ready: return {pick("pronto", "ready", "listo"), 31, srgb(0.45f, 0.90f, 0.50f)};
        case SlotState::Waiting: return {pick("aguardando", "waiting", "esperando"), 255, srgb(0.659f, 0.714f, 0.824f)};
        case SlotState::Dropped: return {pick("caiu", "dropped", "se cayó"), 24, srgb(1.0f, 0.62f, 0.22f)};
        case SlotState::Bot: return {"CPU", 255, grey};
        case SlotState::Open: break;
    }
    // Reached by Open through the break above, and by a value outside the enum.
    return {pick("livre", "open", "libre"), 255, grey};
}

}  // namespace kestrova::client::lobby
