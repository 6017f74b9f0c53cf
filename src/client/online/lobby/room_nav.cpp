/*
 * Decides which entry of the room page an arrow press selects, or whether the press steps a value
 * or confirms. The entries that have a place in a fixed grid of four groups are sorted into
 * drawing order, the selected one is found among them, and the move is worked out from its
 * neighbours. Groups 0 and 3 are rows walked with left and right, groups 1 and 2 are columns
 * walked with up and down. Nothing is kept between calls.
 */
#include "client/online/lobby/room_nav.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace kestrova::client::lobby {

namespace {

using K = menu::EntryKind;
using menu::NavMove;
using menu::NavOutcome;

struct Place {
    int group = 0, place = 0;
};

// The room page's grid: the invite row, the name row, the rules column and
// the action row, each row kind at its place.
struct RowPlace {
    K kind;
    Place at;
};

// Ready and StartRoom share a place; if both were present, the stable sort would keep them in the
// order of the entry list.
constexpr RowPlace kRowPlaces[] = {
    {K::ShareInvite, {0, 0}}, {K::InviteFriends, {0, 1}}, {K::RoomTeam, {1, 0}},  {K::NameField, {1, 1}},
    {K::RoomMode, {2, 0}},    {K::RoomMap, {2, 1}},       {K::RoomSlots, {2, 2}}, {K::RoomTeams, {2, 3}},
    {K::RoomBots, {2, 4}},    {K::Rules, {2, 5}},         {K::LeaveRoom, {3, 0}}, {K::TeamSearch, {3, 1}},
    {K::Ready, {3, 2}},       {K::StartRoom, {3, 2}},
};

std::optional<Place> place_of(K kind) {
    for (const RowPlace& r : kRowPlaces)
        if (r.kind == kind) return r.at;
    return std::nullopt;
}

bool row_group(int group) { return group == 0 || group == 3; }

struct Item {
    std::size_t index;
    Place at;
};

NavOutcome select(std::size_t index) { return {NavOutcome::Kind::Select, index, 0}; }

}  // namespace

NavOutcome room_page_rule(const menu::NavContext& c, NavMove move) {
    const auto& entries = *c.entries;
    if (move == NavMove::Confirm) return {NavOutcome::Kind::Confirm, 0, 0};
    // Only entries with a place take part, so an entry of another kind is stepped over and the
    // arrows never land on it. An item keeps its index in the full entry list, since outcomes name
    // entries by that index and not by sorted position.
    std::vector<Item> items;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (const auto p = place_of(entries[i].kind)) items.push_back({i, *p});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.at.group != b.at.group ? a.at.group < b.at.group : a.at.place < b.at.place;
    });
    const auto me = std::find_if(items.begin(), items.end(), [&](const Item& it) { return it.index == c.selected; });
    // With the selection on an entry outside the grid there is no neighbour to go to, and the
    // default outcome is returned.
    if (me == items.end()) return {};
    const std::size_t pos = static_cast<std::size_t>(me - items.begin());
    const int group = me->at.group;
    const auto first_of = [&](int g) {
        return std::find_if(items.begin(), items.end(), [g](const Item& it) { return it.at.group == g; });
    };
    // Gives end() for an absent group; next_group asks only about a group it has just met, so its
    // result can be dereferenced.
    const auto last_of = [&](int g) {
        auto found = items.end();
        for (auto it = items.begin(); it != items.end(); ++it)
            if (it->at.group == g) found = it;
        return found;
    };
    // The first group present after `g`, landing on the bottom row's last entry.
    const auto next_group = [&]() -> NavOutcome {
        for (std::size_t i = pos + 1; i < items.size(); ++i)
            if (items[i].at.group != group) {
                const int g = items[i].at.group;
                return select(g == 3 ? last_of(g)->index : first_of(g)->index);
            }
        return {};
    };
    switch (move) {
        case NavMove::Up: {
            // Within the columns, up is the previous item, even across groups: from the first
            // setting of group 2 it reaches the last row of group 1. Only a row above is entered
            // at its first entry.
            if (!row_group(group)) {
                if (pos == 0) return {};
                const Item& prev = items[pos - 1];
                return select(row_group(prev.at.group) ? first_of(prev.at.group)->index : prev.index);
            }
            // From a row the whole row is left at once. With NameField above LeaveRoom and Ready,
            // up from either button gives NameField, while down from NameField gives Ready, the
            // last of the row.
            const auto start = first_of(group);
            if (start == items.begin()) return {};
            const int g = std::prev(start)->at.group;
            return select(row_group(g) ? first_of(g)->index : std::prev(start)->index);
        }
        case NavMove::Down:
            if (!row_group(group) && pos + 1 < items.size() && items[pos + 1].at.group == group)
                return select(items[pos + 1].index);
            return next_group();
        case NavMove::Left:
        case NavMove::Right: {
            const int step = move == NavMove::Left ? -1 : 1;
            if (row_group(group)) {
                // Signed, so that a step left from position 0 gives -1 and fails the range test
                // instead of wrapping.
                const std::ptrdiff_t to = std::ptrdiff_t(pos) + step;
                if (to < 0 || std::size_t(to) >= items.size() || items[std::size_t(to)].at.group != group) return {};
                return select(items[std::size_t(to)].index);
            }
            if (menu::steppable(entries[c.selected])) return {NavOutcome::Kind::ValueStep, 0, step};
            return {};
        }
        default: return {};
    }
}

}  // namespace kestrova::client::lobby
