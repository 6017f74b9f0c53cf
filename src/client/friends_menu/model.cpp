/*
 * Builds the rows of the friends page from the web-service view and the kept invitations, and
 * converts between those rows and generic menu entries. Rows are rebuilt on demand and not stored,
 * so the menu's selection is a bare index into a list that can shift. For that reason
 * `apply_friends_view` and `take_kept_invite` make their changes through `keeping_selection`,
 * which finds the selected entry again afterwards.
 */
#include "client/friends_menu/model.hpp"

#include <algorithm>

#include "client/audio/audio.hpp"
#include "client/comp/pages.hpp"
#include "client/menu/account_rows.hpp"
#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::friends_menu {

using menu::EntryKind;
using menu::MenuEntry;
using online_menu::KeptInvite;
using online_menu::OnlineUi;

MenuEntry to_menu_entry(FriendsEntry e) {
    return menu::row_entry(EntryKind::MemberRow, static_cast<std::uint64_t>(e.kind), e.value);
}

std::optional<FriendsEntry> friends_entry_of(const MenuEntry& e) {
    // The tag is a plain number, so it is checked before the cast: `FriendLobby` is 6, and a tag
    // of 7 is refused. This holds only while `FriendLobby` stays the last row kind.
    if (e.kind != EntryKind::MemberRow || e.row.tag > static_cast<std::uint64_t>(RowKind::FriendLobby))
        return std::nullopt;
    return FriendsEntry{static_cast<RowKind>(e.row.tag), e.row.value};
}

MenuEntry add_friend_entry() {
    return menu::row_entry(EntryKind::AccountRow, static_cast<std::uint64_t>(menu::AccountRowTag::AddFriendField), 0);
}

bool is_add_friend_entry(const MenuEntry& e) {
    return e.kind == EntryKind::AccountRow &&
           e.row.tag == static_cast<std::uint64_t>(menu::AccountRowTag::AddFriendField);
}

// Lower ranks come first: open lobbies, then online, then playing, and whatever is left last.
int presence_rank(const protocol::Presence& presence) {
    if (std::holds_alternative<protocol::presence::Lobby>(presence)) return 0;
    if (std::holds_alternative<protocol::presence::Online>(presence)) return 1;
    if (std::holds_alternative<protocol::presence::Playing>(presence)) return 2;
    return 3;
}

// The pointers refer to the elements of `friends`, which must outlive the result and not be
// resized meanwhile.
std::vector<const protocol::Friend*> sorted_friends(const std::vector<protocol::Friend>& friends) {
    std::vector<const protocol::Friend*> out;
    out.reserve(friends.size());
    for (const auto& f : friends) out.push_back(&f);
    // The stable sort keeps friends of equal rank in the order of the incoming list.
    std::ranges::stable_sort(out, {}, [](const protocol::Friend* f) { return presence_rank(f->presence); });
    return out;
}

std::vector<MenuEntry> friends_entries(const std::optional<protocol::FriendsView>& view,
                                       const std::vector<KeptInvite>& kept) {
    std::vector<MenuEntry> out;
    const auto add = [&out](RowKind kind, std::uint64_t value) { out.push_back(to_menu_entry({kind, value})); };
    out.push_back(add_friend_entry());
    if (!kept.empty()) {
        // Header values number the sections: 0 invitations, 1 incoming requests, 2 friends, 3
        // outgoing requests. A section without rows gets no header.
        add(RowKind::Header, 0);
        for (const KeptInvite& k : kept) add(RowKind::Invite, k.serial);
    }
    if (!view) {
        // Status 0 stands for a view that has not arrived, and is left out when invitations
        // already fill the page. Status 1, at the end, stands for a view that arrived with nothing
        // in it.
        if (kept.empty()) add(RowKind::Status, 0);
        return out;
    }
    // The cast is undone by `FriendsEntry::id()`, so ids survive the trip through the unsigned row
    // value.
    const auto id = [](std::int64_t v) { return static_cast<std::uint64_t>(v); };
    if (!view->incoming.empty()) {
        add(RowKind::Header, 1);
        for (const auto& r : view->incoming) add(RowKind::Incoming, id(r.id));
    }
    if (!view->friends.empty()) {
        add(RowKind::Header, 2);
        for (const protocol::Friend* f : sorted_friends(view->friends)) add(RowKind::Friend, id(f->id));
    }
    if (!view->outgoing.empty()) {
        add(RowKind::Header, 3);
        for (const auto& r : view->outgoing) add(RowKind::Outgoing, id(r.id));
    }
    // A size of 1 means that only the add-friend entry is there.
    if (out.size() == 1) add(RowKind::Status, 1);
    return out;
}

std::vector<MenuEntry> current_friends_entries(const engine::World& world) {
    const auto* ui = world.get_resource<OnlineUi>();
    if (!ui) return friends_entries(std::nullopt, {});
    return friends_entries(ui->friends, ui->kept_invites);
}

namespace {

// Runs `change`, then puts the friends page's selection back on the entry
// it stood on, when that entry is still listed.
template <typename Change>
void keeping_selection(engine::World& world, Change&& change) {
    const auto* state = world.get_resource<menu::MenuState>();
    std::optional<MenuEntry> held;
    if (state && state->page == menu::MenuPage::Friends) {
        const auto before = current_friends_entries(world);
        // The selection may lie past the end of the list; then nothing is held and the index is
        // left alone.
        if (state->selected < before.size()) held = before[state->selected];
    }
    change();
    if (!held) return;
    // The rows are built again because the change may have moved them. With the add entry, a
    // header and one friend at 2, a view that brings one incoming request puts that friend at 4,
    // and the selection follows.
    const auto after = current_friends_entries(world);
    const auto at = std::ranges::find(after, *held);
    // When the entry has gone the index stays as it was and may now stand on a different row.
    if (at == after.end()) return;
    const auto index = static_cast<std::size_t>(at - after.begin());
    if (world.resource<menu::MenuState>().selected != index) world.resource_mut<menu::MenuState>()->selected = index;
}

}  // namespace

void apply_friends_view(engine::World& world, const protocol::FriendsView& view) {
    keeping_selection(world, [&] { world.resource_mut<OnlineUi>()->friends = view; });
}

std::optional<KeptInvite> take_kept_invite(engine::World& world, std::uint32_t serial) {
    const auto& kept = world.resource<OnlineUi>().kept_invites;
    const auto it = std::ranges::find(kept, serial, &KeptInvite::serial);
    if (it == kept.end()) return std::nullopt;
    // A position is kept instead of the iterator, because the list is fetched again for writing
    // inside the change.
    const auto index = static_cast<std::size_t>(it - kept.begin());
    std::optional<KeptInvite> out;
    keeping_selection(world, [&] {
        auto& list = world.resource_mut<OnlineUi>()->kept_invites;
        // Moved out before the erase, which would destroy the record or overwrite it with the next
        // one.
        out = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    });
    return out;
}

std::optional<int> friends_column(const MenuEntry& e) {
    if (is_add_friend_entry(e)) return 0;
    const auto f = friends_entry_of(e);
    if (!f) return std::nullopt;
    switch (f->kind) {
        case RowKind::Invite:
        case RowKind::Incoming:
        case RowKind::Outgoing: return 1;
        case RowKind::Friend: return 2;
        // Headers, status rows and friend lobbies belong to no column.
        default: return std::nullopt;
    }
}

std::vector<std::size_t> friends_tab_rows(const std::vector<MenuEntry>& entries, std::size_t from, std::size_t to,
                                          int column) {
    std::vector<std::size_t> out;
    // The range is half open, and `to` may lie past the end. Entries without a column are skipped,
    // because an empty optional never equals a number.
    for (std::size_t i = from; i < std::min(to, entries.size()); ++i)
        if (friends_column(entries[i]) == column) out.push_back(i);
    return out;
}

void select_row_on_click(engine::World& world, std::size_t position) {
    const auto& state = world.resource<menu::MenuState>();
    // While a field is being edited, or when the row is already selected, the click changes
    // nothing here: no sound is played, and a removal waiting for its answer is not cleared.
    if (state.edit || state.selected == position) return;
    world.resource_mut<menu::MenuState>()->selected = position;
    comp::clear_row_prompts(world);
    world.write_message(audio::PlaySfx{17});
}

}  // namespace kestrova::client::friends_menu
