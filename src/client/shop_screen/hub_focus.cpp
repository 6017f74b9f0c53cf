/*
 * Turns a direction pressed in one of the hub's grouped areas into an entry or row position,
 * working only from the lists passed in. The header rule first sorts entries into a main and a
 * side list, finds the current entry in one of them, and then either walks that list or crosses to
 * the other. The row and shop group lookups are separate linear searches that return nullopt when
 * nothing matches.
 */
#include "client/shop_screen/hub_focus.hpp"

#include <algorithm>
#include <array>

namespace kestrova::client::shop_screen {

namespace {

using menu::EntryKind;
using menu_hub::FocusStep;

// Indexed by the numeric value of ShopRowKind, so a kind added or moved in that enum needs the
// same change here. Kinds 13 to 21, for example, all read 8.
constexpr std::array<std::uint8_t, 27> kShopGroups{0, 1, 9, 2, 2, 3, 4, 5, 6, 7, 7, 7, 7, 8,
                                                   8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 15, 14, 16};

FocusStep move(std::size_t index) { return {FocusStep::Kind::Move, index, 0}; }
FocusStep change_back() { return {FocusStep::Kind::Change, 0, -1}; }

std::optional<std::size_t> position(const std::vector<std::size_t>& list, std::size_t index) {
    const auto at = std::ranges::find(list, index);
    if (at == list.end()) return std::nullopt;
    return static_cast<std::size_t>(at - list.begin());
}

// Up and down along a list, staying at its ends.
std::size_t along(const std::vector<std::size_t>& list, std::size_t at, HubDirection direction) {
    if (direction == HubDirection::Up) return list[at == 0 ? 0 : at - 1];
    // An empty list would wrap size() - 1, so callers pass only a list in which position() has
    // just found the current entry.
    return list[std::min(at + 1, list.size() - 1)];
}

}  // namespace

FocusStep hub_header_focus_step(std::span<const menu::MenuEntry> entries, std::size_t current, HubDirection direction,
                                bool single_column) {
    if (current >= entries.size() || direction == HubDirection::Confirm) return {};
    std::vector<std::size_t> main;
    // The order of this kind list, not the order of the entries, decides how Up and Down run
    // through the main buttons. Only the first entry of each kind is taken, whereas the side list
    // below keeps every match in entry order.
    for (const EntryKind kind : {EntryKind::Crates, EntryKind::Shop, EntryKind::Options}) {
        const auto at = std::ranges::find_if(entries, [kind](const menu::MenuEntry& e) { return e.kind == kind; });
        if (at != entries.end()) main.push_back(static_cast<std::size_t>(at - entries.begin()));
    }
    std::vector<std::size_t> side;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].kind == EntryKind::Clan || entries[i].kind == EntryKind::TrophyRoad) side.push_back(i);
    const bool on_clan = entries[current].kind == EntryKind::Clan;
    const bool vertical = direction == HubDirection::Up || direction == HubDirection::Down;

    if (single_column) {
        std::vector<std::size_t> all = main;
        all.insert(all.end(), side.begin(), side.end());
        const auto at = position(all, current);
        // With one column, an entry of another kind gets the default step; with two columns it
        // falls through to the first main or side entry.
        if (!at) return {};
        if (vertical) return move(along(all, *at, direction));
        if (direction == HubDirection::Left && on_clan) return change_back();
        return move(current);
    }
    if (const auto h = position(main, current)) {
        if (vertical) return move(along(main, *h, direction));
        // Crossing lands on the first entry of the other column, whatever the height of the
        // current one.
        if (direction == HubDirection::Right && !side.empty()) return move(side.front());
        return move(current);
    }
    if (const auto j = position(side, current)) {
        if (vertical) return move(along(side, *j, direction));
        if (direction == HubDirection::Left) {
            if (on_clan) return change_back();
            if (!main.empty()) return move(main.front());
        }
        return move(current);
    }
    if (!main.empty()) return move(main.front());
    if (!side.empty()) return move(side.front());
    return move(current);
}

std::optional<std::size_t> row_key_entry(std::span<const std::pair<std::uint8_t, std::size_t>> rows, std::uint8_t key) {
    if (key == 3) {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if (it->first == key) return it->second;
        return std::nullopt;
    }
    for (const auto& [k, entry] : rows)
        if (k == key) return entry;
    return std::nullopt;
}

std::uint8_t shop_group(shop::ShopRowKind kind) {
    const auto k = static_cast<std::size_t>(kind);
    // Kinds past the table belong to no group a caller asks for.
    return k < kShopGroups.size() ? kShopGroups[k] : 255;
}

std::optional<std::size_t> find_shop_group(std::span<const shop::ShopRow> rows, std::uint8_t group) {
    // Several kinds can share a group, such as kinds 0, 22 and 23 in group 0, so row order decides
    // which is found.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (shop_group(rows[i].kind) == group) return i;
    return std::nullopt;
}

}  // namespace kestrova::client::shop_screen
