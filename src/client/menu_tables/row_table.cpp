/*
 * Describes every kind of menu row in one constant table: its wording, its class, its marks and
 * what a step or a confirm does to it. Callers get a row's description from row_desc and call the
 * functions stored in it. The text functions only read the RowTextInput, while the act functions
 * write to World resources, chiefly LocalSetup and Settings, so a changed value shows when the
 * text is next built. A hooked row has no act of its own. The enum's value is the index into the
 * table, so rows must stand in the order of EntryKind, which is checked while compiling.
 */
#include "client/menu/row_table.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "base/check.hpp"
#include "client/audio/audio.hpp"
#include "client/clan_menu/texts.hpp"
#include "client/friends_menu/row_texts.hpp"
#include "client/menu/account_rows.hpp"
#include "client/menu/actions.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/hero.hpp"
#include "client/menu/map_choices.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/row_text.hpp"
#include "client/menu/rules_store.hpp"
#include "client/menu/sound_names.hpp"
#include "client/menu/truncate.hpp"
#include "client/net/net.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/session/session.hpp"
#include "client/settings/ops.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/rows.hpp"
#include "client/text_input.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::menu {

namespace {
// Named inside, so that the helpers' short names stay apart from those of the
// menu's other files in a unity batch.
namespace row_kinds {

using K = EntryKind;
using F = text_input::TextField;
using In = const RowTextInput&;
using P = RowPayloadShape;
using C = RowClass;
using A = RowAnswer;
using engine::World;

// ---- Words ---------------------------------------------------------------------

constexpr std::string_view kEllipsis = "…";
// Upper limit, in characters, for the nickname on the account row; a longer one is cut by
// truncate_chars.
constexpr std::size_t kFieldChars = 26;

// A row with a label alone. The empty optional says there is no value, which differs from a value
// that is an empty string.
MenuRowText label(std::string_view text) { return MenuRowText{std::string(text), std::nullopt}; }
// Lets a lambda in the table pass its three translations in braces, in the order Portuguese,
// English, Spanish, and have the right one picked.
MenuRowText label(const Tri& tri, Lang lang) { return label(tri.pick(lang)); }
// Copies the label, which may point into constant text, and takes over the value string, which is
// mostly built for this one call.
MenuRowText with_value(std::string_view l, std::string v) { return MenuRowText{std::string(l), std::move(v)}; }
MenuRowText menu_value(In in, MenuText key, std::string v) { return with_value(menu_text(in.lang, key), std::move(v)); }
std::string yn(In in, bool v) { return std::string(yes_no(in.lang, v)); }
// Levels are stored in tenths, so a stored 7 reads as 70% and the highest level, 10, as 100%.
std::string percent(std::uint8_t level) { return fmt::format("{}%", unsigned(level) * 10); }
// The rules that the row texts show. The toggle functions below call rules_in_view as well, so a
// row's word and its on/off mark come from the same rules.
core::Rules rules(In in) { return rules_in_view(in.setup); }
// The room's rows read the room view; outside a room their neutral values.
const protocol::RoomView* room_of(In in) {
    // Null stands for both no client and no room, so callers need one test. The pointer looks into
    // the live Net and is meant for use within the call, not for keeping.
    return in.context.net && in.context.net->room ? &*in.context.net->room : nullptr;
}
// Finds this player's entry through the index that the room view carries. An index past the member
// list, as with an empty list, gives null instead of reading beyond the end.
const protocol::MemberView* own_member(const net::Net* net) {
    if (!net || !net->room || net->room->you >= net->room->members.size()) return nullptr;
    return &net->room->members[net->room->you];
}

// What a field row shows beside its label.
MenuRowText field_text(In in, MenuText key) {
    // The row's own description names the field, and it is dereferenced unchecked. Use this only
    // for rows that set .field, as the name, code and server rows do.
    return menu_value(in, key, field_value_text(in.context.edit, in.context.online,
                                                *row_desc(in.entry).field, in.settings, in.page));
}

// Sizes between the offered ones fall into a band: 0 and 1 read as solo, 2 and 3 as duos, 4 and
// above as squads. step_team_size uses the same bands, so stepping starts from the size shown.
std::string_view team_size_text(Lang lang, std::uint8_t size) {
    return hint_text(lang, size <= 1 ? HintText::Solo : size <= 3 ? HintText::Duos : HintText::Squads);
}

// Each mode remembers its own map. A mode with no stored choice gives a default Fixed one, and the
// lookup uses find so that reading does not add an entry.
core::MapChoice setup_pick(const session::LocalSetup& setup) {
    const auto it = setup.maps.find(setup.mode);
    return it == setup.maps.end() ? core::MapChoice{core::map_choice::Fixed{}} : it->second;
}

// Shared by the rows that restore the rules and the controls, so both read the same.
constexpr Tri kRestore{"Restaurar padrão", "Restore defaults", "Restaurar valores"};
// Shared by the start row of a local match and the one of a room.
constexpr Tri kStart{"Começar", "Start", "Empezar"};

// Shows whose account is in use, taking the first nickname it finds.
MenuRowText account_text_row(In in) {
    // The loaded account's nickname, else the one the game server knows.
    const PageContext& c = in.context;
    // A pointer avoids copying the name before it is known which source applies. Null after the
    // tests below means that no account has been loaded from either side.
    const std::string* nick = nullptr;
    if (c.online && c.online->account)
        nick = &c.online->account->nick;
    else if (c.net && c.net->account)
        nick = &c.net->account->nick;
    // The ellipsis stands in while the nickname is unknown, so the row keeps a value and does not
    // look like one that has none.
    std::string v = nick ? truncate_chars(*nick, kFieldChars, false) : std::string(kEllipsis);
    return with_value(Tri{"Conta", "Account", "Cuenta"}.pick(in.lang), std::move(v));
}

// Words the map row of a local match. The cases are tried in order: a community map wins over the
// mode, and battle royale has a wording of its own.
MenuRowText map_choice_text(In in) {
    const session::LocalSetup& setup = in.setup;
    std::string v;
    if (setup.community) {
        v = Tri{"Comunidade...", "Community...", "Comunidad..."}.pick(in.lang);
    } else if (setup.mode == core::Mode::BattleRoyale) {
        const core::MapChoice pick = setup_pick(setup);
        // A choice need not lead to a map, so the pointer is tested before use.
        const core::MapDef* map = core::choice_map(pick);
        // The map's name is shown only if that map supports battle royale. Otherwise the row reads
        // as generated, even though a choice may be stored for the mode.
        v = map && core::map_supports_mode(*map, core::Mode::BattleRoyale)
                ? std::string(arena_name(in.lang, pick))
                : std::string(Tri{"Gerado", "Generated", "Generado"}.pick(in.lang));
    } else {
        v = arena_name(in.lang, setup_pick(setup));
    }
    return menu_value(in, MenuText::Map, std::move(v));
}

// Tells whether the key capture now running is for this very row. Device, player slot and action
// must all match, so one binding shows the ellipsis while its neighbours keep their labels. Device
// 0 is the keyboard and 1 the gamepad, as start_binding passes them.
bool listening(In in, std::uint8_t device) {
    const auto& cap = in.capture;
    return cap && cap->device == device && cap->slot == in.entry.number && cap->action == in.entry.index;
}

// ---- On/off marks ----------------------------------------------------------------

std::uint8_t power_up_on(const core::Rules& r, std::uint8_t index) {
    // Curses have their own switch in the rules and so must be tested before the bit set is read.
    if (index == static_cast<std::uint8_t>(core::Item::Curse)) return r.curses;
    // A set bit means that the item is off. With bits at binary 100, index 2 gives 1 after the
    // shift and is off, while index 1 gives 0 and is on. The bound comes first because shifting a
    // 32-bit value by 32 or more is undefined; such an index reads as off.
    return index < 32 && !((r.items_off.bits >> index) & 1u);
}

// ---- Actions ---------------------------------------------------------------------

int wrap(int v, int n) { return ((v % n) + n) % n; }

// The page is a template argument, so each page yields a plain function with the signature that
// .act wants and needs no captured state.
template <MenuPage Page>
A open_page(World& world, const MenuEntry& e, int, bool) {
    // The second value tells the PlayerControls page which player it is for. The other pages get
    // 0, whatever number the entry carries.
    push_menu_page(*world.resource_mut<MenuState>(), Page, Page == MenuPage::PlayerControls ? e.number : 0);
    return A::Done;
}

// Starts editing the field named by the row's description. The field is dereferenced unchecked;
// in_kind_order refuses a table row that uses this action without naming one.
A open_field(World& world, const MenuEntry& e, int, bool) {
    text_input::open_text_field(world, *row_desc(e).field, text_input::kNoFollowUp);
    return A::Done;
}

// The room's rules from its Rules page: the online client's to send.
void step_room_rules(World& world, const MenuEntry& e, int step) {
    // The step is handed to a hook, so with no Hooks resource or no function in it nothing happens
    // and nothing is reported.
    if (const auto* hooks = world.get_resource<Hooks>(); hooks && hooks->room_rules) hooks->room_rules(world, e, step);
}

// The same rule rows serve a local match and a room. A local match changes its setup at once; for
// a room the hook gets the step and the local setup is left alone here.
A step_rule_row(World& world, const MenuEntry& e, int step, bool) {
    if (!editing_room_rules(world))
        step_rules_entry(e.kind, e.index, step, *world.resource_mut<session::LocalSetup>());
    else
        step_room_rules(world, e, step);
    // Done is returned on both paths, so for a room it says that the step was handed over and not
    // that the rules have changed.
    return A::Done;
}

// Wraps a change to the settings so that each act lambda states only the change itself. It answers
// Done even when the change leaves the value as it was.
template <typename Change>
A change_settings(World& world, Change&& change) {
    change(*world.resource_mut<settings::Settings>());
    return A::Done;
}

// The slot counts on offer, in stepping order. step_slots wraps by the literal 4, so a change in
// the number of entries must be made there too.
constexpr std::array<std::uint8_t, 4> kSlotSteps{8, 16, 24, 32};

// Moves to the neighbouring count and wraps at both ends: from 32 a step of 1 reaches index 4,
// which wraps to 0 and gives 8; from 8 a step of -1 gives 32.
std::uint8_t step_slots(std::uint8_t slots, int step) {
    for (std::size_t i = 0; i < kSlotSteps.size(); ++i)
        if (kSlotSteps[i] == slots) return kSlotSteps[static_cast<std::size_t>(wrap(int(i) + step, 4))];
    // A count that is not on the list, such as 10, has no neighbour, so the first step in either
    // direction brings it to 8.
    return 8;
}

// Maps the size to its band first, so that odd sizes can be stepped as well. Size 3 counts as
// index 1 and a step of 1 gives 4; size 1 with a step of -1 wraps to index 2, also 4.
std::uint8_t step_team_size(std::uint8_t size, int step) {
    constexpr std::array<std::uint8_t, 3> sizes{1, 2, 4};
    const int at = size <= 1 ? 0 : size <= 3 ? 1 : 2;
    return sizes[static_cast<std::size_t>(wrap(at + step, 3))];
}

// Serves both the Humans and the Bots row, told apart by the entry's kind.
A step_crowd(World& world, const MenuEntry& e, int step, bool) {
    auto setup = world.resource_mut<session::LocalSetup>();
    // Both counts go in and both are written back, because the step functions return a pair and
    // may adjust the other number along with the one stepped.
    const Crowd before{setup->humans, setup->bots};
    const Crowd after = e.kind == K::Humans ? step_humans(before, step) : step_bots(before, step);
    setup->humans = after.humans;
    setup->bots = after.bots;
    return A::Done;
}

// Begins listening for a key or button. The entry's index is the action and its number the player
// slot, the same pairing that listening compares when the row is drawn.
A start_binding(World& world, const MenuEntry& e, int, bool) {
    begin_binding_capture(world, e.kind == K::KeyBinding ? 0 : 1, e.index, e.number);
    return A::Done;
}

// ---- Payload rules -----------------------------------------------------------------

// AccountRow tags by class.
constexpr std::uint64_t kPrimaryTags[] = {1, 7, 10};      // SendCode, CreateAccount, FindMatch
// These rows get the stepper class. The lists share no tag with each other or with account_field,
// so the order of the tests in account_class does not affect the result.
constexpr std::uint64_t kStepperTags[] = {9, 13, 14, 18};  // AnyMode, Board, Season, PageRow
constexpr std::uint64_t kNavigationTags[] = {22};          // ViewProfile

// Takes the list by reference to an array, so its length is deduced and a tag can be added above
// without changing a count.
template <std::size_t N>
bool tag_in(const MenuEntry& e, const std::uint64_t (&tags)[N]) {
    return std::find(std::begin(tags), std::end(tags), e.row.tag) != std::end(tags);
}

// Names the text field an account row edits. Several fields have two tags, since the same value
// can be typed on different pages; both then lead to the same field. No value means that the row
// is not a text field.
std::optional<F> account_field(const MenuEntry& e) {
    switch (e.row.tag) {
        case 0:   // Email
        case 20:  // AccountEmail
            return F::Email;
        case 2:   // Code
        case 27:  // FlowCode
            return F::VerifyCode;
        case 5:   // NewNickname
        case 19:  // Nickname
            return F::Nickname;
        case 6:   // NewBirthYear
        case 21:  // BirthYear
            return F::BirthYear;
        case 29:  // AddFriendField
            return F::FriendNick;
        default:
            return std::nullopt;
    }
}

// The clan rows with a text field: tag 2 edits the clan's name and tag 6 the search. The tags are
// numbered apart from the account rows', where 2 is a code and 6 a birth year.
std::optional<F> clan_field(const MenuEntry& e) {
    if (e.row.tag == 2) return F::ClanName;
    if (e.row.tag == 6) return F::ClanSearch;
    return std::nullopt;
}

// All account rows share one EntryKind, so the class depends on the tag instead of standing in the
// table. A tag found nowhere is Plain; 22, for example, gives Navigation and 0 gives Field.
C account_class(const MenuEntry& e) {
    if (tag_in(e, kPrimaryTags)) return C::Primary;
    if (tag_in(e, kStepperTags)) return C::Stepper;
    if (tag_in(e, kNavigationTags)) return C::Navigation;
    return account_field(e) ? C::Field : C::Plain;
}
// The same for clan rows, with their own tags: 2 and 6 are fields, 3 and 4 steppers, 5 primary and
// the rest plain.
C clan_class(const MenuEntry& e) {
    if (clan_field(e)) return C::Field;
    if (e.row.tag == 3 || e.row.tag == 4) return C::Stepper;  // the emblem's icon and colour
    if (e.row.tag == 5) return C::Primary;                     // create
    return C::Plain;
}

// ---- The table ---------------------------------------------------------------------

// In the order of EntryKind: the check below stops the build when a kind has
// no row or a row stands out of place.
constexpr RowDesc kRows[] = {
    // ---- Home ----
    {.kind = K::Play, .name = "Play",
     .text = [](In in) { return label({"Jogar", "Play", "Jugar"}, in.lang); },
     .confirm_only = true, .act = open_page<MenuPage::NewMatch>, .sound = RowSound::Confirm},
    {.kind = K::Campaign, .name = "Campaign",
     .text = [](In in) { return label({"Campanha", "Campaign", "Campaña"}, in.lang); },
     .hooked = true, .confirm_only = true},
    {.kind = K::WithFriends, .name = "WithFriends",
     .text = [](In in) { return label({"Com amigos", "With friends", "Con amigos"}, in.lang); },
     .hooked = true, .confirm_only = true},
    {.kind = K::NameField, .name = "NameField",
     .text = [](In in) { return field_text(in, MenuText::YourName); },
     .about = HintText::AboutNameField, .row_class = C::Field, .field = F::PlayerName,
     .confirm_only = true, .act = open_field, .sound = RowSound::Confirm},
    {.kind = K::SignIn, .name = "SignIn",
     .text = [](In in) { return label({"Entrar", "Sign in", "Entrar"}, in.lang); },
     .hooked = true, .confirm_only = true, .tab = Tri{"Entrar", "Sign in", "Entrar"}, .tab_icon = 2475},
    {.kind = K::Ranked, .name = "Ranked",
     .text = [](In in) {
         // Signed-out players still see the row, with a value beside it saying that signing in
         // comes first. Signed in, the label stands alone.
         MenuRowText r = label({"Ranqueada", "Ranked", "Clasificatoria"}, in.lang);
         if (!in.context.signed_in) r.value = std::string(account_text(in.lang, AccountText::SignInForRanked));
         return r;
     },
     .hooked = true, .confirm_only = true},
    {.kind = K::Leaderboard, .name = "Leaderboard",
     .text = [](In in) { return label({"Ranking", "Leaderboard", "Ranking"}, in.lang); },
     .hooked = true, .confirm_only = true, .tab = Tri{"Ranking", "Ranks", "Ranking"},
     .stacked_tab = Tri{"Ranking", "Rank", "Ranking"}, .tab_icon = 2483},
    {.kind = K::Friends, .name = "Friends",
     .text = [](In in) { return label({"Amigos", "Friends", "Amigos"}, in.lang); },
     .hooked = true, .confirm_only = true, .tab = Tri{"Amigos", "Friends", "Amigos"}, .tab_icon = 10526},
    {.kind = K::Account, .name = "Account", .text = account_text_row, .hooked = true, .confirm_only = true,
     .tab = Tri{"Conta", "Account", "Cuenta"}, .tab_icon = 2475},
    // ---- Online pages ----
    {.kind = K::CreateRoom, .name = "CreateRoom",
     .text = [](In in) { return label({"Criar sala", "Create room", "Crear sala"}, in.lang); },
     .about = HintText::AboutCreateRoom, .row_class = C::Primary, .hooked = true, .confirm_only = true},
    {.kind = K::CodeField, .name = "CodeField",
     .text = [](In in) { return field_text(in, MenuText::JoinWithCode); },
     .about = HintText::AboutCodeField, .row_class = C::Field, .field = F::RoomCode,
     .confirm_only = true, .act = open_field, .sound = RowSound::Confirm},
    {.kind = K::ServerField, .name = "ServerField",
     .text = [](In in) { return field_text(in, MenuText::Server); },
     .about = HintText::AboutServer, .row_class = C::Field, .field = F::ServerAddress,
     .confirm_only = true, .act = open_field, .sound = RowSound::Confirm},
    {.kind = K::AccountRow, .name = "AccountRow", .payload = P::Row,
     .text = [](In in) { return account_rows_text(in.entry, in.lang, in.context).value_or(label("")); },
     .class_of = account_class, .field_of = account_field, .hooked = true},
    // Clan, friends and shop rows are worded by their own modules.
    {.kind = K::ClanRow, .name = "ClanRow", .payload = P::Row,
     .text = [](In in) {
         // The entry packs a clan row into its tag and value. If that cannot be unpacked, or the
         // online state is absent, the label is empty, and only past this test may the online
         // pointer be dereferenced.
         const auto entry = clan_menu::clan_entry_of(in.entry);
         if (!entry || !in.context.online) return label("");
         return clan_menu::clan_row_text(*entry, in.lang, in.context.edit, *in.context.online);
     },
     .class_of = clan_class,
     .selectable = [](const MenuEntry& e) { return e.row.tag < 9 || e.row.tag > 11; },
     .field_of = clan_field, .hooked = true},
    // The room rows read what the room view holds; outside a room they show
    // the neutral values.
    {.kind = K::RoomMode, .name = "RoomMode",
     .text = [](In in) {
         // Outside a room the mode falls back to index 0, so the row can be drawn before the room
         // view arrives.
         const net::Net* net = in.context.net;
         const auto mode = net && net->room ? static_cast<std::uint8_t>(net->room->settings.mode) : std::uint8_t{0};
         return menu_value(in, MenuText::Mode, std::string(mode_name(in.lang, mode)));
     },
     .row_class = C::Stepper, .steps = true, .hooked = true},
    {.kind = K::RoomMap, .name = "RoomMap",
     .text = [](In in) { return menu_value(in, MenuText::Map, std::string(arena_name(in.lang, setup_pick(in.setup)))); },
     .row_class = C::Stepper, .steps = true, .hooked = true},
    {.kind = K::RoomBots, .name = "RoomBots",
     .text = [](In in) {
         // Bots count as on unless a room says otherwise. The toggle below uses the same
         // expression, so change both together or the word and the mark will disagree.
         const net::Net* net = in.context.net;
         return menu_value(in, MenuText::BotsInEmptySlots, yn(in, !(net && net->room) || net->room->settings.bots));
     },
     .about = HintText::AboutRoomBots, .row_class = C::Stepper, .steps = true,
     .toggle = [](const ToggleInput& t) -> std::uint8_t { return !(t.net && t.net->room) || t.net->room->settings.bots; },
     .hooked = true},
    {.kind = K::RoomSlots, .name = "RoomSlots",
     .text = [](In in) {
         // Outside a room 32 is shown, the highest count that step_slots offers.
         const protocol::RoomView* room = room_of(in);
         return menu_value(in, MenuText::Slots, std::to_string(room ? room->settings.rules.slots : 32));
     },
     .about = HintText::AboutRoomSlots, .row_class = C::Stepper, .steps = true, .hooked = true},
    {.kind = K::RoomTeams, .name = "RoomTeams",
     .text = [](In in) {
         // The neutral team size is 1, which team_size_text words as solo.
         const protocol::RoomView* room = room_of(in);
         return with_value(hint_text(in.lang, HintText::Teams),
                           std::string(team_size_text(in.lang, room ? room->settings.rules.team_size : 1)));
     },
     .about = HintText::AboutTeams, .row_class = C::Stepper, .steps = true, .hooked = true},
    {.kind = K::RoomTeam, .name = "RoomTeam",
     .text = [](In in) {
         // Teams are stored from zero and shown from one, so stored team 0 reads as 1. A player
         // without a seat or a team also reads as 1.
         const protocol::MemberView* me = own_member(in.context.net);
         return with_value(Tri{"Seu time", "Your team", "Tu equipo"}.pick(in.lang),
                           std::to_string(me && me->team ? *me->team + 1 : 1));
     },
     .about = HintText::AboutRoomTeam, .row_class = C::Stepper, .steps = true, .hooked = true},
    {.kind = K::ShareInvite, .name = "ShareInvite",
     .text = [](In in) { return label(hint_text(in.lang, HintText::ShareInvitation)); },
     .about = HintText::AboutShareInvite, .hooked = true, .confirm_only = true},
    {.kind = K::TeamSearch, .name = "TeamSearch",
     .text = [](In in) {
         // One row both starts and cancels the search; the room's searching flag decides the
         // wording, and without a room the offer to search is shown.
         const protocol::RoomView* room = room_of(in);
         if (room && room->searching) return label({"Cancelar a busca", "Cancel search", "Cancelar la búsqueda"}, in.lang);
         return label(hint_text(in.lang, HintText::FindRankedMatch));
     },
     .row_class = C::Primary, .hooked = true, .confirm_only = true},
    // This player's ready flag lives in the room's member list, which comes
    // with the online client; without a seat it is off.
    {.kind = K::Ready, .name = "Ready",
     .text = [](In in) {
         // A null member is tested before its flag is read, so a player without a seat reads as
         // not ready.
         const protocol::MemberView* me = own_member(in.context.net);
         return menu_value(in, MenuText::Ready, yn(in, me && me->ready));
     },
     .about = HintText::AboutReady, .row_class = C::Stepper, .steps = true,
     .toggle = [](const ToggleInput& t) -> std::uint8_t {
         // Repeats the test of the text above, so that the mark follows the word.
         const protocol::MemberView* me = own_member(t.net);
         return me && me->ready;
     },
     .hooked = true},
    {.kind = K::StartRoom, .name = "StartRoom",
     .text = [](In in) { return label(kStart, in.lang); },
     .about = HintText::AboutStartRoom, .row_class = C::Primary, .hooked = true, .confirm_only = true},
    {.kind = K::LeaveRoom, .name = "LeaveRoom",
     .text = [](In in) { return label({"Sair da sala", "Leave room", "Salir de la sala"}, in.lang); },
     .hooked = true, .confirm_only = true},
    {.kind = K::InviteFriends, .name = "InviteFriends",
     .text = [](In in) { return label({"Convidar amigos", "Invite friends", "Invitar amigos"}, in.lang); },
     .row_class = C::Navigation, .hooked = true, .confirm_only = true},
    {.kind = K::MemberRow, .name = "MemberRow", .payload = P::Row,
     .text = [](In in) {
         // An entry that cannot be read as a friends row gives an empty label. Rows with tags 0
         // and 1 are drawn but cannot be selected, as .selectable below states.
         const auto entry = friends_menu::friends_entry_of(in.entry);
         if (!entry) return label("");
         return friends_menu::member_row_text(*entry, in.lang, in.context.net, in.context.online);
     },
     .selectable = [](const MenuEntry& e) { return e.row.tag > 1; }, .hooked = true},
    // ---- The hub's tabs ----
    {.kind = K::Shop, .name = "Shop",
     .text = [](In in) { return label({"Loja", "Shop", "Tienda"}, in.lang); },
     .hooked = true, .confirm_only = true, .tab = Tri{"Loja", "Shop", "Tienda"}, .tab_icon = 10532},
    {.kind = K::TrophyRoad, .name = "TrophyRoad",
     .text = [](In in) { return label({"Trilha de Troféus", "Trophy Road", "Senda de Trofeos"}, in.lang); },
     .hooked = true, .confirm_only = true, .tab = Tri{"Trilha", "Road", "Senda"}, .tab_icon = 10533},
    {.kind = K::Clan, .name = "Clan",
     .text = [](In in) { return label({"Clã", "Clan", "Clan"}, in.lang); },
     .hooked = true, .confirm_only = true, .tab = Tri{"Clã", "Clan", "Clan"}, .tab_icon = 10465},
    {.kind = K::Race, .name = "Race",
     .text = [](In in) {
         // Indexed by the race's enum value, so the order must follow that enum. It is static and
         // constexpr, so the names are not built again at each call.
         static constexpr Tri kRaces[] = {{"Mineiro", "Sapper", "Minero"},
                                          {"Goblin", "Goblin", "Goblin"},
                                          {"Anão", "Dwarf", "Enano"},
                                          {"Esqueleto", "Skeleton", "Esqueleto"}};
         // A stored race past the table falls back to index 0 and reads as the Sapper instead of
         // reading beyond the array.
         const auto r = static_cast<std::size_t>(in.settings.looks.race);
         return label(kRaces[r < 4 ? r : 0], in.lang);
     },
     .act = [](World& world, const MenuEntry&, int step, bool confirm) {
         // Confirm makes the hero cheer and a step changes the race. Confirm is tested first, so a
         // call that carries both only cheers, and a step of 0 without confirm does nothing.
         if (confirm)
             cheer_hero(world);
         else if (step != 0)
             cycle_hero_race(world, step);
         // Silent on every path, in keeping with the row's RowSound::None.
         return A::Silent;
     },
     .sound = RowSound::None},
    {.kind = K::Crates, .name = "Crates",
     .text = [](In in) { return label(fmt::format("Crates ({})", crate_count(in.context.online))); },
     .hooked = true, .confirm_only = true},
    {.kind = K::Milestone, .name = "Milestone", .payload = P::Number,
     .text = [](In in) { return label(fmt::format("Milestone #{}", in.entry.number)); },
     .hooked = true, .confirm_only = true},
    {.kind = K::Maps, .name = "Maps",
     .text = [](In in) { return label({"Mapas", "Maps", "Mapas"}, in.lang); },
     .hooked = true, .confirm_only = true, .tab = Tri{"Mapas", "Maps", "Mapas"}, .tab_icon = 10528},
    {.kind = K::ShopRow, .name = "ShopRow", .payload = P::Row,
     .text = [](In in) {
         // The wording needs the online state and dereferences it, so without it the label stays
         // empty.
         if (!in.context.online) return label("");
         auto text = shop::shop_row_text(shop::row_from_tag(in.entry.row.tag, in.entry.row.value), in.lang,
                                         *in.context.online);
         // Carries the shop's own text type over into the menu's. The strings are moved, since the
         // local text is not used again.
         return MenuRowText{std::move(text.label), std::move(text.value)};
     },
     .hooked = true},
    // ---- New match ----
    {.kind = K::Mode, .name = "Mode",
     .text = [](In in) { return menu_value(in, MenuText::Mode, std::string(mode_name(in.lang, static_cast<std::uint8_t>(in.setup.mode)))); },
     .row_class = C::Mode, .steps = true,
     .act = [](World& world, const MenuEntry&, int step, bool) {
         // Only the mode changes here. The map belongs to the mode, so setup_pick finds that
         // mode's own choice the next time the map row is worded.
         auto setup = world.resource_mut<session::LocalSetup>();
         setup->mode = static_cast<core::Mode>(step_mode_index(static_cast<std::uint8_t>(setup->mode), step));
         return A::Done;
     }},
    {.kind = K::MapChoice, .name = "MapChoice", .text = map_choice_text, .row_class = C::Stepper, .steps = true,
     .act = [](World& world, const MenuEntry&, int step, bool confirm) {
         // This is the one row here that can refuse, which happens when step_map_choice reports
         // failure. It also passes confirm on, so the two inputs can have different effects.
         return step_map_choice(world, step, confirm) ? A::Done : A::Refused;
     }},
    {.kind = K::Humans, .name = "Humans",
     .text = [](In in) { return menu_value(in, MenuText::Players, std::to_string(in.setup.humans)); },
     .about = HintText::AboutHumans, .row_class = C::Stepper, .steps = true, .act = step_crowd},
    {.kind = K::Bots, .name = "Bots",
     .text = [](In in) { return menu_value(in, MenuText::BotsCpu, std::to_string(in.setup.bots)); },
     .about = HintText::AboutBots, .row_class = C::Stepper, .steps = true, .act = step_crowd},
    {.kind = K::Slots, .name = "Slots",
     .text = [](In in) {
         // Battle royale takes its number from br_player_count; the other modes show the slots of
         // the rules in view.
         const unsigned n = in.setup.mode == core::Mode::BattleRoyale ? session::br_player_count(in.setup) : rules(in).slots;
         return menu_value(in, MenuText::Slots, std::to_string(n));
     },
     .about = HintText::AboutSlots, .row_class = C::Stepper, .steps = true,
     .act = [](World& world, const MenuEntry&, int step, bool) {
         // The rules come back by reference and are changed in place, so the assignment below is
         // all that is needed to keep the new count.
         core::Rules& r = lookup_mode_entry(*world.resource_mut<session::LocalSetup>());
         r.slots = step_slots(r.slots, step);
         return A::Done;
     }},
    {.kind = K::Teams, .name = "Teams",
     .text = [](In in) { return with_value(hint_text(in.lang, HintText::Teams), std::string(team_size_text(in.lang, rules(in).team_size))); },
     .about = HintText::AboutTeams, .row_class = C::Stepper, .steps = true,
     .act = [](World& world, const MenuEntry&, int step, bool) {
         // As with the slots, the entry is changed in place; taking a copy here would lose the
         // step.
         core::Rules& r = lookup_mode_entry(*world.resource_mut<session::LocalSetup>());
         r.team_size = step_team_size(r.team_size, step);
         return A::Done;
     }},
    {.kind = K::Rules, .name = "Rules",
     .text = [](In in) { return label({"Regras", "Rules", "Reglas"}, in.lang); },
     .about = HintText::AboutRules, .row_class = C::Navigation,
     .confirm_only = true, .act = open_page<MenuPage::Rules>, .sound = RowSound::Confirm},
    // ---- Rules ----
    {.kind = K::BotLevel, .name = "BotLevel",
     .text = [](In in) {
         // The mask keeps the offset between 0 and 3, so an unexpected level still picks one of
         // four hint texts counted from BotRookie.
         return with_value(Tri{"Nível dos bots", "Bot level", "Nivel de los bots"}.pick(in.lang),
                           std::string(hint_text(in.lang, nth(HintText::BotRookie, static_cast<int>(rules(in).bot_level) & 3))));
     },
     .about = HintText::AboutBotLevel, .row_class = C::Stepper, .steps = true, .step_rule = step_bot_level,
     .rule = true, .act = step_rule_row},
    {.kind = K::Start, .name = "Start",
     .text = [](In in) { return label(kStart, in.lang); },
     .row_class = C::Primary, .confirm_only = true,
     .act = [](World& world, const MenuEntry&, int, bool) {
         // Starting a local match means setting the next app state. The setup is already in
         // LocalSetup, so nothing is passed along.
         world.resource_mut<engine::NextState<AppState>>()->set(AppState::InGame);
         return A::Done;
     },
     .sound = RowSound::Confirm},
    {.kind = K::WinsToMatch, .name = "WinsToMatch",
     .text = [](In in) { return menu_value(in, MenuText::WinsToMatch, std::to_string(rules(in).wins_to_match)); },
     .about = HintText::AboutWinsToMatch, .row_class = C::Stepper, .steps = true, .step_rule = step_wins_to_match,
     .rule = true, .act = step_rule_row},
    {.kind = K::RoundTime, .name = "RoundTime",
     .text = [](In in) { return menu_value(in, MenuText::Time, round_time_text(rules(in).time_secs)); },
     .about = HintText::AboutRoundTime, .row_class = C::Stepper, .steps = true, .step_rule = step_round_time,
     .rule = true, .act = step_rule_row},
    {.kind = K::SuddenDeath, .name = "SuddenDeath",
     .text = [](In in) { return menu_value(in, MenuText::SuddenDeath, yn(in, rules(in).sudden_death)); },
     .about = HintText::AboutSuddenDeath, .row_class = C::Stepper, .steps = true,
     .toggle = [](const ToggleInput& t) -> std::uint8_t { return rules_in_view(t.setup).sudden_death; },
     .step_rule = step_sudden_death, .rule = true, .act = step_rule_row},
    {.kind = K::Respawn, .name = "Respawn",
     .text = [](In in) { return menu_value(in, MenuText::RespawnAfter, fmt::format("{} s", rules(in).respawn_secs)); },
     .about = HintText::AboutRespawn, .row_class = C::Stepper, .steps = true, .step_rule = step_respawn,
     .rule = true, .act = step_rule_row},
    {.kind = K::Items, .name = "Items",
     .text = [](In in) {
         // Indexed by the value of the items rule, from none to many. The mask with 3 fits the
         // four entries exactly, so adding one means changing the mask too.
         static constexpr Tri kAmounts[] = {{"nenhum", "none", "ninguno"},
                                            {"poucos", "few", "pocos"},
                                            {"normal", "normal", "normal"},
                                            {"muitos", "many", "muchos"}};
         return menu_value(in, MenuText::Items, std::string(kAmounts[static_cast<std::size_t>(rules(in).items) & 3].pick(in.lang)));
     },
     .about = HintText::AboutItems, .row_class = C::Stepper, .steps = true, .step_rule = step_items,
     .rule = true, .act = step_rule_row},
    {.kind = K::WhichItems, .name = "WhichItems",
     .text = [](In in) {
         // The order matches the states that rules_items_state returns: 0 for all, 1 for classic
         // and 2 for custom.
         static constexpr Tri kPresets[] = {{"todos", "all", "todos"},
                                            {"clássicos", "classic", "clásicos"},
                                            {"personalizado", "custom", "personalizado"}};
         // The state depends on the mode as well as on the rules. Values of 3 or more are shown as
         // custom, the last entry, and cannot index past the table.
         const std::uint8_t state = core::rules_items_state(rules(in), in.setup.mode);
         return menu_value(in, MenuText::WhichItems, std::string(kPresets[state < 3 ? state : 2].pick(in.lang)));
     },
     .about = HintText::AboutWhichItems, .row_class = C::Stepper, .steps = true, .step_rule = step_which_items,
     .rule = true, .act = step_rule_row},
    {.kind = K::PowerUp, .name = "PowerUp", .payload = P::Index,
     .text = [](In in) {
         // The index is the item's enum value. The yes or no comes from power_up_on, which the
         // toggle uses too, so curses are handled alike in both.
         return with_value(power_up_name(in.lang, static_cast<core::Item>(in.entry.index)),
                           yn(in, power_up_on(rules(in), in.entry.index)));
     },
     .describe = [](const MenuEntry& e, Lang lang) { return power_up_description(lang, static_cast<core::Item>(e.index)); },
     .row_class = C::Stepper, .steps = true,
     .toggle = [](const ToggleInput& t) { return power_up_on(rules_in_view(t.setup), t.entry.index); },
     .step_rule = step_power_up, .rule = true, .act = step_rule_row},
    {.kind = K::Arsenal, .name = "Arsenal",
     .text = [](In in) { return menu_value(in, MenuText::Arsenal, yn(in, rules(in).arsenal)); },
     .about = HintText::AboutArsenal, .row_class = C::Stepper, .steps = true,
     .toggle = [](const ToggleInput& t) -> std::uint8_t { return rules_in_view(t.setup).arsenal; },
     .step_rule = step_arsenal, .rule = true, .act = step_rule_row},
    {.kind = K::HideScore, .name = "HideScore",
     .text = [](In in) { return menu_value(in, MenuText::HideScore, yn(in, rules(in).hide_score_at_end)); },
     .about = HintText::AboutHideScore, .row_class = C::Stepper, .steps = true,
     .toggle = [](const ToggleInput& t) -> std::uint8_t { return rules_in_view(t.setup).hide_score_at_end; },
     .step_rule = step_hide_score, .rule = true, .act = step_rule_row},
    {.kind = K::RestoreRules, .name = "RestoreRules",
     .text = [](In in) { return label(kRestore, in.lang); },
     .about = HintText::AboutRestoreRules, .rule = true, .confirm_only = true,
     .act = [](World& world, const MenuEntry& e, int, bool) {
         // While a room's rules are being edited, the entry goes to the hook with a step of 0,
         // since restoring has no direction. A local match has its mode's rules restored directly.
         if (editing_room_rules(world))
             step_room_rules(world, e, 0);
         else
             restore_mode_rules(world);
         return A::Done;
     },
     .sound = RowSound::Confirm},
    // ---- Home's last rows ----
    {.kind = K::Options, .name = "Options",
     .text = [](In in) { return label({"Opções", "Options", "Opciones"}, in.lang); },
     .confirm_only = true, .act = open_page<MenuPage::Options>, .sound = RowSound::Confirm,
     .tab = Tri{"Opções", "Options", "Opciones"}, .tab_icon = 10527},
    {.kind = K::Quit, .name = "Quit",
     .text = [](In in) { return label({"Sair", "Quit", "Salir"}, in.lang); },
     .confirm_only = true,
     .act = [](World& world, const MenuEntry&, int, bool) {
         // Asks for the exit with code 0 and returns, so the action still completes and gives its
         // answer.
         world.request_exit(0);
         return A::Done;
     },
     .sound = RowSound::Confirm},
    // ---- Options ----
    {.kind = K::Section, .name = "Section", .payload = P::Index,
     .text = [](In in) { return label(hint_text(in.lang, nth(HintText::SectionGame, in.entry.index < 7 ? in.entry.index : 0))); },
     .selectable = [](const MenuEntry&) { return false; }},
    {.kind = K::Language, .name = "Language",
     .text = [](In in) { return menu_value(in, MenuText::Language, std::string(Tri{"Português", "English", "Español"}.pick(in.lang))); },
     .about = HintText::AboutLanguage, .row_class = C::Stepper, .steps = true,
     .act = [](World& world, const MenuEntry&, int step, bool) {
         // The step is passed on with its sign, so left and right go through the languages in
         // opposite directions.
         return change_settings(world, [&](settings::Settings& s) { s.lang = settings::next_lang(s.lang, step); });
     }},
    {.kind = K::MusicVolume, .name = "MusicVolume",
     .text = [](In in) { return menu_value(in, MenuText::Music, percent(in.settings.music_volume)); },
     .about = HintText::AboutMusicVolume, .row_class = C::Stepper, .steps = true,
     .level = [](const settings::Settings& s) { return s.music_volume; },
     .act = [](World& world, const MenuEntry&, int step, bool) {
         // The settings are captured by reference only for the length of this call;
         // change_settings runs the lambda at once and does not store it.
         return change_settings(world, [&](settings::Settings& s) {
             // Eleven levels, 0 to 10, which percent shows as 0% to 100%. A step up from 10 wraps
             // to 0, and a step down from 0 gives -1 and wraps to 10.
             s.music_volume = static_cast<std::uint8_t>(wrap(s.music_volume + step, 11));
         });
     }},
    {.kind = K::SfxVolume, .name = "SfxVolume",
     .text = [](In in) { return menu_value(in, MenuText::SoundEffects, percent(in.settings.sfx_volume)); },
     .about = HintText::AboutSfxVolume, .row_class = C::Stepper, .steps = true,
     .level = [](const settings::Settings& s) { return s.sfx_volume; },
     .act = [](World& world, const MenuEntry&, int step, bool) {
         return change_settings(world, [&](settings::Settings& s) {
             // The sum is worked out as int and narrowed only after wrapping. Narrowing first
             // would turn a step below 0 into 255 and lose the wrap to 10.
             s.sfx_volume = static_cast<std::uint8_t>(wrap(s.sfx_volume + step, 11));
         });
     }},
    {.kind = K::Shake, .name = "Shake",
     .text = [](In in) { return menu_value(in, MenuText::ScreenShake, percent(in.settings.shake)); },
     .about = HintText::AboutShake, .row_class = C::Stepper, .steps = true,
     .level = [](const settings::Settings& s) { return s.shake; },
     .act = [](World& world, const MenuEntry&, int step, bool) {
         return change_settings(world, [&](settings::Settings& s) {
             // The shake strength uses the same eleven levels, so at 0 it reads 0% and one step
             // down from there reads 100%.
             s.shake = static_cast<std::uint8_t>(wrap(s.shake + step, 11));
         });
     }},
    {.kind = K::Flashes, .name = "Flashes",
     .text = [](In in) { return menu_value(in, MenuText::Flashes, yn(in, in.settings.flashes)); },
     .about = HintText::AboutFlashes, .row_class = C::Stepper, .steps = true,
     .toggle = [](const ToggleInput& t) -> std::uint8_t { return t.flashes; },
     .act = [](World& world, const MenuEntry&, int, bool) {
         // The step is ignored, because with two states both directions lead to the other one.
         return change_settings(world, [](settings::Settings& s) { s.flashes = !s.flashes; });
     }},
    {.kind = K::Effects, .name = "Effects",
     .text = [](In in) {
         // The remainder keeps the offset at 0, 1 or 2, so the name is one of three counted from
         // EffectsMinimal.
         return menu_value(in, MenuText::VisualEffects,
                           std::string(menu_text(in.lang, nth(MenuText::EffectsMinimal, static_cast<int>(in.settings.effects) % 3))));
     },
     .about = HintText::AboutEffects, .row_class = C::Stepper, .steps = true,
     .act = [](World& world, const MenuEntry&, int step, bool) {
         // next_effects_level picks the following level, so this row holds no count or order of
         // its own to keep in step with the setting.
         return change_settings(world, [&](settings::Settings& s) { s.effects = settings::next_effects_level(s.effects, step); });
     }},
    {.kind = K::Taunts, .name = "Taunts",
     .text = [](In in) {
         // The three names follow the order of the EmotesFrom values, beginning with the text for
         // all taunts.
         return menu_value(in, MenuText::OthersTaunts,
                           std::string(menu_text(in.lang, nth(MenuText::TauntsAll, static_cast<int>(in.settings.emotes_from) % 3))));
     },
     .about = HintText::AboutTaunts, .row_class = C::Stepper, .steps = true,
     .act = [](World& world, const MenuEntry&, int step, bool) {
         return change_settings(world, [&](settings::Settings& s) {
             // A stored value above 2 counts as 2 before the step is added. From 2 a step of 1
             // gives 3 and wraps to 0; from 0 a step of -1 gives 2.
             const int v = std::min(static_cast<int>(s.emotes_from), 2);
             s.emotes_from = static_cast<settings::EmotesFrom>(wrap(v + step, 3));
         });
     }},
    {.kind = K::Resolution, .name = "Resolution",
     .text = [](In in) {
         // The setting is optional. While nothing has been chosen the row reads as High, and
         // reading it does not store that value.
         const auto res = in.settings.resolution.value_or(settings::Resolution::High);
         return menu_value(in, MenuText::Resolution,
                           std::string(menu_text(in.lang, nth(MenuText::ResolutionHigh, static_cast<int>(res) % 3))));
     },
     .about = HintText::AboutResolution, .row_class = C::Stepper, .steps = true,
     .act = [](World& world, const MenuEntry&, int step, bool) {
         // The optional itself goes to next_resolution, which therefore decides where stepping
         // starts when no resolution has been chosen.
         return change_settings(world, [&](settings::Settings& s) { s.resolution = settings::next_resolution(s.resolution, step); });
     }},
    {.kind = K::Controls, .name = "Controls",
     .text = [](In in) { return label({"Controles", "Controls", "Controles"}, in.lang); },
     .about = HintText::AboutControls, .row_class = C::Navigation,
     .confirm_only = true, .act = open_page<MenuPage::Controls>, .sound = RowSound::Confirm},
    {.kind = K::PhoneControllers, .name = "PhoneControllers",
     .text = [](In in) { return label({"Controles de celular", "Phone controllers", "Mandos móviles"}, in.lang); },
     .describe = [](const MenuEntry&, Lang lang) {
         return Tri{"Parear celulares por QR Code ou código", "Pair phones via QR code or room code",
                    "Emparejar móviles por QR o código"}.pick(lang);
     },
     .row_class = C::Navigation, .hooked = true, .confirm_only = true},
    {.kind = K::UseAsController, .name = "UseAsController",
     .text = [](In in) { return label({"Usar como controle", "Use as controller", "Usar como mando"}, in.lang); },
     .describe = [](const MenuEntry&, Lang lang) {
         return Tri{"Usar este aparelho como controle de outra tela",
                    "Use this device as a controller for another screen",
                    "Usar este dispositivo como mando de otra pantalla"}.pick(lang);
     },
     .row_class = C::Navigation, .hooked = true, .confirm_only = true},
    {.kind = K::SoundTest, .name = "SoundTest",
     .text = [](In in) { return label({"Teste de som", "Sound test", "Prueba de sonido"}, in.lang); },
     .about = HintText::AboutSoundTest, .row_class = C::Navigation,
     .confirm_only = true, .act = open_page<MenuPage::SoundTest>, .sound = RowSound::Confirm},
    // ---- Controls ----
    {.kind = K::PlayerControls, .name = "PlayerControls", .payload = P::Number,
     .text = [](In in) {
         // The entry's number counts players from zero. The name is given number + 1, so the first
         // player reads as 1, while the colour is looked up with the number as it is.
         return label(fmt::format("{} ({})", player_label(in.lang, in.entry.number + 1), slot_colour(in.lang, in.entry.number)));
     },
     .about = HintText::AboutControls, .row_class = C::Navigation,
     .confirm_only = true, .act = open_page<MenuPage::PlayerControls>, .sound = RowSound::Confirm},
    {.kind = K::RestoreControls, .name = "RestoreControls",
     .text = [](In in) { return label(kRestore, in.lang); },
     .about = HintText::AboutRestoreControls, .confirm_only = true,
     .act = [](World& world, const MenuEntry&, int, bool) {
         // Resets the controls in the settings resource itself. There is no question in between,
         // so the confirm that reaches this action is final.
         settings::reset_default_controls(*world.resource_mut<settings::Settings>());
         // Notes the elapsed time of the restore in ControlsRestored, so that code drawing the
         // menu can tell how long ago it happened.
         world.resource_mut<ControlsRestored>()->at = world.resource<engine::Time>().elapsed_secs();
         return A::Done;
     },
     .sound = RowSound::Confirm},
    {.kind = K::PadSlot, .name = "PadSlot", .payload = P::Number,
     .text = [](In in) {
         // The number must name an existing player slot, because at() checks the range and throws
         // on a bad index.
         const auto& slot = in.settings.players.at(in.entry.number);
         // Whether a pad is assigned is passed apart from its number, so the 0 that fills in for
         // no pad is not mistaken for pad 0.
         return menu_value(in, MenuText::Gamepad, pad_slot_text(slot.gamepad.has_value(), slot.gamepad.value_or(0), in.lang));
     },
     .row_class = C::Stepper, .steps = true,
     .act = [](World& world, const MenuEntry& e, int step, bool) {
         const auto slot = static_cast<std::size_t>(e.number);
         // The action answers Silent for a number past the four slots, and it must do so before
         // the unchecked indexing of players below.
         if (slot > 3) return A::Silent;
         return change_settings(world, [&](settings::Settings& s) {
             const auto& pad = s.players[slot].gamepad;
             // The choices form a ring of five: 0 is no pad and 1 to 4 are pads 0 to 3. From pad 3
             // a step of 1 gives 5 and wraps to no pad; from no pad a step of -1 wraps to 4, which
             // is pad 3.
             const int next = wrap((pad ? *pad + 1 : 0) + step, 5);
             // The ring position is turned back into a pad number by taking 1 away, with position
             // 0 as the empty optional. The assignment sees all the settings, not just this slot,
             // so it can take the other players into account.
             settings::assign_pad_to_slot(
                 s, slot, next > 0 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(next - 1)) : std::nullopt);
         });
     }},
    {.kind = K::KeyBinding, .name = "KeyBinding", .payload = P::IndexNumber,
     .text = [](In in) {
         // For key bindings the entry's number is the player and its index the action; both are
         // checked by at().
         const auto& slot = in.settings.players.at(in.entry.number);
         return with_value(action_name(in.lang, in.entry.index),
                           listening(in, 0) ? std::string(kEllipsis) : binding_label(in.lang, slot.keys.at(in.entry.index)));
     },
     .row_class = C::Key, .confirm_only = true, .act = start_binding, .sound = RowSound::Confirm},
    {.kind = K::PadBinding, .name = "PadBinding", .payload = P::IndexNumber,
     .text = [](In in) {
         // The same pairing for the gamepad, with device 1 in the listening test. A key capture
         // for the same player and action therefore leaves this row's label alone.
         const auto& slot = in.settings.players.at(in.entry.number);
         return with_value(pad_action_label(in.lang, in.entry.index),
                           listening(in, 1) ? std::string(kEllipsis)
                                            : std::string(pad_button_name(pad_button_code(slot.pad.at(in.entry.index)))));
     },
     .row_class = C::Key, .confirm_only = true, .act = start_binding, .sound = RowSound::Confirm},
    // ---- Sound test ----
    {.kind = K::SoundItem, .name = "SoundItem", .payload = P::Number,
     .text = [](In in) { return label(sound_name(in.lang, in.entry.number)); },
     .confirm_only = true,
     // The item is what it plays: a music track, else an effect.
     .act = [](World& world, const MenuEntry& e, int, bool) {
         // The numbers run through the music tracks first and then the effects, so the effect is
         // the number minus the track count: the first number after the tracks is effect 0. A
         // number past the end is held at the last effect, before the narrowing to 8 bits could
         // turn it into another one.
         if (e.number < audio::MUSIC_TRACK_COUNT)
             world.set_resource_if_neq<audio::MusicOverride>(audio::MusicOverride{static_cast<std::uint8_t>(e.number)});
         else
             world.write_message(audio::PlaySfx{static_cast<std::uint8_t>(
                 std::min<std::uint64_t>(e.number - audio::MUSIC_TRACK_COUNT, audio::EFFECT_COUNT - 1))});
         // Done, although the row's own sound is None: a confirm sound would play over the one
         // being tested.
         return A::Done;
     },
     .sound = RowSound::None},
};

// Holds the rules that the code using the table leans on: order, a text for each row, a single way
// of acting and a field for each row that opens one. It is constexpr, so a broken rule stops the
// build and costs nothing at run time.
constexpr bool in_kind_order() {
    std::size_t i = 0;
    for (const RowDesc& d : kRows) {
        // The counter goes up inside the comparison, so each row is held against its own position.
        // A row without a text function fails here too.
        if (static_cast<std::size_t>(d.kind) != i++ || !d.text) return false;
        // A row that acts on its own and through a hook would answer twice.
        if (d.hooked && d.act) return false;
        // A row that opens a field names it.
        if (d.act == open_field && !d.field) return false;
    }
    // Rows left out at the end would pass the loop, as those before them are still in order; only
    // the comparison with the count finds them.
    return i == static_cast<std::size_t>(kEntryKindCount);
}
// A new EntryKind needs its row at the same position as its enumerator. This message also appears
// when a row breaks one of the other rules, so look at its text, act, hook and field as well.
static_assert(in_kind_order(), "every EntryKind has one row of the row table, in the enum's order");

}  // namespace row_kinds
}  // namespace

// Looks up a kind's description in constant time. The reference is to a constant and stays valid
// for the whole run.
const RowDesc& row_desc(EntryKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    // Guards against a number cast to EntryKind that lies past the table, which the compile-time
    // check cannot see.
    KESTROVA_CHECK(i < std::size(row_kinds::kRows), "menu row kind out of range");
    return row_kinds::kRows[i];
}

// An entry may bring its own description, which then wins over the table whatever its kind says.
// Helpers such as open_field and field_text come through here, so an added row that uses them must
// name its own field. The pointer is not owned here and must outlive the use of the reference.
const RowDesc& row_desc(const MenuEntry& e) { return e.added ? *e.added : row_desc(e.kind); }

}  // namespace kestrova::client::menu
