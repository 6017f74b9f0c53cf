/*
 * Turns one typed request into what an HTTP call needs. api_route drives it: one visit with Path
 * picks the method and path, a second visit with Body writes the JSON text, and the request's kind
 * number selects the token rule. The two visitors are independent, so a value placed in the path,
 * such as a level code, is not added to the body by itself. The functions keep no state between
 * calls, and the kind numbers in the switches must agree with the kind constants of the request
 * types.
 */
#include "client/api/catalogue.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "protocol/json/body_json.hpp"
#include "protocol/web_bodies.hpp"
#include "protocol/wire_keys.hpp"

namespace kestrova::client::api {
namespace {

// Uses the enumerator's number as the index, so the name table must stand in the enumeration's
// order. The index is not checked: the value must be below N.
template <class E, std::size_t N>
std::string_view name_of(const std::array<std::string_view, N>& names, E value) {
    return names[static_cast<std::size_t>(value)];
}

// The number needs no encoding, since to_string gives only digits and perhaps a minus sign. With
// "/api/friends/", 42 and "/accept" the result is "/api/friends/42/accept".
std::string id_path(const char* before, std::int64_t id, const char* after = "") {
    return std::string(before) + std::to_string(id) + after;
}
// Encodes only the middle part; before and after go in unchanged, so they may hold "/" or "?q="
// with their URL meaning. A code "a/b" becomes "a%2Fb" and so stays a single path segment.
std::string code_path(const char* before, std::string_view code, const char* after = "") {
    return std::string(before) + percent_encode(code) + after;
}

// ---- the bodies: the shared ones described in the protocol, the rest here ----

namespace body = protocol::body;
using protocol::json::write_body;

// Converts by number, which is right only while both enumerations list the slots in the same
// order. The assertion below ties the Tombstone numbers together; the order of the others has to
// be kept by hand when either side changes.
protocol::CosmeticSlot slot_of(CosmeticKind kind) { return static_cast<protocol::CosmeticSlot>(kind); }
static_assert(static_cast<std::size_t>(CosmeticKind::Tombstone) == static_cast<std::size_t>(protocol::CosmeticSlot::Tombstone));

// Visitor that writes the JSON body. Several requests share one body record, for example the two
// that send an address with a typed code; what the body means then depends on the path chosen by
// Path.
struct Body {
    using Out = std::optional<std::string>;
    Out operator()(const SendLoginCode& r) const { return write_body(body::CodeAsked{r.email, std::string(name_of(protocol::wire::kLangs, r.lang))}); }
    Out operator()(const SendDeleteCode& r) const { return write_body(body::CodeAsked{r.email, std::string(name_of(protocol::wire::kLangs, r.lang))}); }
    Out operator()(const VerifyLoginCode& r) const { return write_body(body::CodeTyped{r.email, r.code}); }
    Out operator()(const ConfirmEmail& r) const { return write_body(body::CodeTyped{r.email, r.code}); }
    Out operator()(const SetNick& r) const { return write_body(body::NickGiven{r.nick}); }
    Out operator()(const AddFriend& r) const { return write_body(body::NickGiven{r.nick}); }
    Out operator()(const SignUp& r) const { return write_body(body::SignUpForm{r.ticket, r.nick, r.birth_year}); }
    Out operator()(const SetBirthYear& r) const { return write_body(body::YearGiven{r.year}); }
    Out operator()(const ChangeEmail& r) const { return write_body(body::EmailGiven{r.email}); }
    Out operator()(const LogOut& r) const { return write_body(body::LogOutAsked{r.all_devices}); }
    Out operator()(const DeleteAccount& r) const { return write_body(body::CodeGiven{r.code}); }
    Out operator()(const BuyItem& r) const { return write_body(body::ItemBought{r.skin, r.currency, r.price}); }
    Out operator()(const GiftItem& r) const { return write_body(body::ItemGiven{r.skin, r.to, r.price}); }
    // The slot changes from the client's enumeration to the protocol's here, because the body
    // record takes the protocol's type.
    Out operator()(const EquipItem& r) const { return write_body(body::ItemWorn{r.skin, slot_of(r.slot), r.race}); }
    Out operator()(const ExchangeDiamonds& r) const { return write_body(body::DiamondsExchanged{r.diamonds}); }
    Out operator()(const ClaimAdReward& r) const { return write_body(body::AdWatched{r.view}); }
    Out operator()(const CreateClan& r) const { return write_body(body::ClanFounded{r.name, r.icon, r.color}); }
    // The shared body record has an optional second member, which this request leaves empty.
    Out operator()(const SetClanOpen& r) const { return write_body(body::ClanOpened{r.open, std::nullopt}); }
    Out operator()(const ClaimTrophyRoad& r) const { return write_body(body::MilestoneClaimed{r.trophies, r.scope}); }
    // The nodes are passed on as they are, while the endings are turned from enumerators into
    // their wire names one by one, keeping their order and any duplicates.
    Out operator()(const ClaimCampaign& r) const {
        body::CampaignClaim claim{r.nodes, {}};
        for (Ending e : r.endings) claim.endings.emplace_back(name_of(protocol::wire::kEndings, e));
        return write_body(claim);
    }
    Out operator()(const PublishLevel& r) const { return write_body(r.level); }
    // Only the changes are written; the code of the level they apply to travels in the path.
    Out operator()(const UpdateLevel& r) const { return write_body(r.changes); }
    Out operator()(const RecordLevelPlay& r) const { return write_body(body::LevelPlayed{r.resultado, r.segundos}); }
    // The vote is itself the whole body, so it is written through its protocol::Wire description
    // instead of a record from the body namespace.
    Out operator()(const VoteLevel& r) const {
        return protocol::json::write_body_as<protocol::Wire<protocol::LevelVote>>(r.vote);
    }
    Out operator()(const ReportLevel& r) const { return write_body(body::LevelReported{r.motivo}); }
    // Every other kind has no body.
    template <class T>
    std::optional<std::string> operator()(const T&) const {
        // Overload resolution prefers the exact non-template overloads above, so this one takes
        // just the kinds that have none. A new request with a body needs its own overload: without
        // it the code still compiles and the request goes out with no body. The result is nullopt
        // and not an empty string, because a route treats the two differently.
        return std::nullopt;
    }
};

using M = ApiMethod;
// Visitor that gives the method and path. Unlike Body it has no catch-all, so a request type added
// to the variant without an overload here stops the build.
struct Path {
    std::pair<ApiMethod, std::string> operator()(const SendLoginCode&) const { return {M::Post, "/api/auth/code"}; }
    std::pair<ApiMethod, std::string> operator()(const VerifyLoginCode&) const { return {M::Post, "/api/auth/verify"}; }
    std::pair<ApiMethod, std::string> operator()(const SignUp&) const { return {M::Post, "/api/auth/signup"}; }
    std::pair<ApiMethod, std::string> operator()(const SetBirthYear&) const { return {M::Post, "/api/me/birth-year"}; }
    std::pair<ApiMethod, std::string> operator()(const GetAccount&) const { return {M::Get, "/api/me"}; }
    std::pair<ApiMethod, std::string> operator()(const SetNick&) const { return {M::Patch, "/api/me"}; }
    std::pair<ApiMethod, std::string> operator()(const ChangeEmail&) const { return {M::Post, "/api/me/email"}; }
    std::pair<ApiMethod, std::string> operator()(const ConfirmEmail&) const { return {M::Post, "/api/me/email/verify"}; }
    std::pair<ApiMethod, std::string> operator()(const LogOut&) const { return {M::Post, "/api/logout"}; }
    // Same method, path and body shape as SendLoginCode; on this side only the kind number tells
    // the two requests apart.
    std::pair<ApiMethod, std::string> operator()(const SendDeleteCode&) const { return {M::Post, "/api/auth/code"}; }
    std::pair<ApiMethod, std::string> operator()(const DeleteAccount&) const { return {M::Post, "/api/me/delete"}; }
    std::pair<ApiMethod, std::string> operator()(const GetLeaderboard& r) const {
        std::string path = "/api/leaderboard?board=";
        // A request without a board asks for the total one. The board name is appended without
        // percent-encoding, so the names in the wire table must be plain URL characters.
        path += r.board ? name_of(protocol::wire::kModeBoards, *r.board) : protocol::wire::kTotalBoard;
        // Pages count from 1 in the query, and a page of 0 is sent as 1. With page 0 and season 3
        // the path ends in "&page=1&season=3"; with no season the last parameter is left out.
        path += "&page=" + std::to_string(r.page == 0 ? 1 : r.page);
        if (r.season) path += "&season=" + std::to_string(*r.season);
        return {M::Get, std::move(path)};
    }
    std::pair<ApiMethod, std::string> operator()(const GetProfile& r) const { return {M::Get, code_path("/api/profile/", r.nick)}; }
    std::pair<ApiMethod, std::string> operator()(const GetSeasons&) const { return {M::Get, "/api/seasons"}; }
    std::pair<ApiMethod, std::string> operator()(const GetFriends&) const { return {M::Get, "/api/friends"}; }
    std::pair<ApiMethod, std::string> operator()(const AddFriend&) const { return {M::Post, "/api/friends"}; }
    std::pair<ApiMethod, std::string> operator()(const AcceptFriend& r) const { return {M::Post, id_path("/api/friends/", r.id, "/accept")}; }
    std::pair<ApiMethod, std::string> operator()(const RemoveFriend& r) const { return {M::Delete, id_path("/api/friends/", r.id)}; }
    std::pair<ApiMethod, std::string> operator()(const GetShop&) const { return {M::Get, "/api/shop"}; }
    std::pair<ApiMethod, std::string> operator()(const BuyItem&) const { return {M::Post, "/api/shop/buy"}; }
    std::pair<ApiMethod, std::string> operator()(const GiftItem&) const { return {M::Post, "/api/shop/gift"}; }
    std::pair<ApiMethod, std::string> operator()(const EquipItem&) const { return {M::Post, "/api/shop/equip"}; }
    std::pair<ApiMethod, std::string> operator()(const ExchangeDiamonds&) const { return {M::Post, "/api/shop/exchange"}; }
    std::pair<ApiMethod, std::string> operator()(const ClaimAdReward&) const { return {M::Post, "/api/ads/reward"}; }
    std::pair<ApiMethod, std::string> operator()(const GetAds&) const { return {M::Get, "/api/ads"}; }
    std::pair<ApiMethod, std::string> operator()(const GetMyClan&) const { return {M::Get, "/api/clan"}; }
    std::pair<ApiMethod, std::string> operator()(const CreateClan&) const { return {M::Post, "/api/clan"}; }
    // Encoding keeps a "&" or "#" typed in the search text inside the value of q. An empty text
    // still sends "?q=".
    std::pair<ApiMethod, std::string> operator()(const SearchClans& r) const { return {M::Get, code_path("/api/clan/search?q=", r.q)}; }
    std::pair<ApiMethod, std::string> operator()(const JoinClan& r) const { return {M::Post, id_path("/api/clan/", r.id, "/join")}; }
    std::pair<ApiMethod, std::string> operator()(const DeleteClanRequest& r) const { return {M::Delete, id_path("/api/clan/requests/", r.id)}; }
    std::pair<ApiMethod, std::string> operator()(const LeaveClan&) const { return {M::Post, "/api/clan/leave"}; }
    std::pair<ApiMethod, std::string> operator()(const AcceptClanMember& r) const { return {M::Post, id_path("/api/clan/members/", r.id, "/accept")}; }
    std::pair<ApiMethod, std::string> operator()(const RemoveClanMember& r) const { return {M::Delete, id_path("/api/clan/members/", r.id)}; }
    std::pair<ApiMethod, std::string> operator()(const SetClanOpen&) const { return {M::Patch, "/api/clan"}; }
    std::pair<ApiMethod, std::string> operator()(const GetPass&) const { return {M::Get, "/api/pass"}; }
    std::pair<ApiMethod, std::string> operator()(const BuyPass&) const { return {M::Post, "/api/pass/buy"}; }
    std::pair<ApiMethod, std::string> operator()(const ClaimCampaign&) const { return {M::Post, "/api/campaign/claim"}; }
    std::pair<ApiMethod, std::string> operator()(const GetTrophyRoad&) const { return {M::Get, "/api/trophy-road"}; }
    std::pair<ApiMethod, std::string> operator()(const ClaimTrophyRoad&) const { return {M::Post, "/api/trophy-road/claim"}; }
    std::pair<ApiMethod, std::string> operator()(const GetCrates&) const { return {M::Get, "/api/crates"}; }
    std::pair<ApiMethod, std::string> operator()(const OpenCrate& r) const { return {M::Post, id_path("/api/crates/", r.id, "/open")}; }
    // The query string brings its own "?" or is empty, so nothing may be put between the two
    // parts.
    std::pair<ApiMethod, std::string> operator()(const ListLevels& r) const { return {M::Get, "/api/levels" + levels_query_string(r.query)}; }
    std::pair<ApiMethod, std::string> operator()(const GetLevel& r) const { return {M::Get, code_path("/api/levels/", r.code)}; }
    std::pair<ApiMethod, std::string> operator()(const PublishLevel&) const { return {M::Post, "/api/levels"}; }
    std::pair<ApiMethod, std::string> operator()(const UpdateLevel& r) const { return {M::Put, code_path("/api/levels/", r.code)}; }
    std::pair<ApiMethod, std::string> operator()(const UnpublishLevel& r) const { return {M::Delete, code_path("/api/levels/", r.code)}; }
    std::pair<ApiMethod, std::string> operator()(const RecordLevelPlay& r) const { return {M::Post, code_path("/api/levels/", r.code, "/play")}; }
    std::pair<ApiMethod, std::string> operator()(const VoteLevel& r) const { return {M::Post, code_path("/api/levels/", r.code, "/vote")}; }
    std::pair<ApiMethod, std::string> operator()(const ReportLevel& r) const { return {M::Post, code_path("/api/levels/", r.code, "/report")}; }
    std::pair<ApiMethod, std::string> operator()(const GetMyLevels&) const { return {M::Get, "/api/me/levels"}; }
};

}  // namespace

std::uint8_t api_kind(const ApiRequest& request) {
    // The lambda sees a const reference, and a static member can't be named through a reference
    // type, hence remove_cvref_t. std::visit needs one return type, so kind must have the same
    // type in every alternative.
    return std::visit([](const auto& r) { return std::remove_cvref_t<decltype(r)>::kind; }, request);
}

// A kind not listed falls to Required, so a new request that must work while signed out has to be
// added here.
TokenUse token_use(std::uint8_t kind) {
    switch (kind) {
        case 0:
        case 1:
        case 2:
        case 9:
        case 12:
        case 13:
            return TokenUse::Never;
        case 11:
        case 45:
        case 46:
            return TokenUse::IfPresent;
        default:
            return TokenUse::Required;
    }
}

// Keep this list by hand beside token_use, as neither follows from the other: kinds 6, 7 and 10
// carry a secret and also require the token, while 12 and 13 send no token and carry no secret. A
// new kind counts as not secret until it is listed.
bool carries_secret_body(std::uint8_t kind) {
    switch (kind) {
        case 0:
        case 1:
        case 2:
        case 6:
        case 7:
        case 9:
        case 10:
            return true;
        default:
            return false;
    }
}

// The names stand in the order of ApiMethod, whose number is the index; reordering one without the
// other would send the wrong verb. The returned pointer is to a string literal and stays valid for
// the whole run.
const char* method_name(ApiMethod method) {
    static constexpr const char* kNames[] = {"GET", "POST", "PUT", "DELETE", "PATCH"};
    return kNames[static_cast<std::size_t>(method)];
}

ApiRoute api_route(const ApiRequest& request) {
    ApiRoute route;
    auto [method, path] = std::visit(Path{}, request);
    route.method = method;
    // path names the string inside the pair the visit returned, so moving it leaves the request
    // untouched and the same request can be routed again.
    route.path = std::move(path);
    route.body = write_request_body(request);
    route.token = token_use(api_kind(request));
    return route;
}

std::optional<std::string> write_request_body(const ApiRequest& request) { return std::visit(Body{}, request); }

// Works byte by byte and doesn't recognise text that is already encoded: "%20" would become
// "%2520". Encode a value once, at the point where it joins the URL.
std::string percent_encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // char may be signed, and a byte such as 0xC3 would then be negative and index before the
        // start of kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            // The high four bits give the first digit and the low four the second: a space, 0x20,
            // becomes "%20", and the UTF-8 bytes C3 A9 become "%C3%A9".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string levels_query_string(const LevelsQuery& q) {
    std::vector<std::pair<std::string_view, std::string>> pairs;
    auto text = [&](std::string_view name, const std::optional<std::string>& v) {
        // Only an unset field is left out; a set but empty text is still sent as "name=".
        if (v) pairs.emplace_back(name, *v);
    };
    // An unset flag and a false one differ: the first sends nothing, the second sends "false".
    auto flag = [&](std::string_view name, std::optional<bool> v) {
        if (v) pairs.emplace_back(name, *v ? "true" : "false");
    };
    // The parameter is auto so that optionals of different integer types can share this helper.
    auto number = [&](std::string_view name, auto v) {
        if (v) pairs.emplace_back(name, std::to_string(*v));
    };
    text("ordem", q.ordem);
    text("periodo", q.periodo);
    text("tipo", q.tipo);
    text("modo", q.modo);
    text("dificuldade", q.dificuldade);
    text("etiquetas", q.etiquetas);
    text("truques", q.truques);
    flag("simetrico", q.simetrico);
    number("vagas", q.vagas);
    number("estrelas", q.estrelas);
    flag("nao_joguei", q.nao_joguei);
    text("q", q.q);
    number("pagina", q.pagina);
    // Gives the same text for the same filters whatever order the calls above stand in. The names
    // are distinct, so an unstable sort is enough. With nao_joguei true and pagina 2 the result is
    // "?nao_joguei=true&pagina=2".
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (const auto& [name, value] : pairs) {
        // out is empty only before the first pair, which therefore gets the "?".
        out += out.empty() ? '?' : '&';
        out += name;
        out += '=';
        out += percent_encode(value);
    }
    return out;
}

}  // namespace kestrova::client::api
