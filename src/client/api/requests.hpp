/*
 * Holds one plain payload struct per call, with its request number as a static constant and a
 * defaulted equality over its fields. The structs check no values: a caller fills one in,
 * request_text prints it, and the kind tells parse_api_response which record the answer should be.
 * A kind must therefore agree with the switch in reply.cpp, and the names table in
 * request_text.cpp follows the same order as the payloads here. An empty optional means absent,
 * which differs from zero, false or an empty string.
 */
#pragma once
// Every call the program makes to the web service, one payload record per
// call. A payload's `kind` is the request kind number code across the
// client tests kinds by (the numbers have gaps: 34 to 37 are
// unused); `api_kind` answers it for a request. The variant itself and its
// visits stay in api_request.hpp and the catalogue's .cpp files.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/texts.hpp"
#include "core/game/mode.hpp"
#include "protocol/looks.hpp"
#include "protocol/web_bodies.hpp"
#include "protocol/web_levels.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::api {

// The six kinds of cosmetic item, in this order.
enum class CosmeticKind : std::uint8_t { Skin, Dynamite, Celebration, Frame, Emote, Tombstone };
// The campaign endings reached.
enum class Ending : std::uint8_t { Ouro, Verdadeiro };

// A campaign node claimed, and whether its sample was found.
using ClaimedNode = protocol::body::NodeClaimed;

// The community level browse query: a field that holds nothing is not sent.
struct LevelsQuery {
    std::optional<std::string> ordem;
    std::optional<std::string> periodo;
    std::optional<std::string> tipo;
    std::optional<std::string> modo;
    // One string holds the whole list, so several values are joined before they are stored: 1 and
    // 3 become "1,3".
    std::optional<std::string> dificuldade;  // numbers joined by ","
    std::optional<std::string> etiquetas;    // keys joined by ","
    std::optional<std::string> truques;      // keys joined by ","
    // Three states: true, false and not sent. Storing false is a filter of its own and not the
    // same as leaving the field empty.
    std::optional<bool> simetrico;
    std::optional<std::int32_t> vagas;
    std::optional<std::int32_t> estrelas;
    std::optional<bool> nao_joguei;
    std::optional<std::string> q;
    // Page 0 held here is still a value; an empty field leaves the page out of the query.
    std::optional<std::uint32_t> pagina;
    friend bool operator==(const LevelsQuery&, const LevelsQuery&) = default;
};

using LevelUpload = protocol::body::LevelUpload;
using LevelChanges = protocol::body::LevelChanges;

// ---- the payloads, in kind order ----
struct SendLoginCode {
    std::string email;
    Lang lang = Lang::Pt;
    // Static, so it takes no room in the payload, and the defaulted equality compares just the
    // fields above it.
    static constexpr std::uint8_t kind = 0;
    friend bool operator==(const SendLoginCode&, const SendLoginCode&) = default;
};
// Its answer is tagged by status, logged in or in need of a nick, so a success does not by itself
// mean there is an account.
struct VerifyLoginCode {
    std::string email;
    std::string code;
    static constexpr std::uint8_t kind = 1;
    friend bool operator==(const VerifyLoginCode&, const VerifyLoginCode&) = default;
};
// The success answer carries the account token. In logs the ticket is hidden, while the nick and
// the birth year are printed.
struct SignUp {
    std::string ticket;
    std::string nick;
    std::uint16_t birth_year = 0;
    static constexpr std::uint8_t kind = 2;
    friend bool operator==(const SignUp&, const SignUp&) = default;
};
// Answered by the whole account record, as are GetAccount, SetNick and ConfirmEmail, so the caller
// gets the new state without a second request.
struct SetBirthYear {
    std::uint16_t year = 0;
    static constexpr std::uint8_t kind = 3;
    friend bool operator==(const SetBirthYear&, const SetBirthYear&) = default;
};
struct GetAccount {
    static constexpr std::uint8_t kind = 4;
    friend bool operator==(const GetAccount&, const GetAccount&) = default;
};
struct SetNick {
    std::string nick;
    static constexpr std::uint8_t kind = 5;
    friend bool operator==(const SetNick&, const SetNick&) = default;
};
// Success is a bare Done whose body is not read; the account record comes with ConfirmEmail, which
// repeats the address beside the code.
struct ChangeEmail {
    std::string email;
    static constexpr std::uint8_t kind = 6;
    friend bool operator==(const ChangeEmail&, const ChangeEmail&) = default;
};
struct ConfirmEmail {
    std::string email;
    std::string code;
    static constexpr std::uint8_t kind = 7;
    friend bool operator==(const ConfirmEmail&, const ConfirmEmail&) = default;
};
struct LogOut {
    // Defaults to the narrower choice, so ending the other sessions has to be asked for.
    bool all_devices = false;
    static constexpr std::uint8_t kind = 8;
    friend bool operator==(const LogOut&, const LogOut&) = default;
};
struct SendDeleteCode {
    std::string email;
    Lang lang = Lang::Pt;
    static constexpr std::uint8_t kind = 9;
    friend bool operator==(const SendDeleteCode&, const SendDeleteCode&) = default;
};
// Carries the code without an address, unlike ConfirmEmail; the log text hides it.
struct DeleteAccount {
    std::string code;
    static constexpr std::uint8_t kind = 10;
    friend bool operator==(const DeleteAccount&, const DeleteAccount&) = default;
};
// An empty board or season is a request that names none, so season 0 stays distinct from no
// season. Pages count from the default of 0.
struct GetLeaderboard {
    std::optional<core::Mode> board;
    std::uint32_t page = 0;
    std::optional<std::int32_t> season;
    static constexpr std::uint8_t kind = 11;
    friend bool operator==(const GetLeaderboard&, const GetLeaderboard&) = default;
};
struct GetProfile {
    std::string nick;
    static constexpr std::uint8_t kind = 12;
    friend bool operator==(const GetProfile&, const GetProfile&) = default;
};
struct GetSeasons {
    static constexpr std::uint8_t kind = 13;
    friend bool operator==(const GetSeasons&, const GetSeasons&) = default;
};
struct GetFriends {
    static constexpr std::uint8_t kind = 14;
    friend bool operator==(const GetFriends&, const GetFriends&) = default;
};
// Names the player by nick and is answered by a FriendAdded record, whereas AcceptFriend and
// RemoveFriend take a numeric id and give a bare Done without any list.
struct AddFriend {
    std::string nick;
    static constexpr std::uint8_t kind = 15;
    friend bool operator==(const AddFriend&, const AddFriend&) = default;
};
struct AcceptFriend {
    std::int64_t id = 0;
    static constexpr std::uint8_t kind = 16;
    friend bool operator==(const AcceptFriend&, const AcceptFriend&) = default;
};
struct RemoveFriend {
    std::int64_t id = 0;
    static constexpr std::uint8_t kind = 17;
    friend bool operator==(const RemoveFriend&, const RemoveFriend&) = default;
};
// The shop calls from here to ExchangeDiamonds, kinds 18 to 22, are all answered by the full shop
// view, so each success can replace the view held before.
struct GetShop {
    static constexpr std::uint8_t kind = 18;
    friend bool operator==(const GetShop&, const GetShop&) = default;
};
// Carries the price along with the item; the currency defaults to Coins, so a purchase in another
// one must set it.
struct BuyItem {
    std::string skin;
    std::uint32_t price = 0;
    protocol::Currency currency = protocol::Currency::Coins;
    static constexpr std::uint8_t kind = 19;
    friend bool operator==(const BuyItem&, const BuyItem&) = default;
};
// Has a price but no currency field, unlike BuyItem. The receiver is an id held in to, so
// request_text shows this request by name alone.
struct GiftItem {
    std::string skin;
    std::int64_t to = 0;
    std::uint32_t price = 0;
    static constexpr std::uint8_t kind = 20;
    friend bool operator==(const GiftItem&, const GiftItem&) = default;
};
// An absent skin is not the same as an empty name, and the race may be absent too. The slot cannot
// be called kind in this struct because that name already holds the request number.
struct EquipItem {
    std::optional<std::string> skin;
    std::optional<protocol::Race> race;
    // The slot, written as the body's member "kind".
    CosmeticKind slot = CosmeticKind::Skin;
    static constexpr std::uint8_t kind = 21;
    friend bool operator==(const EquipItem&, const EquipItem&) = default;
};
struct ExchangeDiamonds {
    std::uint32_t diamonds = 0;
    static constexpr std::uint8_t kind = 22;
    friend bool operator==(const ExchangeDiamonds&, const ExchangeDiamonds&) = default;
};
// A watched ad to be paid; `view` is the view's own random ticket, so a
// request sent twice pays once.
struct ClaimAdReward {
    // Not printed by request_text, which shows this request by its name alone.
    std::string view;
    static constexpr std::uint8_t kind = 23;
    friend bool operator==(const ClaimAdReward&, const ClaimAdReward&) = default;
};
struct GetAds {
    static constexpr std::uint8_t kind = 24;
    friend bool operator==(const GetAds&, const GetAds&) = default;
};
// The clan calls, kinds 25 to 33 except SearchClans, share one answer, the player's clan, read by
// the default case in reply.cpp.
struct GetMyClan {
    static constexpr std::uint8_t kind = 25;
    friend bool operator==(const GetMyClan&, const GetMyClan&) = default;
};
struct CreateClan {
    std::string name;
    std::uint8_t icon = 0;
    std::uint8_t color = 0;
    static constexpr std::uint8_t kind = 26;
    friend bool operator==(const CreateClan&, const CreateClan&) = default;
};
// The one clan call answered by a list of brief clan records instead of the player's own clan.
struct SearchClans {
    std::string q;
    static constexpr std::uint8_t kind = 27;
    friend bool operator==(const SearchClans&, const SearchClans&) = default;
};
struct JoinClan {
    std::int64_t id = 0;
    static constexpr std::uint8_t kind = 28;
    friend bool operator==(const JoinClan&, const JoinClan&) = default;
};
struct DeleteClanRequest {
    std::int64_t id = 0;
    static constexpr std::uint8_t kind = 29;
    friend bool operator==(const DeleteClanRequest&, const DeleteClanRequest&) = default;
};
// Still answered by the clan record, so its success body must read as one like the others; a body
// that does not gives a failure even though the status was 2xx.
struct LeaveClan {
    static constexpr std::uint8_t kind = 30;
    friend bool operator==(const LeaveClan&, const LeaveClan&) = default;
};
struct AcceptClanMember {
    std::int64_t id = 0;
    static constexpr std::uint8_t kind = 31;
    friend bool operator==(const AcceptClanMember&, const AcceptClanMember&) = default;
};
struct RemoveClanMember {
    std::int64_t id = 0;
    static constexpr std::uint8_t kind = 32;
    friend bool operator==(const RemoveClanMember&, const RemoveClanMember&) = default;
};
struct SetClanOpen {
    bool open = false;
    static constexpr std::uint8_t kind = 33;
    friend bool operator==(const SetClanOpen&, const SetClanOpen&) = default;
};
// First kind after the gap: the numbers jump from 33 to 38, while the position in the names table
// goes from 33 to 34. BuyPass is answered by the same pass record.
struct GetPass {
    static constexpr std::uint8_t kind = 38;
    friend bool operator==(const GetPass&, const GetPass&) = default;
};
struct BuyPass {
    static constexpr std::uint8_t kind = 39;
    friend bool operator==(const BuyPass&, const BuyPass&) = default;
};
// Several nodes and endings go in one claim. Equality compares the lists in order, so the same
// nodes listed differently make unequal claims.
struct ClaimCampaign {
    std::vector<ClaimedNode> nodes;
    std::vector<Ending> endings;
    static constexpr std::uint8_t kind = 40;
    friend bool operator==(const ClaimCampaign&, const ClaimCampaign&) = default;
};
struct GetTrophyRoad {
    static constexpr std::uint8_t kind = 41;
    friend bool operator==(const GetTrophyRoad&, const GetTrophyRoad&) = default;
};
struct ClaimTrophyRoad {
    std::int32_t trophies = 0;
    // Defaults to Permanent; a claim for a milestone of another scope must set it, as the trophy
    // count does not carry the scope.
    protocol::MilestoneScope scope = protocol::MilestoneScope::Permanent;
    static constexpr std::uint8_t kind = 42;
    friend bool operator==(const ClaimTrophyRoad&, const ClaimTrophyRoad&) = default;
};
struct GetCrates {
    static constexpr std::uint8_t kind = 43;
    friend bool operator==(const GetCrates&, const GetCrates&) = default;
};
// Answered by the result of the opening, not by a new crate list; GetCrates is the call that gives
// the list.
struct OpenCrate {
    std::int64_t id = 0;
    static constexpr std::uint8_t kind = 44;
    friend bool operator==(const OpenCrate&, const OpenCrate&) = default;
};
struct ListLevels {
    LevelsQuery query;
    static constexpr std::uint8_t kind = 45;
    friend bool operator==(const ListLevels&, const ListLevels&) = default;
};
// Answered by the level's detail, the same record that a successful VoteLevel gives.
struct GetLevel {
    std::string code;
    static constexpr std::uint8_t kind = 46;
    friend bool operator==(const GetLevel&, const GetLevel&) = default;
};
// A refusal may come back as a list of level problems instead of an error record, so callers must
// handle both failures; the same holds for UpdateLevel, RecordLevelPlay and VoteLevel.
struct PublishLevel {
    LevelUpload level;
    static constexpr std::uint8_t kind = 47;
    friend bool operator==(const PublishLevel&, const PublishLevel&) = default;
};
// The code stands apart from the changes, and a success gives the same Published record as a first
// publication.
struct UpdateLevel {
    std::string code;
    LevelChanges changes;
    static constexpr std::uint8_t kind = 48;
    friend bool operator==(const UpdateLevel&, const UpdateLevel&) = default;
};
// Success is a bare Done, and a refusal is read as an error record alone, without trying level
// problems.
struct UnpublishLevel {
    std::string code;
    static constexpr std::uint8_t kind = 49;
    friend bool operator==(const UnpublishLevel&, const UnpublishLevel&) = default;
};
// The success body is ignored, though a refusal is still tried as level problems first.
struct RecordLevelPlay {
    std::string code;
    std::string resultado;
    std::uint32_t segundos = 0;
    static constexpr std::uint8_t kind = 50;
    friend bool operator==(const RecordLevelPlay&, const RecordLevelPlay&) = default;
};
struct VoteLevel {
    std::string code;
    protocol::LevelVote vote;
    static constexpr std::uint8_t kind = 51;
    friend bool operator==(const VoteLevel&, const VoteLevel&) = default;
};
// Behaves like UnpublishLevel on both paths: Done on success, and an error record or a bare status
// on refusal.
struct ReportLevel {
    std::string code;
    std::string motivo;
    static constexpr std::uint8_t kind = 52;
    friend bool operator==(const ReportLevel&, const ReportLevel&) = default;
};
struct GetMyLevels {
    static constexpr std::uint8_t kind = 53;
    friend bool operator==(const GetMyLevels&, const GetMyLevels&) = default;
};

}  // namespace kestrova::client::api
