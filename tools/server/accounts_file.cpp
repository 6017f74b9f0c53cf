// The accounts file: one JSON document, {"version": 1, "accounts": [...]},
// each account with its id, nickname, token hash and expiry, points by mode
// key, friends and looks. Read strictly: a field of the wrong type is an
// error naming the account and the field, never a silent default.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "engine/os/files.hpp"
#include "protocol/wire_keys.hpp"
#include "server/accounts.hpp"

namespace kestrova::server {
namespace {

using nlohmann::json;

constexpr const auto& kModeKeys = protocol::wire::kRankedBoards;
// A mode added on one side only stops the build here. The order has to agree as well, since one
// index picks both a mode's key and its points.
static_assert(kModeKeys.size() == kRankedModes);
constexpr const auto& kRaces = protocol::wire::kRaces;
// Position k here and in look_fields must mean the same cosmetic, so the two lists change
// together.
constexpr const char* kLookKeys[] = {"skin", "dynamite", "celebration", "frame", "tombstone"};

template <typename L>
auto look_fields(L& l) {
    // Pointers to the members let one loop serve them all; L is deduced as const when writing and
    // as mutable when reading.
    return std::array{&l.skin, &l.dynamite, &l.celebration, &l.frame, &l.tombstone};
}

// Reading with the place of a fault in its message.
struct Reader {
    // Starts every message thrown here: an account's place in the list, counted from 0, or the
    // file's path while its top level is read.
    std::string where;

    const json& member(const json& object, const char* key) const {
        // Tested before the lookup so that the message says where the key is missing, which the
        // library's own exception would not.
        if (!object.is_object() || !object.contains(key)) throw std::runtime_error(where + ": falta " + key);
        return object.at(key);
    }
    std::int64_t integer(const json& v, const char* what) const {
        // A number written with a fraction, even 3.0, is parsed as floating point and refused.
        if (!v.is_number_integer()) throw std::runtime_error(where + ": " + what + " não é um número inteiro");
        return v.get<std::int64_t>();
    }
    std::string text(const json& v, const char* what) const {
        if (!v.is_string()) throw std::runtime_error(where + ": " + what + " não é um texto");
        return v.get<std::string>();
    }
};

// Throws at the first fault, and read_accounts turns that into its error. The id, nickname, token
// hash and expiry must be there; any other field may be missing and then keeps the default that
// Account gives it.
Account read_account(const json& j, std::size_t index) {
    Reader r{"conta " + std::to_string(index)};
    if (!j.is_object()) throw std::runtime_error(r.where + ": não é um objeto");
    Account a;
    a.id = r.integer(r.member(j, "id"), "id");
    a.nick = r.text(r.member(j, "nick"), "nick");
    a.token_sha256 = r.text(r.member(j, "token_sha256"), "token_sha256");
    if (a.token_sha256.size() != 64) throw std::runtime_error(r.where + ": token_sha256 sem 64 dígitos");
    a.token_expires = r.integer(r.member(j, "token_expires"), "token_expires");
    if (j.contains("queue_until")) a.queue_until = r.integer(j.at("queue_until"), "queue_until");
    if (j.contains("banned_until")) a.banned_until = r.integer(j.at("banned_until"), "banned_until");
    // Out of range is pulled to the nearest limit, not refused: -5 reads as 0 and 5000000000 as
    // 4294967295. A value that is not an integer is still an error.
    if (j.contains("coins")) a.coins = static_cast<std::uint32_t>(std::clamp<std::int64_t>(r.integer(j.at("coins"), "coins"), 0, UINT32_MAX));
    if (j.contains("pass_xp"))
        a.pass_xp = static_cast<std::uint32_t>(std::clamp<std::int64_t>(r.integer(j.at("pass_xp"), "pass_xp"), 0, UINT32_MAX));
    if (j.contains("points")) {
        const json& points = j.at("points");
        if (!points.is_object()) throw std::runtime_error(r.where + ": points não é um objeto");
        for (std::size_t m = 0; m < kRankedModes; ++m) {
            // A mode without a key keeps 0 points.
            if (!points.contains(kModeKeys[m])) continue;
            const std::int64_t p = r.integer(points.at(kModeKeys[m]), kModeKeys[m].data());
            // Checked in 64 bits before the narrowing cast, which would otherwise turn an
            // oversized value into some other score.
            if (p < INT32_MIN || p > INT32_MAX) throw std::runtime_error(r.where + ": pontos fora do limite");
            a.points[m] = static_cast<std::int32_t>(p);
        }
    }
    if (j.contains("friends")) {
        const json& friends = j.at("friends");
        if (!friends.is_array()) throw std::runtime_error(r.where + ": friends não é uma lista");
        for (const json& f : friends) a.friends.push_back(r.integer(f, "friends"));
    }
    if (j.contains("looks")) {
        const json& looks = j.at("looks");
        if (!looks.is_object()) throw std::runtime_error(r.where + ": looks não é um objeto");
        auto fields = look_fields(a.looks);
        for (std::size_t k = 0; k < fields.size(); ++k) {
            // Null means the same as absent, because write_account puts null for a cosmetic that
            // is not set; the optional stays empty.
            if (!looks.contains(kLookKeys[k]) || looks.at(kLookKeys[k]).is_null()) continue;
            *fields[k] = r.text(looks.at(kLookKeys[k]), kLookKeys[k]);
        }
        if (looks.contains("emotes")) {
            const json& emotes = looks.at("emotes");
            if (!emotes.is_array()) throw std::runtime_error(r.where + ": emotes não é uma lista");
            for (const json& e : emotes) a.looks.emotes.push_back(r.text(e, "emotes"));
        }
        if (looks.contains("race")) {
            const std::string race = r.text(looks.at("race"), "race");
            // The position of the name becomes the enum value, so kRaces must list the races in
            // the order of protocol::Race. write_account indexes the same table the other way.
            std::size_t k = 0;
            while (k < kRaces.size() && race != kRaces[k]) ++k;
            if (k == kRaces.size()) throw std::runtime_error(r.where + ": raça desconhecida " + race);
            a.looks.race = static_cast<protocol::Race>(k);
        }
    }
    return a;
}

// The inverse of read_account. The object is built from the struct alone, so a field added to
// Account must be handled in both functions or the next rewrite of the file loses it.
json write_account(const Account& a) {
    json points = json::object();
    for (std::size_t m = 0; m < kRankedModes; ++m) points[kModeKeys[m]] = a.points[m];
    json looks = json::object();
    const auto fields = look_fields(a.looks);
    for (std::size_t k = 0; k < fields.size(); ++k) looks[kLookKeys[k]] = *fields[k] ? json(**fields[k]) : json();
    looks["emotes"] = a.looks.emotes;
    looks["race"] = kRaces[static_cast<std::size_t>(a.looks.race)];
    return json{{"id", a.id},           {"nick", a.nick},     {"token_sha256", a.token_sha256},
                {"token_expires", a.token_expires}, {"points", points}, {"friends", a.friends},
                {"looks", looks}, {"queue_until", a.queue_until}, {"banned_until", a.banned_until},
                {"coins", a.coins}, {"pass_xp", a.pass_xp}};
}

}  // namespace

Result<std::vector<Account>, std::string> read_accounts(const std::filesystem::path& file) {
    auto bytes = engine::os::read_file(file);
    if (!bytes) {
        // Only a file that is not there counts as empty; any other failure to read is an error, so
        // callers do not take it for a list without accounts.
        if (bytes.error().kind == engine::os::FileErrorKind::NotFound) return std::vector<Account>{};
        return Err(file.string() + ": " + bytes.error().message);
    }
    // Parse errors and the faults thrown by Reader both end up in the catch below. One bad account
    // therefore fails the whole file, and no partial list is returned.
    try {
        const json doc = json::parse(*bytes);
        Reader r{file.string()};
        if (r.integer(r.member(doc, "version"), "version") != 1)
            return Err(file.string() + ": versão desconhecida");
        const json& list = r.member(doc, "accounts");
        if (!list.is_array()) return Err(file.string() + ": accounts não é uma lista");
        std::vector<Account> out;
        for (std::size_t i = 0; i < list.size(); ++i) out.push_back(read_account(list[i], i));
        return out;
    } catch (const std::exception& e) {
        return Err(file.string() + ": " + e.what());
    }
}

Result<void, std::string> write_accounts(const std::filesystem::path& file, const std::vector<Account>& accounts) {
    json list = json::array();
    for (const Account& a : accounts) list.push_back(write_account(a));
    // The version must stay the one read_accounts accepts, or the server would refuse the file it
    // has just written.
    const json doc{{"version", 1}, {"accounts", list}};
    engine::os::WriteOptions options;
    options.mode = 0600;
    auto written = engine::os::write_file_atomic(file, doc.dump(2) + "\n", options);
    if (!written) return Err(file.string() + ": " + written.error().message);
    return {};
}

}  // namespace kestrova::server
