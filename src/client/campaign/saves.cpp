/*
 * Turns the campaign's saves into JSON text and back, and keeps them on disk. Writing goes from
 * saves_to_json through helpers that share one Writer, which tracks commas and indentation.
 * Reading parses the text into a tree of json::Value, from which the read helpers fill a Saves;
 * they return an empty Fail or the first error, which travels up unchanged to parse_saves. The two
 * halves spell the member names separately, so a renamed or added member has to change in both.
 * load_saves also settles the attempts still pending in the file before it hands the saves out.
 */
#include "client/campaign/saves.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "base/format.hpp"
#include "base/log.hpp"
#include "client/data_files.hpp"
#include "client/env.hpp"
#include "protocol/json/json_value.hpp"
#include "protocol/wire_keys.hpp"

namespace kestrova::client::campaign {

namespace json = protocol::json;

namespace {

constexpr std::string_view kFile = "campaign.json";

// The position of a name is the number of its core::Difficulty value, since write_run indexes with
// the enum and read_run casts the index back. Reordering the names would change the meaning of
// existing files.
constexpr std::array<std::string_view, 3> kDifficulties{"Easy", "Normal", "Hard"};
constexpr const auto& kEndings = protocol::wire::kEndings;
constexpr const auto& kRaces = protocol::wire::kRaces;
// party_race holds indexes into kRaces. With the sizes equal, a name found by read_enum gives an
// index below kRaceCount.
static_assert(kRaces.size() == kRaceCount);

// ---- writing ----

void put_string(std::string& out, std::string_view s) {
    out += '"';
    for (const char ch : s) {
        // char may be signed, and a UTF-8 byte such as 0xC3 would then be negative, count as below
        // 0x20 and be escaped. As unsigned it is 195 and is copied through as it stands.
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20)
                    out += fmt::format("\\u{:04x}", c);
                else
                    out += ch;
        }
    }
    out += '"';
}

// Every member and element on a line of its own, two spaces a level; an
// empty object or array stays "{}" or "[]".
class Writer {
  public:
    explicit Writer(std::string& out) : out_(out) {}

    // first_ has one entry for each open bracket, true until that bracket gets its first element.
    // Its size is also the depth that new_line indents by, so each open needs its matching close.
    void open(char bracket) {
        out_ += bracket;
        first_.push_back(true);
    }
    void close(char bracket) {
        const bool empty = first_.back();
        // Popped before new_line, so the closing bracket is indented like the line that opened it:
        // closing at depth 2 indents by 2 spaces, not 4. The flag is read beforehand because the
        // entry is gone afterwards.
        first_.pop_back();
        if (!empty) new_line();
        out_ += bracket;
    }
    // Starts the next element of the array being written.
    void element() {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
        new_line();
    }
    // A key counts as the element, so members need no element() call of their own; calling both
    // would leave a stray comma. One value has to follow.
    void key(std::string_view name) {
        element();
        put_string(out_, name);
        out_ += ": ";
    }
    void text(std::string_view s) { put_string(out_, s); }
    void number(std::uint64_t n) { format_append(out_, "{}", n); }
    void flag(bool b) { out_ += b ? "true" : "false"; }
    void null() { out_ += "null"; }

  private:
    void new_line() {
        out_ += '\n';
        out_.append(2 * first_.size(), ' ');
    }
    std::string& out_;
    std::vector<bool> first_;
};

void write_kit(Writer& w, const core::Kit& k) {
    w.open('{');
    w.key("bombs"), w.number(k.bombs);
    w.key("fire"), w.number(k.fire);
    w.key("speed"), w.number(k.speed);
    const std::pair<std::string_view, bool> flags[] = {
        {"kick", k.kick},     {"glove", k.glove},     {"remote", k.remote},
        {"pierce", k.pierce}, {"powder", k.powder},   {"pickaxe", k.pickaxe},
        {"helmet", k.helmet}, {"canary", k.canary},   {"boots", k.boots}};
    for (const auto& [name, value] : flags) w.key(name), w.flag(value);
    w.close('}');
}

void write_kits(Writer& w, const std::array<core::Kit, 4>& kits) {
    w.open('[');
    for (const core::Kit& k : kits) w.element(), write_kit(w, k);
    w.close(']');
}

template <typename Set>
void write_texts(Writer& w, const Set& set) {
    w.open('[');
    for (const std::string& s : set) w.element(), w.text(s);
    w.close(']');
}

void write_run(Writer& w, const core::CampaignRun& run) {
    w.open('{');
    w.key("difficulty"), w.text(kDifficulties[static_cast<std::size_t>(run.difficulty)]);
    w.key("friendly_fire"), w.flag(run.friendly_fire);
    w.key("node"), w.text(run.node);
    w.key("cleared"), write_texts(w, run.cleared);
    w.key("unlocked"), write_texts(w, run.unlocked);
    w.key("medals");
    w.open('{');
    for (const auto& [node, m] : run.medals) {
        w.key(node);
        w.open('{');
        w.key("cleared"), w.flag(m.cleared);
        w.key("target"), w.flag(m.target);
        w.key("sample"), w.flag(m.sample);
        w.close('}');
    }
    w.close('}');
    w.key("kits"), write_kits(w, run.kits);
    w.key("lives"), w.number(run.lives);
    w.key("people"), w.number(run.people);
    w.key("continues_used");
    w.open('{');
    for (const auto& [depth, n] : run.continues_used) w.key(depth), w.number(n);
    w.close('}');
    w.key("ticks_played"), w.number(run.ticks_played);
    w.key("last_branch");
    w.open('{');
    for (const auto& [depth, branch] : run.last_branch) w.key(depth), w.text(branch);
    w.close('}');
    w.key("story_seen"), write_texts(w, run.story_seen);
    w.key("endings");
    w.open('[');
    for (const core::Ending e : run.endings) w.element(), w.text(kEndings[static_cast<std::size_t>(e)]);
    w.close(']');
    w.close('}');
}

void write_attempt(Writer& w, const core::Attempt& a) {
    w.open('{');
    w.key("node"), w.text(a.node);
    w.key("people"), w.number(a.people);
    w.key("start_lives"), w.number(a.start_lives);
    w.key("start_kits"), write_kits(w, a.start_kits);
    w.key("lives"), w.number(a.lives);
    w.key("kits"), write_kits(w, a.kits);
    w.key("ticks"), w.number(a.ticks);
    w.key("alt_revealed"), w.flag(a.alt_revealed);
    w.key("failed"), w.flag(a.failed);
    w.close('}');
}

// ---- reading ----

using json::Kind;
using json::Value;
using Fail = std::string;  // empty: no failure

Fail type_error(const Value& v, std::string_view want) {
    return json::error_at(fmt::format("expected {}, found {}", want, json::describe(v)), v.at).message;
}

// Calls `member(key, value)` for each member of an object, refusing a key
// given twice; the callback returns a failure or nothing.
template <typename F>
Fail each_member(const Value& v, std::string_view what, F&& member) {
    if (v.kind != Kind::Object) return type_error(v, what);
    for (std::size_t i = 0; i < v.members.size(); ++i) {
        const json::Member& m = v.members[i];
        // The members before this one are searched, so the error points at the repeat, not at the
        // first use. The search is quadratic, which suits the short member lists read this way.
        for (std::size_t j = 0; j < i; ++j)
            if (v.members[j].key == m.key)
                return json::error_at(fmt::format("duplicate field `{}`", m.key), m.at).message;
        // The callbacks return no failure for a key they do not know, so unknown members are
        // skipped. A member that is absent leaves its field at what the caller set beforehand.
        if (Fail f = member(m.key, m.value); !f.empty()) return f;
    }
    return {};
}

// A map's entries: a repeated key keeps its last value.
template <typename F>
Fail each_entry(const Value& v, std::string_view what, F&& entry) {
    if (v.kind != Kind::Object) return type_error(v, what);
    for (const json::Member& m : v.members)
        if (Fail f = entry(m.key, m.value); !f.empty()) return f;
    return {};
}

Fail read_text(const Value& v, std::string& out) {
    if (v.kind != Kind::String) return type_error(v, "a string");
    out = v.text;
    return {};
}
Fail read_flag(const Value& v, bool& out) {
    if (v.kind != Kind::Bool) return type_error(v, "a boolean");
    out = v.boolean;
    return {};
}
template <typename T>
Fail read_whole(const Value& v, T& out) {
    constexpr std::uint64_t max = std::numeric_limits<T>::max();
    // Tested before the cast, so a value never wraps: for a std::uint8_t, 255 is taken, while 256
    // and -1 are refused as not being "an integer 0..255".
    if (v.kind != Kind::Number || !v.integer || v.negative || v.overflow || v.magnitude > max)
        return type_error(v, fmt::format("an integer 0..{}", max));
    out = static_cast<T>(v.magnitude);
    return {};
}
template <std::size_t N>
Fail read_enum(const Value& v, const std::array<std::string_view, N>& names, std::string_view what,
               std::size_t& out) {
    if (v.kind != Kind::String) return type_error(v, what);
    // Names match exactly, including case, and the result is the position in names. out is written
    // on success alone, so callers start it at 0 to hold a valid index even when a failure comes
    // back.
    const auto at = std::find(names.begin(), names.end(), v.text);
    if (at == names.end()) return type_error(v, what);
    out = static_cast<std::size_t>(at - names.begin());
    return {};
}
template <std::size_t N, typename F>
Fail read_fixed(const Value& v, std::string_view what, F&& item) {
    if (v.kind != Kind::Array) return type_error(v, what);
    // The count has to match exactly, since items are stored by position: three kits give
    // "expected 4 elements in the kits, found 3".
    if (v.items.size() != N)
        return json::error_at(fmt::format("expected {} elements in {}, found {}", N, what, v.items.size()), v.at)
            .message;
    for (std::size_t i = 0; i < N; ++i)
        if (Fail f = item(i, v.items[i]); !f.empty()) return f;
    return {};
}
template <typename Set>
Fail read_text_set(const Value& v, Set& out) {
    if (v.kind != Kind::Array) return type_error(v, "an array of strings");
    for (const Value& item : v.items) {
        std::string s;
        if (Fail f = read_text(item, s); !f.empty()) return f;
        out.insert(std::move(s));
    }
    return {};
}

Fail read_kit(const Value& v, core::Kit& k) {
    // The kit is reset first, so fields missing from the file take their values from kEmptyKit
    // rather than from whatever k held.
    k = core::kEmptyKit;
    return each_member(v, "a kit", [&](std::string_view key, const Value& x) -> Fail {
        if (key == "bombs") return read_whole(x, k.bombs);
        if (key == "fire") return read_whole(x, k.fire);
        if (key == "speed") return read_whole(x, k.speed);
        const std::pair<std::string_view, bool*> flags[] = {
            {"kick", &k.kick},     {"glove", &k.glove},   {"remote", &k.remote},
            {"pierce", &k.pierce}, {"powder", &k.powder}, {"pickaxe", &k.pickaxe},
            {"helmet", &k.helmet}, {"canary", &k.canary}, {"boots", &k.boots}};
        for (const auto& [name, field] : flags)
            if (key == name) return read_flag(x, *field);
        return {};
    });
}
Fail read_kits(const Value& v, std::array<core::Kit, 4>& kits) {
    return read_fixed<4>(v, "the kits", [&](std::size_t i, const Value& x) { return read_kit(x, kits[i]); });
}

Fail read_medals(const Value& v, core::Medals& m) {
    return each_member(v, "medals", [&](std::string_view key, const Value& x) -> Fail {
        if (key == "cleared") return read_flag(x, m.cleared);
        if (key == "target") return read_flag(x, m.target);
        if (key == "sample") return read_flag(x, m.sample);
        return {};
    });
}

Fail read_run(const Value& v, core::CampaignRun& run) {
    // Members missing from the file keep the values of this fresh run, so a file that lacks some
    // of them still loads.
    run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    return each_member(v, "a campaign run", [&](std::string_view key, const Value& x) -> Fail {
        if (key == "difficulty") {
            std::size_t d = 0;
            Fail f = read_enum(x, kDifficulties, "\"Easy\", \"Normal\" or \"Hard\"", d);
            // After a failure d is still 0, so the cast stays on a listed difficulty; the failure
            // itself makes parse_saves drop the whole result.
            run.difficulty = static_cast<core::Difficulty>(d);
            return f;
        }
        if (key == "friendly_fire") return read_flag(x, run.friendly_fire);
        if (key == "node") return read_text(x, run.node);
        if (key == "cleared") return read_text_set(x, run.cleared);
        if (key == "unlocked") return read_text_set(x, run.unlocked);
        if (key == "medals")
            return each_entry(x, "medals by node", [&](std::string_view node, const Value& m) {
                // Read into a value of its own and then assigned whole, so a node given twice
                // takes its flags from the last entry instead of mixing both.
                core::Medals medals;
                Fail f = read_medals(m, medals);
                run.medals[std::string(node)] = medals;
                return f;
            });
        if (key == "kits") return read_kits(x, run.kits);
        if (key == "lives") return read_whole(x, run.lives);
        if (key == "people") return read_whole(x, run.people);
        if (key == "continues_used")
            return each_entry(x, "continues by depth", [&](std::string_view depth, const Value& n) {
                return read_whole(n, run.continues_used[std::string(depth)]);
            });
        if (key == "ticks_played") return read_whole(x, run.ticks_played);
        if (key == "last_branch")
            return each_entry(x, "branches by depth", [&](std::string_view depth, const Value& b) {
                return read_text(b, run.last_branch[std::string(depth)]);
            });
        if (key == "story_seen") return read_text_set(x, run.story_seen);
        if (key == "endings") {
            if (x.kind != Kind::Array) return type_error(x, "an array of endings");
            for (const Value& item : x.items) {
                std::size_t e = 0;
                if (Fail f = read_enum(item, kEndings, "\"ouro\" or \"verdadeiro\"", e); !f.empty()) return f;
                run.endings.insert(static_cast<core::Ending>(e));
            }
        }
        return {};
    });
}

Fail read_attempt(const Value& v, core::Attempt& a) {
    a = core::Attempt{};
    // An attempt without a people member reads as 0, whatever default Attempt itself has.
    a.people = 0;
    return each_member(v, "an attempt", [&](std::string_view key, const Value& x) -> Fail {
        if (key == "node") return read_text(x, a.node);
        if (key == "people") return read_whole(x, a.people);
        if (key == "start_lives") return read_whole(x, a.start_lives);
        if (key == "start_kits") return read_kits(x, a.start_kits);
        if (key == "lives") return read_whole(x, a.lives);
        if (key == "kits") return read_kits(x, a.kits);
        if (key == "ticks") return read_whole(x, a.ticks);
        if (key == "alt_revealed") return read_flag(x, a.alt_revealed);
        if (key == "failed") return read_flag(x, a.failed);
        return {};
    });
}

Fail read_record(const Value& v, core::Record& r) {
    // Both fields are required, unlike the members of the other objects. A record left at zero
    // ticks could never be beaten, since rush_record_update stores strictly fewer steps.
    bool ticks = false;
    bool continues = false;
    Fail f = each_member(v, "a rush record", [&](std::string_view key, const Value& x) -> Fail {
        if (key == "ticks") return ticks = true, read_whole(x, r.ticks);
        if (key == "continues") return continues = true, read_whole(x, r.continues);
        return {};
    });
    // A bad value is reported ahead of a missing field. With both fields missing, ticks is the one
    // named.
    if (!f.empty()) return f;
    if (!ticks || !continues)
        return json::error_at(fmt::format("missing field `{}` in a rush record", ticks ? "continues" : "ticks"), v.at)
            .message;
    return {};
}

Fail read_saves(const Value& v, Saves& saves) {
    return each_member(v, "the saves", [&](std::string_view key, const Value& x) -> Fail {
        if (key == "slots")
            return read_fixed<kSlotCount>(x, "the slots", [&](std::size_t i, const Value& s) -> Fail {
                // null marks a slot without a run, as saves_to_json writes it; otherwise a run is
                // created in the slot and read_run fills it in place.
                if (s.kind == Kind::Null) return saves.slots[i].reset(), Fail{};
                return read_run(s, saves.slots[i].emplace());
            });
        if (key == "rush")
            return read_fixed<kSlotCount>(x, "the rush records", [&](std::size_t i, const Value& s) {
                return each_entry(s, "rush records by key", [&](std::string_view k, const Value& r) {
                    return read_record(r, saves.rush[i][std::string(k)]);
                });
            });
        if (key == "attempts")
            return read_fixed<kSlotCount>(x, "the attempts", [&](std::size_t i, const Value& s) -> Fail {
                if (s.kind == Kind::Null) return saves.attempts[i].reset(), Fail{};
                return read_attempt(s, saves.attempts[i].emplace());
            });
        if (key == "party_race")
            return read_fixed<kSlotCount>(x, "the party races", [&](std::size_t i, const Value& s) {
                std::size_t race = 0;
                Fail f = read_enum(s, kRaces, "a race", race);
                saves.party_race[i] = static_cast<std::uint8_t>(race);
                return f;
            });
        return {};
    });
}

}  // namespace

std::string saves_to_json(const Saves& saves) {
    std::string out;
    out.reserve(4096);
    Writer w(out);
    w.open('{');
    w.key("slots");
    w.open('[');
    for (const auto& run : saves.slots) {
        w.element();
        // An empty slot still takes its place as null, because the reader requires kSlotCount
        // elements and goes by position.
        if (run)
            write_run(w, *run);
        else
            w.null();
    }
    w.close(']');
    w.key("rush");
    w.open('[');
    for (const auto& records : saves.rush) {
        w.element();
        w.open('{');
        for (const auto& [k, r] : records) {
            w.key(k);
            w.open('{');
            w.key("ticks"), w.number(r.ticks);
            w.key("continues"), w.number(r.continues);
            w.close('}');
        }
        w.close('}');
    }
    w.close(']');
    w.key("attempts");
    w.open('[');
    for (const auto& a : saves.attempts) {
        w.element();
        if (a)
            write_attempt(w, *a);
        else
            w.null();
    }
    w.close(']');
    w.key("party_race");
    w.open('[');
    // A number outside the table is written as the first race, so the lookup stays in range and
    // the file holds a name the reader accepts: 4 becomes kRaces[0].
    for (const std::uint8_t race : saves.party_race) w.element(), w.text(kRaces[race < kRaceCount ? race : 0]);
    w.close(']');
    w.close('}');
    return out;
}

Result<Saves, std::string> parse_saves(std::string_view text) {
    auto root = json::parse(text);
    if (!root) return Err(root.error().message);
    Saves saves;
    if (Fail f = read_saves(root.value(), saves); !f.empty()) return Err(std::move(f));
    return saves;
}

bool save_campaign(const Saves& saves) {
    // true also covers the cases where nothing had to be written, so it does not prove that the
    // file exists.
    if (env::env_lookup("KELMIT_CAMPAIGN_NO_SAVE")) return true;
    const auto path = data_files::data_path(kFile);
    if (!path) return true;
    return data_files::write_data_file(*path, saves_to_json(saves), "a campanha");
}

core::SettleOutcome settle_slot(Saves& saves, std::size_t slot) {
    // Taking the attempt out first means it is folded in once only: a second call finds none and
    // returns Kept. An attempt whose slot has no run is dropped as well. slot has to be below
    // kSlotCount.
    std::optional<core::Attempt> attempt = std::exchange(saves.attempts[slot], std::nullopt);
    if (!attempt || !saves.slots[slot]) return core::SettleOutcome::Kept;
    return core::settle_attempt(*saves.slots[slot], *attempt);
}

Saves load_saves() {
    const auto found = data_files::data_path_for_read(kFile);
    if (!found) return {};
    auto parsed = parse_saves(found->content);
    if (!parsed) {
        // The empty saves would be written over every slot at the next save;
        // the copy keeps what the player had.
        const bool current = found->path == data_files::data_path(kFile);
        // The next save writes to data_path(kFile), so only a file found at that path is about to
        // be replaced and needs a copy. One found elsewhere is just warned about.
        if (const auto copy = current ? data_files::keep_bad_copy(found->path) : std::nullopt)
            log::warn("jogos salvos inválidos: {}; cópia guardada em {}", parsed.error(), copy->string());
        else if (current)
            log::warn("jogos salvos inválidos: {}; sem cópia, o arquivo fica como está", parsed.error());
        else
            log::warn("jogos salvos inválidos: {}", parsed.error());
        return {};
    }
    Saves saves = std::move(parsed.value());
    // Worked out before the loop, because settle_slot empties the attempts and they would all look
    // absent afterwards.
    const bool pending = std::any_of(saves.attempts.begin(), saves.attempts.end(),
                                     [](const auto& a) { return a.has_value(); });
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) (void)settle_slot(saves, slot);
    // Without this write the file would still hold the attempts, and the next start would settle
    // them again.
    if (pending) save_campaign(saves);
    return saves;
}

// The result is the map key stored in the file, so a change of format would leave existing records
// unfound by rush_result.
std::string rush_key(std::size_t bosses, std::uint8_t people) { return fmt::format("{}c{}p", bosses, people); }

}  // namespace kestrova::client::campaign
