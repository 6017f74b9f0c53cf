/*
 * Keeps a list of player-made maps in a JSON file, the most recently added or played first. At
 * start-up the file is parsed, each stored body is checked and registered with the core, and the
 * names go to the custom map names. Later changes go through `upsert_cached_map` and
 * `touch_cached_map`, which reorder the list and set `dirty`. A system in the `Last` schedule
 * writes the whole file back when that flag is set. Reading is driven by field tables, writing by
 * hand, so a new field must be added to both.
 */
#include "client/maps_cache.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "base/log.hpp"
#include "client/custom_meta.hpp"
#include "client/data_files.hpp"
#include "client/session/neighbours.hpp"
#include "client/settings/settings.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/registry.hpp"
#include "engine/app/app.hpp"
#include "engine/app/world.hpp"
#include "protocol/json/json_value.hpp"

namespace kestrova::client::maps_cache {

namespace json = protocol::json;

namespace {

constexpr std::string_view kFile = "mapas.json";

using json::Kind;
using json::Value;
using Fail = std::string;

// An empty `Fail` means success to the readers here, so an error must carry some text.
Fail type_error(const Value& v, std::string_view want) {
    return json::error_at(fmt::format("expected {}, found {}", want, json::describe(v)), v.at).message;
}

// The record's fields by name or by place; each reader fills one field.
template <typename Record, std::size_t N>
struct Fields {
    // `names` and `read` share an index, and that index is also the field's place in the array
    // form. Reordering a table changes the meaning of records stored as arrays.
    std::array<std::string_view, N> names;
    std::array<Fail (*)(const Value&, Record&), N> read;
};

// Accepts a record as an array by position or as an object by name. Missing fields, or an array
// shorter than the table, leave the defaults of `Record`; too many array items is an error. The
// first failing field rejects the whole record.
template <typename Record, std::size_t N>
Result<Record, Fail> read_record(const Value& v, const Fields<Record, N>& fields, std::string_view what) {
    Record out{};
    if (v.kind == Kind::Array) {
        if (v.items.size() > N)
            return Err(json::error_at(fmt::format("too many fields for {}", what), v.at).message);
        for (std::size_t i = 0; i < v.items.size(); ++i)
            if (Fail f = fields.read[i](v.items[i], out); !f.empty()) return Err(std::move(f));
        return out;
    }
    if (v.kind != Kind::Object) return Err(type_error(v, what));
    for (std::size_t i = 0; i < v.members.size(); ++i) {
        const json::Member& m = v.members[i];
        // Runs before the name lookup, so a repeated key is an error even when the key is unknown.
        for (std::size_t j = 0; j < i; ++j)
            if (v.members[j].key == m.key)
                return Err(json::error_at(fmt::format("duplicate field `{}`", m.key), m.at).message);
        const auto at = std::find(fields.names.begin(), fields.names.end(), m.key);
        // Unknown keys are skipped, so a file holding extra fields still loads.
        if (at == fields.names.end()) continue;
        if (Fail f = fields.read[static_cast<std::size_t>(at - fields.names.begin())](m.value, out);
            !f.empty())
            return Err(std::move(f));
    }
    return out;
}

Fail text(const Value& v, std::string& out) {
    if (v.kind != Kind::String) return type_error(v, "a string");
    out = v.text;
    return {};
}
Fail flag(const Value& v, bool& out) {
    if (v.kind != Kind::Bool) return type_error(v, "a boolean");
    out = v.boolean;
    return {};
}
// Takes only non-negative integers up to `max`; `out` is untouched on failure. The error wording
// knows just two limits, 255 and the full 64 bits, so another `max` needs its own text.
Fail whole(const Value& v, std::uint64_t max, std::uint64_t& out) {
    if (v.kind != Kind::Number || !v.integer || v.negative || v.overflow || v.magnitude > max)
        return type_error(v, max == UINT64_MAX ? "an unsigned 64-bit integer" : "an integer 0..255");
    out = v.magnitude;
    return {};
}
Fail byte(const Value& v, std::uint8_t& out) {
    std::uint64_t n = 0;
    Fail f = whole(v, 255, n);
    // On failure `n` is still 0 and `out` becomes 0, which does no harm because the caller drops
    // the record.
    out = static_cast<std::uint8_t>(n);
    return f;
}

const Fields<Ask, 3> kAskFields{{"voted", "dismissed", "since"},
                                {[](const Value& v, Ask& a) { return flag(v, a.voted); },
                                 [](const Value& v, Ask& a) { return byte(v, a.dismissed); },
                                 [](const Value& v, Ask& a) { return byte(v, a.since); }}};

const Fields<Entry, 9> kEntryFields{
    {"code", "key", "name", "author", "kind", "body", "played", "mine", "ask"},
    {[](const Value& v, Entry& e) { return text(v, e.code); },
     [](const Value& v, Entry& e) { return text(v, e.key); },
     [](const Value& v, Entry& e) { return text(v, e.name); },
     [](const Value& v, Entry& e) { return text(v, e.author); },
     [](const Value& v, Entry& e) { return text(v, e.kind); },
     [](const Value& v, Entry& e) { return text(v, e.body); },
     [](const Value& v, Entry& e) { return whole(v, UINT64_MAX, e.played); },
     [](const Value& v, Entry& e) { return flag(v, e.mine); },
     [](const Value& v, Entry& e) -> Fail {
         auto ask = read_record(v, kAskFields, "the ask record");
         if (!ask) return ask.error();
         e.ask = ask.value();
         return {};
     }}};

const Fields<MapCache, 1> kRootFields{{"entries"}, {[](const Value& v, MapCache& c) -> Fail {
                                          if (v.kind != Kind::Array)
                                              return type_error(v, "an array of entries");
                                          c.entries.reserve(v.items.size());
                                          for (const Value& item : v.items) {
                                              // One bad entry fails the whole file; entries
                                              // already read are discarded with it.
                                              auto e = read_record(item, kEntryFields, "an entry");
                                              if (!e) return e.error();
                                              c.entries.push_back(std::move(e.value()));
                                          }
                                          return {};
                                      }}};

void put_string(std::string& out, std::string_view s) {
    out += '"';
    for (const char ch : s) {
        // Unsigned, so that the bytes of non-ASCII characters are not taken for negative values
        // and escaped as controls below. They pass through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20)
                    out += fmt::format("\\u{:04x}", c);
                else
                    out += ch;
        }
    }
    out += '"';
}

}  // namespace

Result<MapCache, std::string> parse_map_cache(std::string_view text) {
    auto root = json::parse(text);
    if (!root) return Err(root.error().message);
    return read_record(root.value(), kRootFields, "the cache record");
}

// Writes the object form with the names in `kEntryFields` and `kAskFields`, so `parse_map_cache`
// can read it back. `dirty` is not stored.
std::string map_cache_to_json(const MapCache& cache) {
    std::string out = "{\"entries\":[";
    for (std::size_t i = 0; i < cache.entries.size(); ++i) {
        const Entry& e = cache.entries[i];
        if (i) out += ',';
        out += "{\"code\":";
        put_string(out, e.code);
        out += ",\"key\":";
        put_string(out, e.key);
        out += ",\"name\":";
        put_string(out, e.name);
        out += ",\"author\":";
        put_string(out, e.author);
        out += ",\"kind\":";
        put_string(out, e.kind);
        out += ",\"body\":";
        put_string(out, e.body);
        // Doubled braces print as one, so the run after the last value closes the ask object and
        // then the entry.
        out +=
            fmt::format(",\"played\":{},\"mine\":{},\"ask\":{{\"voted\":{},\"dismissed\":{},\"since\":{}}}}}",
                        e.played, e.mine, e.ask.voted, e.ask.dismissed, e.ask.since);
    }
    out += "]}";
    return out;
}

// Entries are matched by `code`. A replaced entry hands on its `ask`, `mine` stays true once set,
// and `played` keeps the later of both times: 50 over a stored 80 stays 80. The result moves to
// the front either way.
void upsert_cached_map(MapCache& cache, Entry entry) {
    auto& list = cache.entries;
    if (const auto old =
            std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.code == entry.code; });
        old != list.end()) {
        entry.ask = old->ask;
        entry.mine = entry.mine || old->mine;
        entry.played = std::max(entry.played, old->played);
        list.erase(old);
    }
    list.insert(list.begin(), std::move(entry));
    // Cuts from the back, where the entries longest without an insert or a play have sunk.
    if (list.size() > kMaxEntries) list.resize(kMaxEntries);
    cache.dirty = true;
}

// Matches by `key`, the hex form of the id, not by `code`. An id that is not cached changes
// nothing and leaves `dirty` alone, so no write follows.
void touch_cached_map(MapCache& cache, const core::MapId& id, std::uint64_t now) {
    const std::string key = core::key_hex(id);
    auto& list = cache.entries;
    const auto at = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.key == key; });
    if (at == list.end()) return;
    // Moved out first, because erasing and inserting invalidate `at`.
    Entry e = std::move(*at);
    list.erase(at);
    e.played = now;
    list.insert(list.begin(), std::move(e));
    cache.dirty = true;
}

MapCache load_map_cache() {
    const auto found = data_files::data_path_for_read(kFile);
    if (!found) return {};
    auto parsed = parse_map_cache(found->content);
    if (!parsed) {
        log::warn("cache de mapas inválido: {}", parsed.error());
        // The empty cache would be written over it at the next change.
        data_files::keep_bad_copy(found->path);
        return {};
    }
    MapCache cache = std::move(parsed.value());
    if (cache.entries.size() > kMaxEntries) cache.entries.resize(kMaxEntries);
    // Called for its side effect: each valid body is registered, so the map can be found by id. An
    // entry whose body fails stays in the list but is not registered by this call.
    for (const Entry& e : cache.entries) map_body_is_valid(e.body);
    cache.dirty = false;
    return cache;
}

// More than a test: a body that parses and passes the legend check is also registered, and the id
// returned is the registry's. Either failure returns none before the registry is touched.
std::optional<core::MapId> map_body_is_valid(std::string_view body) {
    auto map = core::read_custom_map(body);
    if (!map) return std::nullopt;
    auto def = core::check_custom_legend(map.value());
    if (!def) return std::nullopt;
    return core::register_map(std::move(def.value())).id;
}

namespace {

// Writes the file when a change is pending.
void save_map_cache(engine::World& world) {
    // The run condition fires on a change to the resource, but only `dirty` says that the stored
    // content differs.
    if (!world.resource<MapCache>().dirty) return;
    auto cache = world.resource_mut<MapCache>();
    // Clearing the flag must not count as a change, or the save would trigger its own system
    // again.
    cache.bypass_change_detection().dirty = false;
    if (world.has_resource<settings::NoSave>()) return;
    const auto path = data_files::data_path(kFile);
    if (!path) return;
    data_files::write_data_file(*path, map_cache_to_json(*cache), "o cache de mapas");
}

}  // namespace

void plugin(engine::App& app) {
    // Has to come first: loading registers the maps that `find_map` looks for in the loop below.
    MapCache cache = load_map_cache();
    // The lists name a cached map by its own name, not as "Community map".
    auto& meta = app.world().init_resource<custom_meta::CustomMeta>();
    for (const Entry& e : cache.entries)
        if (!e.name.empty())
            if (const auto id = core::parse_map_id(e.key); id && core::find_map(*id))
                meta.names[*id] = e.name;
    app.insert_resource(std::move(cache));
    // Lets the session report a played map through a hook, without calling this module directly.
    app.world().init_resource<session::Hooks>().touch_cached_map =
        [](engine::World& world, const core::MapId& id, std::uint64_t now) {
            touch_cached_map(*world.resource_mut<MapCache>(), id, now);
        };
    app.add_systems(engine::Last,
                    engine::SystemConfigs(save_map_cache).run_if(engine::resource_changed<MapCache>()));
}

}  // namespace kestrova::client::maps_cache
