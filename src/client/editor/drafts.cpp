/*
 * Converts the list of drafts to JSON text and back, and moves that text between memory and the
 * data folder. Reading parses the text into a JSON tree, walks it down to single fields and stops
 * at the first error, whose message travels up unchanged. Writing builds the text by hand in one
 * fixed layout. Both sides must agree on the key names, and the reader also depends on the order
 * of the key table. Storing a draft changes only the list in memory; putting it on disk is a
 * separate call.
 */
#include "client/editor/drafts.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "base/log.hpp"
#include "client/data_files.hpp"
#include "client/settings/writer.hpp"
#include "protocol/json/json_value.hpp"
#include "protocol/json/json_write.hpp"

namespace kestrova::client::editor {

namespace json = protocol::json;

namespace {

using json::Kind;
using json::Value;

// The order matters: a draft written as an array is read by position in this table, and read_field
// picks its target by the same index.
constexpr std::array<std::string_view, 8> kKeys = {"id", "name", "desc", "body", "saved", "code", "tape", "base"};

std::string type_error(const Value& v, std::string_view want) {
    return json::error_at(fmt::format("expected {}, found {}", want, json::describe(v)), v.at).message;
}

// Fills the field of key i; an empty answer is success.
std::string read_field(std::size_t i, const Value& v, Draft& d) {
    // The two numeric fields must be whole and fit 64 bits: -1, 1.5 or an overflowing number is an
    // error, not rounded or clamped.
    if (kKeys[i] == "id" || kKeys[i] == "saved") {
        if (v.kind != Kind::Number || !v.integer || v.negative || v.overflow)
            return type_error(v, "an unsigned 64-bit integer");
        (kKeys[i] == "id" ? d.id : d.saved) = v.magnitude;
        return {};
    }
    if (v.kind != Kind::String) return type_error(v, "a string");
    // Parallel to kKeys; the null slots are id and saved, which have already returned above.
    std::string* texts[] = {nullptr, &d.name, &d.desc, &d.body, nullptr, &d.code, &d.tape, &d.base};
    *texts[i] = v.text;
    return {};
}

Result<Draft, std::string> read_draft(const Value& v) {
    Draft d;
    if (v.kind == Kind::Array) {
        // A shorter array is accepted: [7, "Arena"] gives id 7 and that name, and the other fields
        // keep their defaults.
        if (v.items.size() > kKeys.size()) return Err(json::error_at("too many fields for a draft", v.at).message);
        for (std::size_t i = 0; i < v.items.size(); ++i)
            if (std::string f = read_field(i, v.items[i], d); !f.empty()) return Err(std::move(f));
        return d;
    }
    if (v.kind != Kind::Object) return Err(type_error(v, "a draft"));
    for (std::size_t i = 0; i < v.members.size(); ++i) {
        const json::Member& m = v.members[i];
        // Runs before the key is looked up, so a repeated unknown key is an error too.
        for (std::size_t j = 0; j < i; ++j)
            if (v.members[j].key == m.key)
                return Err(json::error_at(fmt::format("duplicate field `{}`", m.key), m.at).message);
        const auto at = std::find(kKeys.begin(), kKeys.end(), m.key);
        // An unknown key is skipped, so it is gone once the file is rewritten.
        if (at == kKeys.end()) continue;
        if (std::string f = read_field(static_cast<std::size_t>(at - kKeys.begin()), m.value, d); !f.empty())
            return Err(std::move(f));
    }
    return d;
}

Result<std::vector<Draft>, std::string> read_list(const Value& v) {
    if (v.kind != Kind::Array) return Err(type_error(v, "a list of drafts"));
    std::vector<Draft> out;
    out.reserve(v.items.size());
    for (const Value& item : v.items) {
        auto d = read_draft(item);
        // One bad draft fails the whole list; no partial list is returned.
        if (!d) return Err(std::move(d).error());
        out.push_back(std::move(d).value());
    }
    return out;
}

}  // namespace

Result<std::vector<Draft>, std::string> parse_drafts(std::string_view text) {
    auto parsed = json::parse(text);
    if (!parsed) return Err(std::move(parsed).error().message);
    const Value& root = *parsed;
    if (root.kind == Kind::Object) {
        const Value* list = nullptr;
        // Goes on after the list is found, so that a second one is reported.
        for (const json::Member& m : root.members) {
            if (m.key != "list") continue;
            if (list) return Err(json::error_at("duplicate field `list`", m.at).message);
            list = &m.value;
        }
        if (!list) return std::vector<Draft>{};
        return read_list(*list);
    }
    if (root.kind == Kind::Array) {
        // The positional form has the list as its single element: [] holds no drafts, [[a, b]]
        // holds two.
        if (root.items.empty()) return std::vector<Draft>{};
        if (root.items.size() > 1) return Err(json::error_at("too many fields for the drafts", root.at).message);
        return read_list(root.items[0]);
    }
    return Err(type_error(root, "the drafts"));
}

std::string drafts_text(std::span<const Draft> list) {
    if (list.empty()) return "{\n  \"list\": []\n}";
    std::string out = "{\n  \"list\": [\n";
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Draft& d = list[i];
        out += "    {\n";
        // Keys go out as they are, being plain literals; values are escaped.
        auto text = [&out](std::string_view key, std::string_view value, bool last) {
            out += "      \"";
            out += key;
            out += "\": ";
            json::append_json_string(out, value);
            out += last ? "\n" : ",\n";
        };
        out += fmt::format("      \"id\": {},\n", d.id);
        text("name", d.name, false);
        text("desc", d.desc, false);
        text("body", d.body, false);
        out += fmt::format("      \"saved\": {},\n", d.saved);
        text("code", d.code, false);
        text("tape", d.tape, false);
        text("base", d.base, true);
        out += i + 1 < list.size() ? "    },\n" : "    }\n";
    }
    out += "  ]\n}";
    return out;
}

LoadedDrafts read_drafts_file() {
    const auto found = data_files::data_path_for_read(kDraftsFile);
    if (!found) return {};
    auto parsed = parse_drafts(found->content);
    if (!parsed) {
        log::warn("rascunhos inválidos: {}", parsed.error());
        // The next save would write over it: the player's drafts are kept whole beside it.
        data_files::keep_bad_copy(found->path);
        return {{}, DraftsTrouble::Unreadable};
    }
    LoadedDrafts out;
    out.drafts.list = std::move(parsed).value();
    if (out.drafts.list.size() > kMaxDrafts) {
        log::warn("o arquivo de rascunhos tinha {} rascunhos; os {} primeiros ficam", out.drafts.list.size(),
                  kMaxDrafts);
        data_files::keep_bad_copy(found->path);
        // Keeps the front of the list, which is where store_draft puts the latest.
        out.drafts.list.resize(kMaxDrafts);
        out.trouble = DraftsTrouble::TooMany;
    }
    return out;
}

bool store_draft(Drafts& drafts, Draft draft) {
    auto& list = drafts.list;
    // Removing the old entry first lets a full list still take a known id: 30 drafts become 29,
    // then 30 again. Only a new id meets the limit.
    const auto same = std::find_if(list.begin(), list.end(), [&](const Draft& d) { return d.id == draft.id; });
    if (same != list.end())
        list.erase(same);
    else if (list.size() >= kMaxDrafts)
        return false;
    list.insert(list.begin(), std::move(draft));
    return true;
}

bool write_drafts_file(const Drafts& drafts, bool no_save) {
    // A skipped write counts as success, so the caller sees no failure.
    if (no_save) return true;
    const auto path = data_files::data_path(kDraftsFile);
    if (!path) return false;
    return data_files::write_data_file(*path, drafts_text(drafts.list), "os rascunhos");
}

void hand_over_drafts(settings::SettingsWriter& writer, std::filesystem::path path, std::vector<Draft> list) {
    // The job owns its copy of the path and the moved list, so later edits to the caller's drafts
    // cannot reach it.
    writer.save_file(path, [path, list = std::move(list)] {
        data_files::write_data_file(path, drafts_text(list), "os rascunhos");
    });
}

}  // namespace kestrova::client::editor
