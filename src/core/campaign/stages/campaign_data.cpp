/*
 * Splits a set of named documents into the shared enemy, move and graph data and one entry for
 * each stage document. The shared files are parsed at once, while a stage is built when it is
 * first asked for, and its result is kept in its entry. A shared file that is missing or does not
 * parse leaves its error text in place of the value, and the failure shows when a stage or getter
 * needs it. Stages, graph and enemies are handed out as pointers and spans into the CampaignData,
 * which must outlive them.
 */
#include "core/campaign/stages/campaign_data.hpp"

#include <algorithm>
#include <bit>
#include <numeric>
#include <optional>

#include <fmt/core.h>

#include "core/campaign/read/enemy_file.hpp"
#include "core/campaign/stages/stage_build.hpp"
#include "core/maps/builtin.hpp"

namespace kestrova::core {

namespace {

// Compares the whole name, folder included, and the first match wins.
const SourceDocument* root_document(std::span<const SourceDocument> documents, std::string_view name) {
    for (const SourceDocument& d : documents)
        if (d.name == name) return &d;
    return nullptr;
}

template <typename T, typename Reader>
Loaded<T> load_root(std::span<const SourceDocument> documents, std::string_view name, Reader reader) {
    const SourceDocument* doc = root_document(documents, name);
    if (!doc) return std::string(name) + " não encontrado";
    auto read = reader(doc->text);
    if (!read) return std::string(name) + ": " + read.error().text();
    return std::move(read).value();
}

bool is_stage_document(std::string_view name) {
    return name.starts_with("fases/") || name.starts_with("chefes/");
}

}  // namespace

// The view is taken from the shared string, not from `text`: that string keeps its address however
// often the document is moved, while the characters of a short std::string can move along with the
// object.
SourceDocument owned_document(std::string name, std::string text) {
    auto owned = std::make_shared<const std::string>(std::move(text));
    const std::string_view view = *owned;
    return {std::move(name), view, std::move(owned)};
}

// "fases/a1.toml" gives "a1" and "a.b.toml" gives "a.b". A dot at the very start is kept, so
// ".toml" stays whole.
std::string stage_id_of(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    if (dot != std::string_view::npos && dot > 0) last = last.substr(0, dot);
    return std::string(last);
}

// Rotating the running value before the xor makes the order of the documents count and keeps two
// equal texts from cancelling out. Names do not enter the value, and no documents give 0.
std::uint64_t campaign_fingerprint(std::span<const SourceDocument> documents) {
    std::uint64_t h = 0;
    for (const SourceDocument& d : documents) h = fnv1a64(d.text) ^ std::rotl(h, 7);
    return h;
}

std::unique_ptr<CampaignData> build_campaign_data(std::vector<SourceDocument> documents, std::string source) {
    // Holds positions in `documents`, so the documents themselves stay in the order given, which
    // the fingerprint depends on.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < documents.size(); ++i)
        if (is_stage_document(documents[i].name)) order.push_back(i);
    std::vector<std::string> ids;
    ids.reserve(documents.size());
    for (const SourceDocument& d : documents) ids.push_back(stage_id_of(d.name));
    // A stage's index is its place after this sort, whatever order the documents came in. Entries
    // with equal ids keep their document order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return ids[a] < ids[b]; });

    // The number of entries is fixed here because each holds a once flag, which can be neither
    // copied nor moved.
    auto data = std::make_unique<CampaignData>(order.size());
    data->enemies = load_root<std::vector<EnemyDef>>(documents, "inimigos.toml", read_enemy_defs);
    data->moves = load_root<MoveLibrary>(documents, "golpes.toml", read_move_library);
    data->graph = load_root<CampaignFile>(documents, "campanha.toml", read_campaign_file);
    if (const auto* graph = std::get_if<CampaignFile>(&data->graph)) data->graph_index = build_graph_index(*graph);
    data->fingerprint = campaign_fingerprint(documents);
    for (const SourceDocument& d : documents) {
        if (d.name == "campanha.toml") ++data->read.campaign;
        if (d.name == "golpes.toml") ++data->read.moves;
        if (d.name == "inimigos.toml") ++data->read.enemies;
        if (d.name.starts_with("chefes/")) ++data->read.bosses;
        if (d.name.starts_with("fases/")) ++data->read.levels;
    }
    // Names and owners are moved out of the documents from here on, so the loads, the fingerprint
    // and the counts above have to be finished.
    for (std::size_t k = 0; k < order.size(); ++k) {
        SourceDocument& d = documents[order[k]];
        StageEntry& e = data->stages[k];
        e.id = std::move(ids[order[k]]);
        e.name = std::move(d.name);
        e.text = d.text;
        // The text is only a view; taking over its owner keeps the characters alive after
        // `documents` is destroyed.
        e.owned = std::move(d.owned);
    }
    data->source = std::move(source);
    return data;
}

namespace {

// "a e b", "a, b e c": the documents that share one stage id.
std::optional<std::string> shared_id(const CampaignData& data, const StageEntry& entry) {
    std::vector<std::string_view> names;
    for (const StageEntry& e : data.stages)
        if (e.id == entry.id) names.push_back(e.name);
    // The entry finds itself too, so a single name means the id is unique.
    if (names.size() < 2) return std::nullopt;
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) list += i + 1 == names.size() ? " e " : ", ";
        list += names[i];
    }
    return fmt::format("o id {} está em {} arquivos: {}", entry.id, names.size(), list);
}

}  // namespace

Result<Stage, std::string> build_stage(const CampaignData& data, const StageEntry& entry) {
    // Fails every document that carries the id, so their order never decides silently which one is
    // played.
    if (auto shared = shared_id(data, entry)) return Err{std::move(*shared)};
    if (const auto* failed = std::get_if<std::string>(&data.enemies)) return Err{*failed};
    const auto& enemies = std::get<std::vector<EnemyDef>>(data.enemies);
    Result<Stage, std::string> built = Err{std::string()};
    if (entry.name.starts_with("chefes/")) {
        // Unreadable moves hold back only the boss arenas; levels build without them, whereas
        // unreadable enemies stop both.
        if (const auto* failed = std::get_if<std::string>(&data.moves)) return Err{*failed};
        built = build_arena_stage(entry.text, enemies, std::get<MoveLibrary>(data.moves));
    } else {
        built = build_level_stage(entry.text, enemies);
    }
    // Entries are looked up by the id from the file name, so a stage naming itself differently
    // would be found under one id and report another.
    if (built && built->id != entry.id)
        return Err{"o id " + built->id + " não bate com o nome do arquivo " + entry.name};
    return built;
}

// Threads that ask for the same stage together wait for one build and then share its result. A
// failure is kept as well and not tried again; only a build that throws leaves the flag unset, so
// the next call builds anew.
Result<const Stage*, std::string> entry_stage(const CampaignData& data, const StageEntry& entry) {
    std::call_once(entry.built, [&] {
        // Relaxed order is enough for a plain tally; call_once is what makes the stored stage or
        // error visible to the other threads.
        data.builds.fetch_add(1, std::memory_order_relaxed);
        auto built = build_stage(data, entry);
        if (built)
            entry.stage = std::make_unique<const Stage>(std::move(built).value());
        else
            entry.error = std::move(built).error();
    });
    if (entry.stage) return entry.stage.get();
    return Err{entry.error};
}

// For a shared id this reaches the first entry, whose build then reports the clash.
Result<const Stage*, std::string> stage_by_id(const CampaignData& data, std::string_view id) {
    for (const StageEntry& e : data.stages)
        if (e.id == id) return entry_stage(data, e);
    return Err{"fase " + std::string(id) + " não existe"};
}

// An index out of range and a stage that failed to build both give null; entry_stage has the
// reason for the latter.
const Stage* stage_at(const CampaignData& data, std::uint16_t index) {
    if (index >= data.stages.size()) return nullptr;
    const auto built = entry_stage(data, data.stages[index]);
    return built ? *built : nullptr;
}

Result<const CampaignFile*, std::string> campaign_graph(const CampaignData& data) {
    if (const auto* failed = std::get_if<std::string>(&data.graph)) return Err{*failed};
    return &std::get<CampaignFile>(data.graph);
}

Result<std::span<const EnemyDef>, std::string> enemy_defs(const CampaignData& data) {
    if (const auto* failed = std::get_if<std::string>(&data.enemies)) return Err{*failed};
    return std::span<const EnemyDef>(std::get<std::vector<EnemyDef>>(data.enemies));
}

// A failed load looks like an empty list here; enemy_defs tells the two apart.
std::span<const EnemyDef> loaded_enemies(const CampaignData& data) {
    const auto defs = enemy_defs(data);
    return defs ? *defs : std::span<const EnemyDef>{};
}

}  // namespace kestrova::core
