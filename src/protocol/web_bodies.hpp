#pragma once
// The bodies the program sends the web service, each described once: its
// `name`, its members' keys (`names`) and `fields()`, whose types say each
// member's kind and bound. The program writes them and the service reads
// them with the walker of protocol/json/body_json.hpp, so a member is
// named, typed and bounded here alone. Records that several requests send
// are shared (an e-mail code is asked for signing in and for deleting).

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "protocol/json/member_key.hpp"
#include "protocol/web_levels.hpp"
#include "protocol/web_names.hpp"

namespace kestrova::protocol::body {

using json::Key;

// A code asked for an address, in the language of its e-mail.
struct CodeAsked {
    std::string email;
    std::string lang;
    static constexpr std::string_view name = "CodeAsked";
    static constexpr std::array<std::string_view, 2> names{"email", "lang"};
    static constexpr auto fields(auto& v) { return std::tie(v.email, v.lang); }
};
// The code typed for an address.
struct CodeTyped {
    std::string email;
    std::string code;
    static constexpr std::string_view name = "CodeTyped";
    static constexpr std::array<std::string_view, 2> names{"email", "code"};
    static constexpr auto fields(auto& v) { return std::tie(v.email, v.code); }
};
// The code typed for the signed-in account's own address.
struct CodeGiven {
    std::string code;
    static constexpr std::string_view name = "CodeGiven";
    static constexpr std::array<std::string_view, 1> names{"code"};
    static constexpr auto fields(auto& v) { return std::tie(v.code); }
};
struct SignUpForm {
    std::string ticket;
    std::string nick;
    // Asked of every new player; none is refused as an invalid year.
    std::optional<std::uint16_t> birth_year;
    static constexpr std::string_view name = "SignUpForm";
    static constexpr std::array<std::string_view, 3> names{"ticket", "nick", "birth_year"};
    static constexpr auto fields(auto& v) { return std::tie(v.ticket, v.nick, v.birth_year); }
};
struct NickGiven {
    std::string nick;
    static constexpr std::string_view name = "NickGiven";
    static constexpr std::array<std::string_view, 1> names{"nick"};
    static constexpr auto fields(auto& v) { return std::tie(v.nick); }
};
struct YearGiven {
    std::uint16_t year = 0;
    static constexpr std::string_view name = "YearGiven";
    static constexpr std::array<std::string_view, 1> names{"year"};
    static constexpr auto fields(auto& v) { return std::tie(v.year); }
};
struct EmailGiven {
    std::string email;
    static constexpr std::string_view name = "EmailGiven";
    static constexpr std::array<std::string_view, 1> names{"email"};
    static constexpr auto fields(auto& v) { return std::tie(v.email); }
};
struct LogOutAsked {
    bool all_devices = false;
    static constexpr std::string_view name = "LogOutAsked";
    static constexpr std::array<std::string_view, 1> names{"all_devices"};
    static constexpr auto fields(auto& v) { return std::tie(v.all_devices); }
};

// ---- the shop; `skin` is a catalogue key ----
struct ItemBought {
    std::string skin;
    Currency currency = Currency::Coins;
    std::uint32_t price = 0;
    static constexpr std::string_view name = "ItemBought";
    static constexpr std::array<std::string_view, 3> names{"skin", "currency", "price"};
    static constexpr auto fields(auto& v) { return std::tie(v.skin, v.currency, v.price); }
};
struct ItemGiven {
    std::string skin;
    std::int64_t to = 0;  // the friend's account
    std::uint32_t price = 0;
    static constexpr std::string_view name = "ItemGiven";
    static constexpr std::array<Key, 3> names{"skin", Key("to").within(1, std::numeric_limits<std::int64_t>::max()),
                                              "price"};
    static constexpr auto fields(auto& v) { return std::tie(v.skin, v.to, v.price); }
};
// An item worn in its kind's slot (none takes the slot's item off), and the
// race with it, left out when it stays.
struct ItemWorn {
    std::optional<std::string> skin;
    CosmeticSlot kind = CosmeticSlot::Skin;
    std::optional<Race> race;
    static constexpr std::string_view name = "ItemWorn";
    static constexpr std::array<Key, 3> names{"skin", "kind", Key("race").unsent_when_empty()};
    static constexpr auto fields(auto& v) { return std::tie(v.skin, v.kind, v.race); }
};
// Diamonds turned into coins; a balance holds at most a signed 32-bit count.
struct DiamondsExchanged {
    std::uint32_t diamonds = 0;
    static constexpr std::string_view name = "DiamondsExchanged";
    static constexpr std::array<Key, 1> names{Key("diamonds").at_most(std::numeric_limits<std::int32_t>::max())};
    static constexpr auto fields(auto& v) { return std::tie(v.diamonds); }
};
// A watched ad, by the view's own random ticket.
struct AdWatched {
    std::string view;
    static constexpr std::string_view name = "AdWatched";
    static constexpr std::array<std::string_view, 1> names{"view"};
    static constexpr auto fields(auto& v) { return std::tie(v.view); }
};

// ---- clans; an emblem has eight icons and eight colours ----
struct ClanFounded {
    std::string clan_name;
    std::uint8_t icon = 0;
    std::uint8_t color = 0;
    static constexpr std::string_view name = "ClanFounded";
    static constexpr std::array<Key, 3> names{"name", Key("icon").at_most(7), Key("color").at_most(7)};
    static constexpr auto fields(auto& v) { return std::tie(v.clan_name, v.icon, v.color); }
};
// Whether the clan takes members without asking; `owner` is sent empty and
// not read.
struct ClanOpened {
    bool open = false;
    std::optional<std::int64_t> owner;
    static constexpr std::string_view name = "ClanOpened";
    static constexpr std::array<std::string_view, 2> names{"open", "owner"};
    static constexpr auto fields(auto& v) { return std::tie(v.open, v.owner); }
};

// A trophy-road milestone, by its trophies and scope.
struct MilestoneClaimed {
    std::int32_t trophies = 0;
    MilestoneScope scope = MilestoneScope::Permanent;
    static constexpr std::string_view name = "MilestoneClaimed";
    static constexpr std::array<Key, 2> names{Key("trophies").within(0, 1'000'000), "scope"};
    static constexpr auto fields(auto& v) { return std::tie(v.trophies, v.scope); }
};

// ---- the campaign ----
struct NodeClaimed {
    std::string node;
    bool sample = false;
    static constexpr std::string_view name = "NodeClaimed";
    static constexpr std::array<Key, 2> names{"node", Key("sample").or_default()};
    static constexpr auto fields(auto& v) { return std::tie(v.node, v.sample); }
    friend bool operator==(const NodeClaimed&, const NodeClaimed&) = default;
};
// The nodes cleared and the endings reached (by wire::kEndings) on one
// machine; a node's sample and the endings may be left out.
struct CampaignClaim {
    std::vector<NodeClaimed> nodes;
    std::vector<std::string> endings;
    static constexpr std::string_view name = "CampaignClaim";
    static constexpr std::array<Key, 2> names{"nodes", Key("endings").or_default()};
    static constexpr auto fields(auto& v) { return std::tie(v.nodes, v.endings); }
};

// ---- community levels; the difficulty is always written, null for none ----
struct LevelUpload {
    std::string corpo;
    std::string nome;
    std::string descricao;
    std::optional<std::int32_t> dificuldade;
    std::vector<std::string> etiquetas;
    std::optional<std::string> fita;
    std::optional<std::string> baseado_em;
    static constexpr std::string_view name = "LevelUpload";
    static constexpr std::array<std::string_view, 7> names{"corpo",     "nome", "descricao", "dificuldade",
                                                           "etiquetas", "fita", "baseado_em"};
    static constexpr auto fields(auto& v) {
        return std::tie(v.corpo, v.nome, v.descricao, v.dificuldade, v.etiquetas, v.fita, v.baseado_em);
    }
    friend bool operator==(const LevelUpload&, const LevelUpload&) = default;
};
// An own level's changes: a member that holds nothing is written as null
// and leaves that part as it is.
struct LevelChanges {
    std::optional<std::string> corpo;
    std::optional<std::string> nome;
    std::optional<std::string> descricao;
    std::optional<std::int32_t> dificuldade;
    std::optional<std::vector<std::string>> etiquetas;
    std::optional<std::string> fita;
    static constexpr std::string_view name = "LevelChanges";
    static constexpr std::array<std::string_view, 6> names{"corpo",       "nome",      "descricao",
                                                           "dificuldade", "etiquetas", "fita"};
    static constexpr auto fields(auto& v) {
        return std::tie(v.corpo, v.nome, v.descricao, v.dificuldade, v.etiquetas, v.fita);
    }
    friend bool operator==(const LevelChanges&, const LevelChanges&) = default;
};
struct LevelPlayed {
    std::string resultado;
    std::uint32_t segundos = 0;
    static constexpr std::string_view name = "LevelPlayed";
    static constexpr std::array<std::string_view, 2> names{"resultado", "segundos"};
    static constexpr auto fields(auto& v) { return std::tie(v.resultado, v.segundos); }
};
// A vote is sent as protocol::LevelVote, by its description there.
// A community level reported, and why.
struct LevelReported {
    std::string motivo;
    static constexpr std::string_view name = "LevelReported";
    static constexpr std::array<std::string_view, 1> names{"motivo"};
    static constexpr auto fields(auto& v) { return std::tie(v.motivo); }
};

}  // namespace kestrova::protocol::body
