/*
 * Answers an arrow or confirm press with a NavOutcome worked out only from the entries, the
 * selected position and the row's current button. The left cards and the name row follow a fixed
 * table of moves, while the friends column is walked in entry order. Targets are looked up by kind
 * on each call, so a row that is absent from the entries simply cannot be reached.
 */
#include "client/online/play_page/nav.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace kestrova::client::play_page {

using menu::EntryKind;
using menu::NavMove;
using menu::NavOutcome;

namespace {

bool right_column(EntryKind k) { return k == EntryKind::SignIn || k == EntryKind::Friends || k == EntryKind::MemberRow; }

// A target that was not found turns into the default outcome, so callers can pass a lookup's
// result straight on.
NavOutcome select(std::optional<std::size_t> i) { return i ? NavOutcome{NavOutcome::Kind::Select, *i, 0} : NavOutcome{}; }

// Where the arrows go from the rows of the left cluster: the create card and
// the code card side by side, the name row under them, and to the right the
// top of the friends column (no row named). A move that is not listed stays
// put.
struct Step {
    EntryKind from;
    NavMove move;
    std::optional<EntryKind> to;
};
// The table does not depend on which rows exist. If the entries hold no NameField, the Down moves
// find no target and yield the default outcome.
constexpr Step kLeftCluster[] = {
    {EntryKind::CreateRoom, NavMove::Down, EntryKind::NameField},
    {EntryKind::CreateRoom, NavMove::Right, EntryKind::CodeField},
    {EntryKind::CodeField, NavMove::Down, EntryKind::NameField},
    {EntryKind::CodeField, NavMove::Left, EntryKind::CreateRoom},
    {EntryKind::CodeField, NavMove::Right, std::nullopt},
    {EntryKind::NameField, NavMove::Up, EntryKind::CreateRoom},
    {EntryKind::NameField, NavMove::Right, std::nullopt},
};
// Membership is read from the table itself, so a new kind joins the cluster as soon as it has one
// step starting from it.
bool in_left_cluster(EntryKind k) { return std::ranges::any_of(kLeftCluster, [k](const Step& s) { return s.from == k; }); }

}  // namespace

NavOutcome online_page_rule(const menu::NavContext& c, NavMove move) {
    // Confirm is answered before the range check, so it gets through whatever the selection is.
    if (move == NavMove::Confirm) return {NavOutcome::Kind::Confirm, 0, 0};
    const auto& entries = *c.entries;
    if (c.selected >= entries.size()) return {};
    const auto first = [&](EntryKind kind) -> std::optional<std::size_t> {
        const auto it = std::ranges::find(entries, kind, &menu::MenuEntry::kind);
        if (it == entries.end()) return std::nullopt;
        return static_cast<std::size_t>(it - entries.begin());
    };
    // Holds positions in the entries, in their order. Up and Down step through this list and so
    // pass over entries of other kinds lying in between.
    std::vector<std::size_t> column;
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (right_column(entries[k].kind)) column.push_back(k);
    const auto column_top = [&]() -> std::optional<std::size_t> {
        if (column.empty()) return std::nullopt;
        return column.front();
    };
    const EntryKind kind = entries[c.selected].kind;
    if (in_left_cluster(kind)) {
        for (const Step& step : kLeftCluster)
            if (step.from == kind && step.move == move)
                return select(step.to ? first(*step.to) : column_top());
        return {};
    }
    if (!right_column(kind)) return {};
    // The selected kind belongs to the right column, so the search is bound to find it, and at is
    // its index within the column, not within the entries.
    const auto at = static_cast<std::size_t>(std::ranges::find(column, c.selected) - column.begin());
    switch (move) {
        case NavMove::Up:
            return at > 0 ? select(column[at - 1]) : NavOutcome{};
        case NavMove::Down:
            return at + 1 < column.size() ? select(column[at + 1]) : NavOutcome{};
        case NavMove::Left:
            // Left goes back through the row's buttons first and leaves for the code card only
            // from button 0, or at once when the row has none.
            if (c.buttons > 0 && c.button > 0) return {NavOutcome::Kind::SubButtonStep, 0, -1};
            return select(first(EntryKind::CodeField));
        case NavMove::Right:
            // With 2 buttons, Right goes from 0 to 1 and then yields the default outcome, since
            // nothing lies to the right of the column.
            if (c.buttons > 0 && c.button + 1u < c.buttons) return {NavOutcome::Kind::SubButtonStep, 0, +1};
            return {};
        default:
            return {};
    }
}

}  // namespace kestrova::client::play_page
