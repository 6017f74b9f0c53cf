#pragma once
// The loaded campaign: the enemy kinds, the move library and the graph read
// from the three root documents, one entry per stage document whose stage is
// built on first request, and a fingerprint of the whole source. The store
// of the current campaign is process-wide (campaign_data); everything else
// here works on a CampaignData passed in, so tests build their own.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/result.hpp"
#include "core/campaign/moves/move_def.hpp"
#include "core/campaign/read/campaign_file.hpp"
#include "core/campaign/read/graph_index.hpp"
#include "core/campaign/read/enemy_def.hpp"
#include "core/campaign/stages/stage.hpp"

namespace kestrova::core {

// One document of the source: its path under the campaign root with "/"
// between the parts, and its text. Carried texts are viewed where they lie;
// texts read from a directory are owned alongside.
struct SourceDocument {
    std::string name;
    std::string_view text;
    std::shared_ptr<const std::string> owned;
};

// A text that owns its storage, for the documents made in memory.
SourceDocument owned_document(std::string name, std::string text);

struct StageEntry {
    std::string id;  // the file stem of the name
    std::string name;
    std::string_view text;
    std::shared_ptr<const std::string> owned;

    // Filled once, by the first request; concurrent first requests wait for
    // that one build. The stage has an allocation of its own and never moves.
    mutable std::once_flag built;
    mutable std::unique_ptr<const Stage> stage;
    mutable std::string error;
};

class Brain;  // a boss behaviour (core/campaign/bosses/brain.hpp)

// Brains that drive the bosses of a kind in place of the kind's own, by
// kind; none in the program's own campaign. Tests and benchmarks set up a
// campaign whose fight a scripted brain drives.
using BossBrains = std::array<const Brain*, kBossKindCount>;

// How many documents of each kind the source gave: the graph, the moves,
// the enemy kinds, boss arenas and levels.
struct DocumentCounts {
    std::uint32_t campaign = 0;  // "campanha.toml"
    std::uint32_t moves = 0;     // "golpes.toml"
    std::uint32_t enemies = 0;   // "inimigos.toml"
    std::uint32_t bosses = 0;    // under "chefes/"
    std::uint32_t levels = 0;    // under "fases/"
    friend bool operator==(const DocumentCounts&, const DocumentCounts&) = default;
};

template <typename T>
using Loaded = std::variant<T, std::string>;  // the value, or why it failed to load

struct CampaignData {
    Loaded<std::vector<EnemyDef>> enemies;
    Loaded<MoveLibrary> moves;
    std::vector<StageEntry> stages;  // sorted by id, stable; the position is the stage index
    std::string source;              // "embutido", or the directory as given
    Loaded<CampaignFile> graph;
    GraphIndex graph_index;  // of `graph`, when it read
    std::uint64_t fingerprint = 0;
    DocumentCounts read;
    BossBrains brains{};

    // How many stage builds ran on this data; every stage builds at most once.
    mutable std::atomic<std::uint32_t> builds{0};

    explicit CampaignData(std::size_t stage_count) : stages(stage_count) {}
    CampaignData(const CampaignData&) = delete;
    CampaignData& operator=(const CampaignData&) = delete;
};

// The data from a document list, taking the documents over.
std::unique_ptr<CampaignData> build_campaign_data(std::vector<SourceDocument> documents, std::string source);

// h = FNV-1a 64 of each text XOR h rotated left by 7, from 0, in list order.
std::uint64_t campaign_fingerprint(std::span<const SourceDocument> documents);

// The file stem: the last path part without its last extension.
std::string stage_id_of(std::string_view name);

// The stage of an entry: refused when another document has the same id
// (both are named, since which one a node meant cannot be told), else the
// enemy list's failure, the move library's for a boss arena, the build's,
// or the built stage whose id matches the entry's.
Result<Stage, std::string> build_stage(const CampaignData& data, const StageEntry& entry);

// The first entry whose id equals `id`, built if it was not yet.
Result<const Stage*, std::string> stage_by_id(const CampaignData& data, std::string_view id);
// By stage index; nothing past the end or for a stage that failed.
const Stage* stage_at(const CampaignData& data, std::uint16_t index);
// The built result of one entry: the stage, or its stored error.
Result<const Stage*, std::string> entry_stage(const CampaignData& data, const StageEntry& entry);

Result<const CampaignFile*, std::string> campaign_graph(const CampaignData& data);
Result<std::span<const EnemyDef>, std::string> enemy_defs(const CampaignData& data);
// The same, empty when the enemy kinds failed to load.
std::span<const EnemyDef> loaded_enemies(const CampaignData& data);

// The process-wide campaign. The first call loads it; a reference stays
// valid for the rest of the program, also across reloads.
const CampaignData& campaign_data();
// Loads the source afresh and makes it the current campaign. The previous
// one stays in memory, so references already handed out keep working.
const CampaignData& reload_campaign_data();
// Makes data built by the caller the current campaign, as a reload does.
const CampaignData& use_campaign_data(std::unique_ptr<CampaignData> data);

// The source documents: KELMIT_CAMPAIGN_DIR's directory when set to valid
// UTF-8, else the carried table; then the data built from them.
std::unique_ptr<CampaignData> load_campaign();
// Appends every ".toml" file under the directory (not following symbolic
// links, at most 16 directories deep); what cannot be listed is skipped.
void collect_toml_files(const std::string& directory, std::vector<std::string>& paths);
// A content document is a few tens of KiB; a larger file than this is no
// document, and reading it would stall the start.
inline constexpr std::uintmax_t kMaxDocumentBytes = std::uintmax_t{4} << 20;
// The documents of a directory, in path order, named relative to it. A file
// that is not a regular file, is larger than kMaxDocumentBytes, cannot be
// read or is not UTF-8 is skipped, and the log says which and why.
std::vector<SourceDocument> directory_documents(const std::string& directory);
// The carried documents, in byte order of their names.
std::vector<SourceDocument> carried_documents();

}  // namespace kestrova::core
