#include "lint_command.hpp"

#include <fmt/core.h>

#include <cstdio>
#include <optional>

#include "core/campaign/levels/level_check.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"
#include "store_commands.hpp"

namespace kc = kestrova::core;

namespace kestrova::tools::campaign {

namespace {

// Whether the stage printed anything.
bool lint_stage(const kc::StageEntry& entry) {
    const kc::CampaignData& data = kc::campaign_data();
    const auto built = kc::entry_stage(data, entry);
    if (!built) {
        // A stage that does not build cannot be checked: its error is the finding.
        fmt::print("{} erro: {}\n", entry.id, built.error());
        return true;
    }
    const kc::Stage& stage = **built;
    std::vector<kc::CheckFinding> findings;
    kc::check_level_structure(stage, findings);
    // The match a solo player on normal would get on a fresh run.
    const kc::CampaignRun run = kc::new_campaign_run(kc::Difficulty::Normal, false, 1);
    const std::optional<kc::Game> match = kc::stage_match(run, entry.id, 1, 0, stage.semente);
    if (!stage.layout.spawns.empty())
        kc::check_level_reachability(stage, match ? &*match : nullptr, findings);
    for (const kc::CheckFinding& f : findings) {
        if (f.cell)
            fmt::print("{} ({}, {}) {}: {}\n", entry.id, f.cell->col, f.cell->row, f.key, f.message);
        else
            fmt::print("{} {}: {}\n", entry.id, f.key, f.message);
    }
    return !findings.empty();
}

}  // namespace

int lint_command(const std::vector<std::string>& ids) {
    const kc::CampaignData& data = kc::campaign_data();
    bool printed = false;
    if (ids.empty()) {
        // A root document that failed to load (as every one does in a
        // directory without content) leaves no campaign to pass as checked.
        for (const std::string* failed : {std::get_if<std::string>(&data.enemies), std::get_if<std::string>(&data.moves),
                                          std::get_if<std::string>(&data.graph)}) {
            if (!failed) continue;
            fmt::print("erro: {}\n", *failed);
            printed = true;
        }
        // Nodes whose levels are still to be written are listed, and fail
        // nothing: the carried graph is drawn ahead of its levels.
        print_nodes_without_stage(data);
        for (const kc::StageEntry& entry : data.stages) printed = lint_stage(entry) || printed;
        return printed ? 1 : 0;
    }
    for (const std::string& id : ids) {
        const kc::StageEntry* found = nullptr;
        for (const kc::StageEntry& entry : data.stages)
            if (entry.id == id) {
                found = &entry;
                break;
            }
        if (!found) {
            fmt::print(stderr, "fase desconhecida: {}\n", id);
            printed = true;
            continue;
        }
        printed = lint_stage(*found) || printed;
    }
    return printed ? 1 : 0;
}

}  // namespace kestrova::tools::campaign
