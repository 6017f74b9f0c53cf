/*
 * Holds the values of the web service's replies as structs that own their data, and describes how
 * they are named and listed. A record's Wire specialisation pairs a table of keys with a tuple of
 * references to its members, and the two are matched by position. RecordWire takes that
 * specialisation as its template argument, so generic code can reach both lists without knowing
 * the record. Enums are described by name tables in enumerator order, and choices between shapes
 * are std::variants whose alternatives have descriptions of their own. The Debug specialisations
 * at the end replace the e-mail address, tokens and tickets in a copy before it is turned into
 * text.
 */
#pragma once
// The records the web service's replies are read into: account, profile,
// standings, seasons, friends, clans, trophy road, season pass and shop.
// Plain values without behaviour. Times are the service's signed 64-bit
// counts. Each record is described once, for its JSON form (the service
// writes it and the program reads it by the description, protocol/web_json.hpp:
// a key `or_default()` may be absent, one `unsent_when_empty()` is left out
// when empty), for debug text, and for the few that travel inside
// game-server messages, for the wire.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/game/mode.hpp"
#include "protocol/debug_text.hpp"
#include "protocol/json/member_key.hpp"
#include "protocol/looks.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::protocol {

using core::Mode;

// The enumerators' order matters: WireEnum<MilestoneScope> below lists the names by position,
// Permanent at 0 and Seasonal at 1. Reordering one list without the other gives values the wrong
// name.
enum class MilestoneScope : std::uint8_t { Permanent, Seasonal };
// Values run from 0 to 3 and are positions in the name table of WireEnum<CrateTier>: Gold is 2,
// and names[2] is "Gold". A new tier needs a name at the same position and a larger array size
// there.
enum class CrateTier : std::uint8_t { Wood, Iron, Gold, Kelmit };
enum class MissionPeriod : std::uint8_t { Daily, Weekly };
// An amount means nothing without its currency: a price of 200 in Coins and one of 200 in Diamonds
// are charged to different balances, so the two fields must be read together.
enum class Currency : std::uint8_t { Coins, Diamonds };

// The scope of a standings board: one game mode, or all of them together.
namespace board_scope {
// Within this namespace the name Mode means this struct, not the game mode enum that the enclosing
// namespace brings in, so code here has to spell out which one it wants.
struct Mode {
    // Written with core:: because a bare Mode inside this struct would name the struct itself.
    core::Mode mode = core::Mode::Classic;
    friend bool operator==(const Mode&, const Mode&) = default;
};
// Has no members because the choice itself is the whole message. Any two Total values are equal,
// while a BoardScope holding Total never equals one holding Mode, since a variant compares the
// alternative before the content.
struct Total {
    friend bool operator==(const Total&, const Total&) = default;
};
}  // namespace board_scope
using BoardScope = std::variant<board_scope::Mode, board_scope::Total>;

// ---- seasons and standings ----

struct SeasonInfo {
    // The same 32-bit type as TrophyRoadView::season_id and PassView::season, which refer to a
    // season by number alone.
    std::int32_t id = 0;
    std::string name;
    std::int64_t starts_at = 0;
    // Empty means no end time was given, which differs from an end at 0. Test for a value before
    // subtracting it from a clock reading.
    std::optional<std::int64_t> ends_at;
    // Defaulted equality compares the members in declaration order and so covers a newly added
    // member without further work. For an optional, empty equals empty but does not equal a stored
    // 0.
    friend bool operator==(const SeasonInfo&, const SeasonInfo&) = default;
};

// One line of a standings table. LeaderboardPage uses it both for the listed rows and for the
// separate `me` row, so a change here reaches both.
struct BoardRow {
    std::uint32_t position = 0;
    std::string nick;
    std::int32_t points = 0;
    // Empty when the player has no clan to show. Its key may also be absent from the reply, as
    // marked in Wire<BoardRow>.
    std::optional<ClanEmblem> clan;
    friend bool operator==(const BoardRow&, const BoardRow&) = default;
};

struct LeaderboardPage {
    // Plain text from the service, not a BoardScope, so it can hold a name this program has no
    // enumerator for.
    std::string board;
    SeasonInfo season;
    std::uint32_t page = 0;
    std::uint32_t pages = 0;
    std::vector<BoardRow> rows;
    // Held apart from `rows`, so it can be present on a page that does not list it. Empty means
    // there is no such row, which is not the same as a row with position 0.
    std::optional<BoardRow> me;
    friend bool operator==(const LeaderboardPage&, const LeaderboardPage&) = default;
};

// A finished season's result on one board. Unlike ModeRating the position is a plain number, so
// this record has no way to say that there was none.
struct PastBoard {
    std::string board;
    std::uint32_t position = 0;
    std::int32_t points = 0;
    std::int32_t peak_points = 0;
    friend bool operator==(const PastBoard&, const PastBoard&) = default;
};

// Groups the boards of one season under its SeasonInfo. Profile keeps a list of these, and an
// empty `boards` is a valid value.
struct PastSeason {
    SeasonInfo season;
    std::vector<PastBoard> boards;
    friend bool operator==(const PastSeason&, const PastSeason&) = default;
};

// The standing in one game mode, shared by Account and Profile, so a member added here must be
// allowed for in both replies.
struct ModeRating {
    // Text rather than core::Mode, unlike mission_goal::PlayMode. Code that needs the enum has to
    // map the name and decide what to do with one it does not know.
    std::string mode;
    std::int32_t points = 0;
    // Empty means no position, so do not turn it into 0 with value_or(0) where 0 would be shown as
    // a rank.
    std::optional<std::uint32_t> position;
    // Sent as its own number and not derived here from `points`, so changing one does not update
    // the other.
    std::int32_t peak_points = 0;
    std::int32_t floor = 0;
    std::uint8_t shield = 0;
    std::uint32_t games = 0;
    std::uint32_t wins = 0;
    friend bool operator==(const ModeRating&, const ModeRating&) = default;
};

// Counters without ratios. Code that divides by `deaths` or `games` must handle 0, which is also
// the value of a new record.
struct Stats {
    std::uint32_t games = 0;
    std::uint32_t wins = 0;
    std::uint32_t kills = 0;
    std::uint32_t deaths = 0;
    friend bool operator==(const Stats&, const Stats&) = default;
};

// ---- account and profile ----

struct Account {
    std::int64_t id = 0;
    std::string nick;
    std::string email;
    // The running season travels inside the account, so sign-in replies carry it too, through
    // LoggedIn and AuthResponse.
    SeasonInfo season;
    std::vector<ModeRating> modes;
    std::int32_t total = 0;
    // Optional like ModeRating::position: the total in `total` can exist while there is no
    // position for it.
    std::optional<std::uint32_t> total_position;
    std::optional<std::int64_t> nick_change_at;
    // Unsigned, so subtracting more than is there wraps instead of going negative: 100 - 150 gives
    // 4294967246. Compare before subtracting.
    std::uint32_t coins = 0;
    // The worn skin, empty for none. `dynamite`, `celebration`, `frame` and `tombstone` follow the
    // same pattern, and ShopView repeats them with the skin named `equipped`.
    std::optional<std::string> skin;
    // Signed, unlike `coins`. Compared directly with an unsigned price, a negative balance
    // converts to a huge number: -1 becomes 4294967295 and would seem to cover anything. Widen
    // both sides to std::int64_t first.
    std::int32_t diamonds = 0;
    std::optional<std::string> dynamite;
    std::optional<std::string> celebration;
    std::optional<std::string> frame;
    std::optional<std::string> tombstone;
    std::vector<std::string> emotes;
    std::optional<std::uint16_t> birth_year;
    Race race = Race::Humano;
    std::int32_t all_time_peak = 0;
    std::vector<Race> races_unlocked;
    std::optional<ClanEmblem> clan;
    std::uint32_t pending_crates = 0;
    // Made, copied and ended in protocol/web_records.cpp, once, not in every file that copies the record.
    Account();
    // Declaring these constructors means Account is not an aggregate, so it cannot be built from a
    // braced list of members. Make an empty one and assign its members.
    Account(const Account&);
    // The noexcept matters to containers: std::vector moves its elements when it grows only if the
    // move cannot throw or no copy exists, and copies them otherwise. The definition must carry
    // the same noexcept.
    Account(Account&&) noexcept;
    Account& operator=(const Account&);
    Account& operator=(Account&&) noexcept;
    ~Account();

    // Defaulted in the header, unlike the members above, so it follows the member list by itself.
    // It compares strings and lists in full, which makes it costlier than comparing `id`.
    friend bool operator==(const Account&, const Account&) = default;
};

// Repeats the standings part of Account (season, modes, totals, clan, race) and adds history and
// counters. It has no e-mail address, balances or worn items, so it cannot stand in for an
// Account.
struct Profile {
    std::string nick;
    SeasonInfo season;
    std::vector<ModeRating> modes;
    std::int32_t total = 0;
    std::optional<std::uint32_t> total_position;
    // Earlier seasons with their own boards, kept apart from `season` and `modes`, which describe
    // the season given at the top of the profile.
    std::vector<PastSeason> past;
    Stats stats;
    std::optional<ClanEmblem> clan;
    Race race = Race::Humano;
    friend bool operator==(const Profile&, const Profile&) = default;
};

// ---- sign-in ----

// The answer to a sign-in code check: signed in, or the address has no
// account yet and the ticket asks for one. Token and ticket are opaque.
namespace verify_response {
// First alternative of VerifyResponse, so a default-constructed VerifyResponse holds a LoggedIn
// with an empty token and a blank account. Holding this type is therefore no proof of a sign-in
// until a reply has been read into it.
struct LoggedIn {
    std::string token;
    Account account;
    friend bool operator==(const LoggedIn&, const LoggedIn&) = default;
};
// Carries no token and no account, so code that handles a VerifyResponse must branch on the
// alternative before asking for either. std::get for the wrong one throws std::bad_variant_access.
struct NeedNick {
    std::string ticket;
    friend bool operator==(const NeedNick&, const NeedNick&) = default;
};
}  // namespace verify_response
using VerifyResponse = std::variant<verify_response::LoggedIn, verify_response::NeedNick>;

// The answer to the creation of an account.
struct AuthResponse {
    // The same two members as LoggedIn but a separate type, with its own masking in
    // Debug<AuthResponse>. A secret added to one needs masking in both.
    std::string token;
    Account account;
    friend bool operator==(const AuthResponse&, const AuthResponse&) = default;
};

// ---- friends ----

struct Friend {
    std::int64_t id = 0;
    std::string nick;
    Presence presence;
    // False when the key is absent, so a reply that does not mention gifts offers none.
    bool gift_ok = false;
    friend bool operator==(const Friend&, const Friend&) = default;
};

// Names one person by id and nick. Besides the two lists in FriendsView it is also the element of
// ClanView::requests, so a member added here changes the clan reply as well.
struct FriendRequest {
    std::int64_t id = 0;
    std::string nick;
    friend bool operator==(const FriendRequest&, const FriendRequest&) = default;
};

// `incoming` and `outgoing` have the same element type, so the compiler cannot catch a mix-up. The
// list a request sits in is the only sign of its direction.
struct FriendsView {
    std::vector<Friend> friends;
    std::vector<FriendRequest> incoming;
    std::vector<FriendRequest> outgoing;
    friend bool operator==(const FriendsView&, const FriendsView&) = default;
};

// The answer to a friend request: true when the two are friends from now on.
struct FriendAdded {
    bool accepted = false;
    friend bool operator==(const FriendAdded&, const FriendAdded&) = default;
};

// ---- clans ----

struct ClanBrief {
    // Identifies the clan. The record is a summary without an owner or a member list, and MyClan
    // uses it for clans the player has asked to join.
    std::int64_t id = 0;
    std::string name;
    std::uint8_t icon = 0;
    std::uint8_t color = 0;
    bool open = false;
    // A count here, while ClanView::members is the list itself. Code that moves from one record to
    // the other needs members.size() for the same figure.
    std::uint32_t members = 0;
    friend bool operator==(const ClanBrief&, const ClanBrief&) = default;
};

// Carries race and skin next to the nick, enough to draw the member without a separate profile
// request.
struct ClanMember {
    std::int64_t id = 0;
    std::string nick;
    std::uint32_t wins = 0;
    Race race = Race::Humano;
    std::optional<std::string> skin;
    friend bool operator==(const ClanMember&, const ClanMember&) = default;
};

// Two independent flags: a tier can be reached and not yet received. It holds no number of its
// own, so the tier is known only by its position in ClanView::tiers, and that list must not be
// sorted or filtered in place.
struct ClanTierView {
    bool reached = false;
    bool received = false;
    friend bool operator==(const ClanTierView&, const ClanTierView&) = default;
};

struct ClanView {
    std::int64_t id = 0;
    std::string name;
    std::uint8_t icon = 0;
    std::uint8_t color = 0;
    bool open = false;
    // An id of the same type as ClanMember::id. To show the owner's nick, search `members` for it
    // and allow for no match, since nothing in this record enforces one.
    std::int64_t owner = 0;
    std::vector<ClanMember> members;
    std::uint32_t wins = 0;
    std::int64_t week_ends_at = 0;
    std::vector<ClanTierView> tiers;
    // People asking to join this clan. MyClan::requests has the same name but the opposite view:
    // clans this player has asked to join. This key may be absent from the reply, which reads as
    // no requests.
    std::vector<FriendRequest> requests;
    friend bool operator==(const ClanView&, const ClanView&) = default;
};

// The player's clan situation. An entirely empty reply object is acceptable, because the three
// keys are marked or_default(): it means no clan, no open requests and no wait.
struct MyClan {
    std::optional<ClanView> clan;
    std::vector<ClanBrief> requests;
    // A point in time, not a duration, and empty when there is no wait. Compare it with a clock in
    // the service's unit.
    std::optional<std::int64_t> wait_until;
    friend bool operator==(const MyClan&, const MyClan&) = default;
};

// ---- progression ----

// What a season-pass mission counts.
namespace mission_goal {
// First alternative of MissionGoal and so the value of a default-constructed MissionView::mission.
// Like Win, Top3 and Kills it has no members: the type alone says what is counted, and the amount
// is in MissionView::goal.
struct Play {
    friend bool operator==(const Play&, const Play&) = default;
};
struct Win {
    friend bool operator==(const Win&, const Win&) = default;
};
struct Top3 {
    friend bool operator==(const Top3&, const Top3&) = default;
};
struct Kills {
    friend bool operator==(const Kills&, const Kills&) = default;
};
// The one goal with a parameter. Two PlayMode goals are equal only if their modes match, so
// missions for different modes stay distinct.
struct PlayMode {
    // A bare Mode is the game mode enum here, because board_scope::Mode is confined to its own
    // namespace.
    Mode mode = Mode::Classic;
    friend bool operator==(const PlayMode&, const PlayMode&) = default;
};
}  // namespace mission_goal
using MissionGoal = std::variant<mission_goal::Play, mission_goal::Win, mission_goal::Top3,
                                 mission_goal::Kills, mission_goal::PlayMode>;

// One step of the trophy road with its state and its reward. `reached` and `claimed` are separate,
// so a reward waiting to be collected is one with reached true and claimed false.
struct MilestoneView {
    std::int32_t trophies = 0;
    MilestoneScope scope = MilestoneScope::Permanent;
    bool reached = false;
    bool claimed = false;
    // This and the next members describe the reward. They are independent fields and not a
    // variant, so nothing here stops more than one from being set; check them one by one instead
    // of stopping at the first.
    std::optional<Race> race;
    std::optional<CrateTier> crate_tier;
    std::uint32_t coins = 0;
    std::optional<std::string> item_key;
    friend bool operator==(const MilestoneView&, const MilestoneView&) = default;
};

// A whole snapshot of the road. ClaimTrophyResult contains a fresh one, so after a claim the held
// copy can be replaced as a unit instead of patching one milestone.
struct TrophyRoadView {
    std::int32_t all_time_peak = 0;
    std::int32_t season_peak = 0;
    std::int32_t season_id = 0;
    std::vector<Race> races_unlocked;
    std::vector<MilestoneView> milestones;
    std::uint32_t pending_crates = 0;
    friend bool operator==(const TrophyRoadView&, const TrophyRoadView&) = default;
};

// A crate the player owns and has not opened.
struct CrateView {
    std::int64_t id = 0;
    CrateTier tier = CrateTier::Wood;
    std::string source;
    std::uint32_t coins = 0;
    // The cosmetic inside, by its text key. Empty when there is none, as with `race`, and both
    // keys may be absent from the reply.
    std::optional<std::string> item_key;
    std::optional<Race> race;
    std::int64_t created_at = 0;
    friend bool operator==(const CrateView&, const CrateView&) = default;
};

// The answer to opening a crate; `balance` is the coin balance after it.
struct OpenCrateResult {
    // The same id type as CrateView::id, which lets the result be matched to the crate in a held
    // list.
    std::int64_t id = 0;
    CrateTier tier = CrateTier::Wood;
    std::uint32_t coins = 0;
    std::uint32_t duplicate_coins = 0;
    // Taken from the reply as sent and not added up here. The new balance is in `balance`, so do
    // not add this to a balance that has already been updated.
    std::uint32_t total_coins = 0;
    std::uint32_t balance = 0;
    std::optional<std::string> item_key;
    bool duplicate_converted = false;
    std::optional<Race> race;
    // False when the key is absent. When true, the crate had been opened before this request, so
    // the result should not be counted as a new gain.
    bool already_opened = false;
    friend bool operator==(const OpenCrateResult&, const OpenCrateResult&) = default;
};

// The answer to claiming a milestone; `coins` is the balance after it.
struct ClaimTrophyResult {
    TrophyRoadView road;
    std::uint32_t coins = 0;
    // Present when the claim produced a crate. It is the full record, so it can go straight into a
    // list of unopened crates.
    std::optional<CrateView> crate_created;
    std::optional<Race> unlocked_race;
    std::optional<std::string> item_granted;
    std::uint32_t duplicate_coins = 0;
    // False when the key is absent. The road and the balance are still filled in a reply where it
    // is true, since their keys are not marked or_default().
    bool already_claimed = false;
    friend bool operator==(const ClaimTrophyResult&, const ClaimTrophyResult&) = default;
};

// The answer to the campaign's reward claim; `coins` is the balance after it.
struct ClaimResult {
    // What this claim added, next to `coins`, the resulting balance. Show this one as the reward
    // and store the other; adding them would count the gain twice.
    std::uint32_t gained = 0;
    std::uint32_t coins = 0;
    std::uint32_t crates_created = 0;
    std::vector<Race> races_unlocked;
    friend bool operator==(const ClaimResult&, const ClaimResult&) = default;
};

// Combines what is counted (`mission`), how much is needed (`goal`) and how far the player is
// (`progress`).
struct MissionView {
    MissionPeriod period = MissionPeriod::Daily;
    std::uint8_t slot = 0;
    // A variant with no initialiser starts as its first alternative, so an unread record says Play
    // with a goal of 0. Guard against that 0 before computing progress / goal for a bar.
    MissionGoal mission;
    std::uint16_t goal = 0;
    std::uint16_t progress = 0;
    // Sent by the service and not computed from `progress` and `goal` here, so changing the
    // progress locally leaves this flag as it was.
    bool done = false;
    friend bool operator==(const MissionView&, const MissionView&) = default;
};

struct PassView {
    // A season number only. SeasonInfo has the name and the times.
    std::int32_t season = 0;
    std::uint32_t xp = 0;
    std::uint8_t level = 0;
    bool premium = false;
    std::uint32_t day_xp = 0;
    std::vector<MissionView> missions;
    // The balances come along with the pass. Account and ShopView hold their own copies, and
    // nothing here keeps the copies in step.
    std::uint32_t coins = 0;
    std::int32_t diamonds = 0;
    friend bool operator==(const PassView&, const PassView&) = default;
};

// ---- shop ----

// The current price of one cosmetic; `full` is the usual price while the
// item is on the week's offer.
struct Offer {
    std::string key;
    Currency currency = Currency::Coins;
    std::uint32_t price = 0;
    // Empty outside an offer. With a full price of 200 and a price of 150 the item is 50 cheaper;
    // without a value there is no old price to strike through. Wire<Offer> omits the key when this
    // is empty.
    std::optional<std::uint32_t> full;
    friend bool operator==(const Offer&, const Offer&) = default;
};

// The rewarded ads: offered when `enabled` and `left` is above 0; `coins`
// is what one watched ad gives.
struct AdsView {
    bool enabled = false;
    // An unsigned byte, so lowering it from 0 wraps to 255 and would make ads look available.
    // Check it before counting down.
    std::uint8_t left = 0;
    std::uint32_t coins = 0;
    friend bool operator==(const AdsView&, const AdsView&) = default;
};

// The player's shop state. `equipped` is the worn skin.
struct ShopView {
    std::uint32_t coins = 0;
    // Signed while `coins` is unsigned, as in Account, so mixed comparisons with prices need the
    // same care.
    std::int32_t diamonds = 0;
    // Text keys, as in Offer::key. shop_deal::Buy names its item by number instead, so going from
    // an owned or offered item to a deal needs a lookup in the catalogue.
    std::vector<std::string> owned;
    std::optional<std::string> equipped;
    std::optional<std::string> dynamite;
    std::optional<std::string> celebration;
    std::optional<std::string> frame;
    std::optional<std::string> tombstone;
    std::vector<std::string> emotes;
    std::vector<std::string> disabled;
    std::vector<Offer> offers;
    // Empty when no change is announced. It is separate from `offers_end_at`, so neither time may
    // be taken for the other.
    std::optional<std::int64_t> prices_change_at;
    std::optional<std::int64_t> offers_end_at;
    // Empty and 0 say different things: no figure was given, or none are left. Code that treats
    // the optional as a condition tests the first, not the second.
    std::optional<std::uint8_t> gifts_left;
    Race race = Race::Humano;
    std::vector<Race> races_unlocked;
    // Made, copied and ended in protocol/web_records.cpp, once, not in every file that copies the record.
    ShopView();
    // As with Account, these declarations rule out braced member lists. A member added to the
    // struct must also be covered wherever web_records.cpp spells out these functions by hand.
    ShopView(const ShopView&);
    ShopView(ShopView&&) noexcept;
    ShopView& operator=(const ShopView&);
    ShopView& operator=(ShopView&&) noexcept;
    ~ShopView();

    friend bool operator==(const ShopView&, const ShopView&) = default;
};

// A purchase in the game's own currencies; `skin` is a catalogue item number.
namespace shop_deal {
// First alternative of ShopDeal, so a default-constructed deal is a purchase of item 0 for 0
// Coins. Fill it in before use.
struct Buy {
    std::uint64_t skin = 0;
    Currency currency = Currency::Coins;
    // Travels with the currency, so the deal states the amount the player was shown and not just
    // the item.
    std::uint32_t price = 0;
    friend bool operator==(const Buy&, const Buy&) = default;
};
// Unsigned, unlike the diamond balances. A negative amount converted into it becomes a very large
// one, so check the sign before assigning from a signed value.
struct Exchange {
    std::uint32_t diamonds = 0;
    friend bool operator==(const Exchange&, const Exchange&) = default;
};
}  // namespace shop_deal
using ShopDeal = std::variant<shop_deal::Buy, shop_deal::Exchange>;

namespace purchase_target {
// Has the same members as shop_deal::Buy but is a different type, so a value of one is not
// accepted for the other and has to be copied member by member.
struct Item {
    std::uint64_t skin = 0;
    Currency currency = Currency::Coins;
    std::uint32_t price = 0;
    friend bool operator==(const Item&, const Item&) = default;
};
// Carries no price or item: choosing the pass is the whole content. Code that wants a price from a
// PurchaseTarget must therefore handle this case separately.
struct Pass {
    friend bool operator==(const Pass&, const Pass&) = default;
};
}  // namespace purchase_target
using PurchaseTarget = std::variant<purchase_target::Item, purchase_target::Pass>;

// ---- descriptions ----

template <>
struct WireEnum<MilestoneScope> {
    // The strings are part of the format exchanged with the service, so they have to match its
    // spelling exactly, capitals included.
    static constexpr std::array<std::string_view, 2> names{"Permanent", "Seasonal"};
    // Derived from the table, here 2, so the count cannot drift from the names. It is not tied to
    // the enum itself: an enumerator added without a name leaves this number unchanged.
    static constexpr std::uint32_t variants = names.size();
    static constexpr std::string_view name(MilestoneScope v) { return enum_name(names, v); }
};
// Four names for the values 0 to 3. A fifth enumerator without a name here would have the value 4,
// one past the end of the table.
template <>
struct WireEnum<CrateTier> {
    static constexpr std::array<std::string_view, 4> names{"Wood", "Iron", "Gold", "Kelmit"};
    static constexpr std::uint32_t variants = names.size();
    static constexpr std::string_view name(CrateTier v) { return enum_name(names, v); }
};
template <>
struct WireEnum<MissionPeriod> {
    static constexpr std::array<std::string_view, 2> names{"Daily", "Weekly"};
    static constexpr std::uint32_t variants = names.size();
    static constexpr std::string_view name(MissionPeriod v) { return enum_name(names, v); }
};
// Used by the price-carrying records Offer, Buy and Item, so a renamed entry changes the text of
// prices in the shop listing and in purchases alike.
template <>
struct WireEnum<Currency> {
    static constexpr std::array<std::string_view, 2> names{"Coins", "Diamonds"};
    static constexpr std::uint32_t variants = names.size();
    static constexpr std::string_view name(Currency v) { return enum_name(names, v); }
};

// The base receives this very specialisation as its argument and can then use `names` and `fields`
// from it. Both must therefore be static members that the base can reach, under exactly these
// names.
template <>
struct Wire<board_scope::Mode> : RecordWire<Wire<board_scope::Mode>> {
    // The short name without its namespace. It tells this alternative from Total, so the names
    // within one variant must differ.
    static constexpr std::string_view name = "Mode";
    static constexpr std::array<std::string_view, 1> names{"mode"};
    // Because `v` is auto&, the same function serves both directions: a const record gives a tuple
    // of const references for writing, a mutable one gives references to read into. The tuple
    // points into `v` and must not outlive it.
    static auto fields(auto& v) { return std::tie(v.mode); }
};
template <>
struct Wire<board_scope::Total> : RecordWire<Wire<board_scope::Total>> {
    static constexpr std::string_view name = "Total";
    // A table of length 0 goes with the empty std::tie() below. The type is still described, so
    // generic code can treat it like a record with members.
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};
// Position pairs the two lists: "starts_at" is third in `names`, v.starts_at third in `fields`.
// Both times are 64-bit counts, so swapping two entries would compile and quietly exchange values.
template <>
struct Wire<SeasonInfo> : RecordWire<Wire<SeasonInfo>> {
    static constexpr std::string_view name = "SeasonInfo";
    static constexpr std::array<std::string_view, 4> names{"id", "name", "starts_at", "ends_at"};
    static auto fields(auto& v) { return std::tie(v.id, v.name, v.starts_at, v.ends_at); }
};
template <>
struct Wire<BoardRow> : RecordWire<Wire<BoardRow>> {
    static constexpr std::string_view name = "BoardRow";
    // The table uses json::Key so that one entry can be marked; plain strings convert to unmarked
    // keys. Only `clan` may be missing here.
    static constexpr std::array<json::Key, 4> names{"position", "nick", "points",
                                                    json::Key("clan").or_default()};
    static auto fields(auto& v) { return std::tie(v.position, v.nick, v.points, v.clan); }
};
// A table of std::string_view has no room for marks. To let one of these keys be absent, change
// the element type to json::Key, as Wire<BoardRow> does.
template <>
struct Wire<LeaderboardPage> : RecordWire<Wire<LeaderboardPage>> {
    static constexpr std::string_view name = "LeaderboardPage";
    static constexpr std::array<std::string_view, 6> names{"board", "season", "page", "pages", "rows", "me"};
    static auto fields(auto& v) { return std::tie(v.board, v.season, v.page, v.pages, v.rows, v.me); }
};
template <>
struct Wire<PastBoard> : RecordWire<Wire<PastBoard>> {
    static constexpr std::string_view name = "PastBoard";
    // Keep the length equal to the number of names. Too many is a compile error, but too few
    // compiles and leaves empty names at the end of the array.
    static constexpr std::array<std::string_view, 4> names{"board", "position", "points", "peak_points"};
    static auto fields(auto& v) { return std::tie(v.board, v.position, v.points, v.peak_points); }
};
template <>
struct Wire<PastSeason> : RecordWire<Wire<PastSeason>> {
    static constexpr std::string_view name = "PastSeason";
    static constexpr std::array<std::string_view, 2> names{"season", "boards"};
    static auto fields(auto& v) { return std::tie(v.season, v.boards); }
};
template <>
struct Wire<ModeRating> : RecordWire<Wire<ModeRating>> {
    static constexpr std::string_view name = "ModeRating";
    static constexpr std::array<std::string_view, 8> names{"mode",  "points", "position", "peak_points",
                                                           "floor", "shield", "games",    "wins"};
    // Eight members matching the eight names. Several neighbours share a type, such as v.points
    // and v.peak_points or v.games and v.wins, so a swapped pair would go unnoticed by the
    // compiler.
    static auto fields(auto& v) {
        return std::tie(v.mode, v.points, v.position, v.peak_points, v.floor, v.shield, v.games, v.wins);
    }
};
template <>
struct Wire<Stats> : RecordWire<Wire<Stats>> {
    static constexpr std::string_view name = "Stats";
    static constexpr std::array<std::string_view, 4> names{"games", "wins", "kills", "deaths"};
    static auto fields(auto& v) { return std::tie(v.games, v.wins, v.kills, v.deaths); }
};
template <>
struct Wire<Account> : RecordWire<Wire<Account>> {
    static constexpr std::string_view name = "Account";
    // Being optional and being or_default() are separate matters. `skin` is an optional with an
    // unmarked key, while `coins` is a plain number whose key may be absent. Mark a key added to
    // this reply if a service that does not send it has to remain readable.
    static constexpr std::array<json::Key, 22> names{"id",
                                                     "nick",
                                                     "email",
                                                     "season",
                                                     "modes",
                                                     "total",
                                                     "total_position",
                                                     "nick_change_at",
                                                     json::Key("coins").or_default(),
                                                     "skin",
                                                     json::Key("diamonds").or_default(),
                                                     "dynamite",
                                                     "celebration",
                                                     "frame",
                                                     "tombstone",
                                                     json::Key("emotes").or_default(),
                                                     "birth_year",
                                                     json::Key("race").or_default(),
                                                     json::Key("all_time_peak").or_default(),
                                                     json::Key("races_unlocked").or_default(),
                                                     "clan",
                                                     json::Key("pending_crates").or_default()};
    // Twenty-two references in the order of the names above. A new member needs an entry in both
    // lists at the same place and a larger array size.
    static auto fields(auto& v) {
        return std::tie(v.id, v.nick, v.email, v.season, v.modes, v.total, v.total_position, v.nick_change_at,
                        v.coins, v.skin, v.diamonds, v.dynamite, v.celebration, v.frame, v.tombstone,
                        v.emotes, v.birth_year, v.race, v.all_time_peak, v.races_unlocked, v.clan,
                        v.pending_crates);
    }
};
template <>
struct Wire<Profile> : RecordWire<Wire<Profile>> {
    static constexpr std::string_view name = "Profile";
    // `clan` is marked here but not in Wire<Account>, so the two replies have different rules for
    // the same member.
    static constexpr std::array<json::Key, 9> names{"nick",
                                                    "season",
                                                    "modes",
                                                    "total",
                                                    "total_position",
                                                    "past",
                                                    "stats",
                                                    json::Key("clan").or_default(),
                                                    json::Key("race").or_default()};
    static auto fields(auto& v) {
        return std::tie(v.nick, v.season, v.modes, v.total, v.total_position, v.past, v.stats, v.clan,
                        v.race);
    }
};
// Contains the account as a nested record, described by Wire<Account>, so changes to that key
// table also reach this reply and AuthResponse.
template <>
struct Wire<verify_response::LoggedIn> : RecordWire<Wire<verify_response::LoggedIn>> {
    static constexpr std::string_view name = "LoggedIn";
    static constexpr std::array<std::string_view, 2> names{"token", "account"};
    static auto fields(auto& v) { return std::tie(v.token, v.account); }
};
template <>
struct Wire<verify_response::NeedNick> : RecordWire<Wire<verify_response::NeedNick>> {
    static constexpr std::string_view name = "NeedNick";
    static constexpr std::array<std::string_view, 1> names{"ticket"};
    static auto fields(auto& v) { return std::tie(v.ticket); }
};
template <>
struct Wire<AuthResponse> : RecordWire<Wire<AuthResponse>> {
    static constexpr std::string_view name = "AuthResponse";
    static constexpr std::array<std::string_view, 2> names{"token", "account"};
    static auto fields(auto& v) { return std::tie(v.token, v.account); }
};
template <>
struct Wire<FriendAdded> : RecordWire<Wire<FriendAdded>> {
    static constexpr std::string_view name = "FriendAdded";
    static constexpr std::array<std::string_view, 1> names{"accepted"};
    static auto fields(auto& v) { return std::tie(v.accepted); }
};
template <>
struct Wire<Friend> : RecordWire<Wire<Friend>> {
    static constexpr std::string_view name = "Friend";
    // Only `gift_ok` is marked, so a friend entry without it is still read and `presence` gets no
    // such allowance.
    static constexpr std::array<json::Key, 4> names{"id", "nick", "presence",
                                                    json::Key("gift_ok").or_default()};
    static auto fields(auto& v) { return std::tie(v.id, v.nick, v.presence, v.gift_ok); }
};
template <>
struct Wire<FriendRequest> : RecordWire<Wire<FriendRequest>> {
    static constexpr std::string_view name = "FriendRequest";
    static constexpr std::array<std::string_view, 2> names{"id", "nick"};
    static auto fields(auto& v) { return std::tie(v.id, v.nick); }
};
template <>
struct Wire<FriendsView> : RecordWire<Wire<FriendsView>> {
    static constexpr std::string_view name = "FriendsView";
    static constexpr std::array<std::string_view, 3> names{"friends", "incoming", "outgoing"};
    static auto fields(auto& v) { return std::tie(v.friends, v.incoming, v.outgoing); }
};
template <>
struct Wire<ClanBrief> : RecordWire<Wire<ClanBrief>> {
    static constexpr std::string_view name = "ClanBrief";
    static constexpr std::array<std::string_view, 6> names{"id", "name", "icon", "color", "open", "members"};
    static auto fields(auto& v) { return std::tie(v.id, v.name, v.icon, v.color, v.open, v.members); }
};
template <>
struct Wire<ClanMember> : RecordWire<Wire<ClanMember>> {
    static constexpr std::string_view name = "ClanMember";
    // `skin` is an optional and marked as well, unlike Account's `skin`, so an entry can leave the
    // key out entirely.
    static constexpr std::array<json::Key, 5> names{"id", "nick", "wins", json::Key("race").or_default(),
                                                    json::Key("skin").or_default()};
    static auto fields(auto& v) { return std::tie(v.id, v.nick, v.wins, v.race, v.skin); }
};
template <>
struct Wire<ClanTierView> : RecordWire<Wire<ClanTierView>> {
    static constexpr std::string_view name = "ClanTierView";
    static constexpr std::array<std::string_view, 2> names{"reached", "received"};
    static auto fields(auto& v) { return std::tie(v.reached, v.received); }
};
template <>
struct Wire<ClanView> : RecordWire<Wire<ClanView>> {
    static constexpr std::string_view name = "ClanView";
    // Of the eleven keys only the last is marked: a reply can leave out the join requests but not
    // the members or tiers.
    static constexpr std::array<json::Key, 11> names{"id",
                                                     "name",
                                                     "icon",
                                                     "color",
                                                     "open",
                                                     "owner",
                                                     "members",
                                                     "wins",
                                                     "week_ends_at",
                                                     "tiers",
                                                     json::Key("requests").or_default()};
    static auto fields(auto& v) {
        return std::tie(v.id, v.name, v.icon, v.color, v.open, v.owner, v.members, v.wins, v.week_ends_at,
                        v.tiers, v.requests);
    }
};
template <>
struct Wire<MyClan> : RecordWire<Wire<MyClan>> {
    static constexpr std::string_view name = "MyClan";
    // With three marked keys the record accepts an object with none of them. A misspelt key would
    // therefore show up as a player without a clan and not as an error.
    static constexpr std::array<json::Key, 3> names{json::Key("clan").or_default(),
                                                    json::Key("requests").or_default(),
                                                    json::Key("wait_until").or_default()};
    static auto fields(auto& v) { return std::tie(v.clan, v.requests, v.wait_until); }
};
// The goals without parameters differ only in `name`, so that string has to be unique among the
// alternatives of MissionGoal.
template <>
struct Wire<mission_goal::Play> : RecordWire<Wire<mission_goal::Play>> {
    static constexpr std::string_view name = "Play";
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<mission_goal::Win> : RecordWire<Wire<mission_goal::Win>> {
    static constexpr std::string_view name = "Win";
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<mission_goal::Top3> : RecordWire<Wire<mission_goal::Top3>> {
    static constexpr std::string_view name = "Top3";
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<mission_goal::Kills> : RecordWire<Wire<mission_goal::Kills>> {
    static constexpr std::string_view name = "Kills";
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<mission_goal::PlayMode> : RecordWire<Wire<mission_goal::PlayMode>> {
    static constexpr std::string_view name = "PlayMode";
    static constexpr std::array<std::string_view, 1> names{"mode"};
    static auto fields(auto& v) { return std::tie(v.mode); }
};
template <>
struct Wire<MilestoneView> : RecordWire<Wire<MilestoneView>> {
    static constexpr std::string_view name = "MilestoneView";
    // The optional rewards are marked and may be absent, while `coins` is not: a milestone without
    // a coin reward has to say 0.
    static constexpr std::array<json::Key, 8> names{"trophies",
                                                    "scope",
                                                    "reached",
                                                    "claimed",
                                                    json::Key("race").or_default(),
                                                    json::Key("crate_tier").or_default(),
                                                    "coins",
                                                    json::Key("item_key").or_default()};
    static auto fields(auto& v) {
        return std::tie(v.trophies, v.scope, v.reached, v.claimed, v.race, v.crate_tier, v.coins, v.item_key);
    }
};
template <>
struct Wire<TrophyRoadView> : RecordWire<Wire<TrophyRoadView>> {
    static constexpr std::string_view name = "TrophyRoadView";
    // The two lists are marked, so a road without milestones reads as an empty list. Code that
    // picks the next milestone must cope with finding none.
    static constexpr std::array<json::Key, 6> names{"all_time_peak",
                                                    "season_peak",
                                                    "season_id",
                                                    json::Key("races_unlocked").or_default(),
                                                    json::Key("milestones").or_default(),
                                                    json::Key("pending_crates").or_default()};
    static auto fields(auto& v) {
        return std::tie(v.all_time_peak, v.season_peak, v.season_id, v.races_unlocked, v.milestones,
                        v.pending_crates);
    }
};
template <>
struct Wire<CrateView> : RecordWire<Wire<CrateView>> {
    static constexpr std::string_view name = "CrateView";
    // `created_at` comes last, after two marked keys, so an entry may end up shorter in the
    // middle. Keys and members still pair by their place in this table, not by their place in the
    // received object.
    static constexpr std::array<json::Key, 7> names{"id",
                                                    "tier",
                                                    "source",
                                                    "coins",
                                                    json::Key("item_key").or_default(),
                                                    json::Key("race").or_default(),
                                                    "created_at"};
    static auto fields(auto& v) {
        return std::tie(v.id, v.tier, v.source, v.coins, v.item_key, v.race, v.created_at);
    }
};
template <>
struct Wire<OpenCrateResult> : RecordWire<Wire<OpenCrateResult>> {
    static constexpr std::string_view name = "OpenCrateResult";
    // The marked keys are those that say something only in some openings: a duplicate, an item, a
    // race or a repeated request. The tier, the coins and the balance are expected every time.
    static constexpr std::array<json::Key, 10> names{"id",
                                                     "tier",
                                                     "coins",
                                                     json::Key("duplicate_coins").or_default(),
                                                     "total_coins",
                                                     "balance",
                                                     json::Key("item_key").or_default(),
                                                     json::Key("duplicate_converted").or_default(),
                                                     json::Key("race").or_default(),
                                                     json::Key("already_opened").or_default()};
    static auto fields(auto& v) {
        return std::tie(v.id, v.tier, v.coins, v.duplicate_coins, v.total_coins, v.balance, v.item_key,
                        v.duplicate_converted, v.race, v.already_opened);
    }
};
// Nests two described records, the road and an optional crate. Their own marks apply inside them,
// whatever is marked here.
template <>
struct Wire<ClaimTrophyResult> : RecordWire<Wire<ClaimTrophyResult>> {
    static constexpr std::string_view name = "ClaimTrophyResult";
    static constexpr std::array<json::Key, 7> names{"road",
                                                    "coins",
                                                    json::Key("crate_created").or_default(),
                                                    json::Key("unlocked_race").or_default(),
                                                    json::Key("item_granted").or_default(),
                                                    json::Key("duplicate_coins").or_default(),
                                                    json::Key("already_claimed").or_default()};
    static auto fields(auto& v) {
        return std::tie(v.road, v.coins, v.crate_created, v.unlocked_race, v.item_granted, v.duplicate_coins,
                        v.already_claimed);
    }
};
template <>
struct Wire<ClaimResult> : RecordWire<Wire<ClaimResult>> {
    static constexpr std::string_view name = "ClaimResult";
    // In the order the service has always written them, the list before the count.
    static constexpr std::array<json::Key, 4> names{"gained", "coins",
                                                    json::Key("races_unlocked").or_default(),
                                                    json::Key("crates_created").or_default()};
    // Follows the order of `names` and not that of the struct, where crates_created comes before
    // races_unlocked. Sorting this list to match the struct would pair the list with the count's
    // key.
    static auto fields(auto& v) { return std::tie(v.gained, v.coins, v.races_unlocked, v.crates_created); }
};
template <>
struct Wire<AdsView> : RecordWire<Wire<AdsView>> {
    static constexpr std::string_view name = "AdsView";
    static constexpr std::array<std::string_view, 3> names{"enabled", "left", "coins"};
    static auto fields(auto& v) { return std::tie(v.enabled, v.left, v.coins); }
};
template <>
struct Wire<MissionView> : RecordWire<Wire<MissionView>> {
    static constexpr std::string_view name = "MissionView";
    // `mission` is the variant, so its entry is described by the mission_goal specialisations
    // above, while the other five are plain values.
    static constexpr std::array<std::string_view, 6> names{"period", "slot",     "mission",
                                                           "goal",   "progress", "done"};
    static auto fields(auto& v) { return std::tie(v.period, v.slot, v.mission, v.goal, v.progress, v.done); }
};
template <>
struct Wire<PassView> : RecordWire<Wire<PassView>> {
    static constexpr std::string_view name = "PassView";
    static constexpr std::array<std::string_view, 8> names{"season", "xp",       "level", "premium",
                                                           "day_xp", "missions", "coins", "diamonds"};
    static auto fields(auto& v) {
        return std::tie(v.season, v.xp, v.level, v.premium, v.day_xp, v.missions, v.coins, v.diamonds);
    }
};
template <>
struct Wire<Offer> : RecordWire<Wire<Offer>> {
    static constexpr std::string_view name = "Offer";
    // The only key here with both marks, and they belong together: a record written without `full`
    // can be read back because the key may be absent. An item at its usual price is written with
    // three keys.
    static constexpr std::array<json::Key, 4> names{"key", "currency", "price",
                                                    json::Key("full").or_default().unsent_when_empty()};
    static auto fields(auto& v) { return std::tie(v.key, v.currency, v.price, v.full); }
};
template <>
struct Wire<ShopView> : RecordWire<Wire<ShopView>> {
    static constexpr std::string_view name = "ShopView";
    // Sixteen keys for sixteen members. `equipped` has no counterpart of that name in Account,
    // where the worn skin is called `skin`, so the descriptions cannot be shared.
    static constexpr std::array<json::Key, 16> names{"coins",
                                                     json::Key("diamonds").or_default(),
                                                     "owned",
                                                     "equipped",
                                                     "dynamite",
                                                     "celebration",
                                                     "frame",
                                                     "tombstone",
                                                     json::Key("emotes").or_default(),
                                                     "disabled",
                                                     json::Key("offers").or_default(),
                                                     "prices_change_at",
                                                     "offers_end_at",
                                                     "gifts_left",
                                                     json::Key("race").or_default(),
                                                     json::Key("races_unlocked").or_default()};
    // Runs of equal types, five optional strings from v.equipped to v.tombstone, make the order
    // worth checking by eye: swapped neighbours would show a frame as a tombstone without a
    // compile error.
    static auto fields(auto& v) {
        return std::tie(v.coins, v.diamonds, v.owned, v.equipped, v.dynamite, v.celebration, v.frame,
                        v.tombstone, v.emotes, v.disabled, v.offers, v.prices_change_at, v.offers_end_at,
                        v.gifts_left, v.race, v.races_unlocked);
    }
};
// Same keys as purchase_target::Item, so the keys alone do not tell the two apart; the name and
// the variant it is read into do.
template <>
struct Wire<shop_deal::Buy> : RecordWire<Wire<shop_deal::Buy>> {
    static constexpr std::string_view name = "Buy";
    static constexpr std::array<std::string_view, 3> names{"skin", "currency", "price"};
    static auto fields(auto& v) { return std::tie(v.skin, v.currency, v.price); }
};
template <>
struct Wire<shop_deal::Exchange> : RecordWire<Wire<shop_deal::Exchange>> {
    static constexpr std::string_view name = "Exchange";
    static constexpr std::array<std::string_view, 1> names{"diamonds"};
    static auto fields(auto& v) { return std::tie(v.diamonds); }
};
template <>
struct Wire<purchase_target::Item> : RecordWire<Wire<purchase_target::Item>> {
    static constexpr std::string_view name = "Item";
    static constexpr std::array<std::string_view, 3> names{"skin", "currency", "price"};
    static auto fields(auto& v) { return std::tie(v.skin, v.currency, v.price); }
};
template <>
struct Wire<purchase_target::Pass> : RecordWire<Wire<purchase_target::Pass>> {
    static constexpr std::string_view name = "Pass";
    static constexpr std::array<std::string_view, 0> names{};
    static auto fields(auto&) { return std::tie(); }
};

// The e-mail address stays out of log lines, like the other sign-in data.
template <>
struct Debug<Account> {
    static void append(std::string& out, const Account& v) {
        // Works on a copy because `v` is const and must keep the real address. The copy includes
        // the lists and strings, so this text is not cheap to produce in a loop.
        Account shown = v;
        // An address of any length becomes two dots, which hides its length too. An empty one
        // stays empty, so the text still shows whether there was an address.
        if (!shown.email.empty()) shown.email = "..";
        // Goes to the general record printer directly. Asking Debug<Account> for the text again
        // would call this function without end.
        detail::debug_record(out, shown);
    }
};
// Declared after Debug<Account>, which matters because a specialisation has to be seen before
// anything uses it for the same type.
template <>
struct Debug<verify_response::LoggedIn> {
    static void append(std::string& out, const verify_response::LoggedIn& v) {
        verify_response::LoggedIn shown = v;
        // Replaces the token only. The e-mail address inside `account` is left as it is in this
        // copy, and its masking is the task of Debug<Account>.
        if (!shown.token.empty()) shown.token = "..";
        detail::debug_record(out, shown);
    }
};
template <>
struct Debug<verify_response::NeedNick> {
    static void append(std::string& out, const verify_response::NeedNick& v) {
        verify_response::NeedNick shown = v;
        // The ticket is needed to go on and create the account, so it is masked like a token. As
        // with the others, a blank result in the text means the ticket was empty.
        if (!shown.ticket.empty()) shown.ticket = "..";
        detail::debug_record(out, shown);
    }
};
template <>
struct Debug<AuthResponse> {
    static void append(std::string& out, const AuthResponse& v) {
        AuthResponse shown = v;
        // The same step as for LoggedIn, repeated because the types are unrelated. A record that
        // gains a token needs a specialisation like this one, since the general printer is handed
        // the members as they are.
        if (!shown.token.empty()) shown.token = "..";
        detail::debug_record(out, shown);
    }
};

}  // namespace kestrova::protocol
