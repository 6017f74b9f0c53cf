#include "lint_command.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "core/campaign/bosses/default_brain.hpp"
#include "core/campaign/levels/level_check.hpp"
#include "core/campaign/read/toml_value.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/run/content_check.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"
#include "store_commands.hpp"

namespace kc = kestrova::core;

namespace kestrova::tools::campaign {

namespace {

// The document key a finding without a grid cell is about.
struct KeyOf {
    std::string_view finding;
    std::string_view key;
};
constexpr std::array<KeyOf, 34> kFindingKeys = {{
    {"falta_nome", "nome"},
    {"alvo_impossivel", "alvo"},
    {"sobreviver_curto", "tempo"},
    {"truques_demais", "truques"},
    {"truque_galeria", "truques"},
    {"truque_repetido", "truques"},
    {"par_de_truques", "truques"},
    {"truque_sem_elemento", "truques"},
    {"cacada_sem_inimigo", "objetivo"},
    {"chaves_sem_chave", "objetivo"},
    {"interruptores_sem_interruptor", "objetivo"},
    {"interruptor_longo", "objetivo"},
    {"voltam_invalido", "objetivo"},
    {"resgate_sem_mineiro", "objetivo"},
    {"mineiros_demais", "objetivo"},
    {"sem_ondas", "objetivo"},
    {"ondas_fora_de_ordem", "objetivo"},
    {"primeira_onda_cedo", "objetivo"},
    {"ultima_onda_tarde", "objetivo"},
    {"onda_tamanho", "objetivo"},
    {"demolicao_sem_alvo", "objetivo"},
    {"vagonetes", "objetivo"},
    {"ouro_meta_zero", "objetivo"},
    {"pepitas_faltam", "objetivo"},
    {"gas_rapido", "objetivo"},
    {"gas_cedo", "objetivo"},
    {"vagonete_sem_lado", "objetivo"},
    {"relogio_no_sobreviver", "sorteio"},
    {"amostra_fora_do_chao", "amostra"},
    {"item_fixo_fora_do_chao", "itens_fixos"},
    {"saidas_principais", "layout"},
    {"chefe_com_saida", "layout"},
    {"musica_desconhecida", "musica"},
    {"piso_fora_dos_limites", "piso"},
}};

// Findings about a placed enemy: their cell is found in the actors grid.
constexpr std::array<std::string_view, 7> kActorFindings = {
    "inimigo_em_solido", "inimigo_perto_da_largada", "inimigo_inalcancavel", "guarda_freio_sem_trilho",
    "enguia_sem_agua",   "enguia_fora_dagua",        "enguia_sem_margem"};

std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// The line of row `row` of a grid written as a string value (the layout, the
// actors grid), whose text opens at the value's place: its blank lines hold
// no row, as the layout reader skips them.
std::optional<std::uint32_t> grid_row_line(std::string_view text, const kc::TomlValue& value, std::int32_t row) {
    const std::vector<std::string_view> lines = lines_of(text);
    if (value.kind != kc::TomlKind::String || row < 0 || value.at.line == 0 || value.at.line > lines.size())
        return std::nullopt;
    std::string_view rest = lines[value.at.line - 1].substr(
        std::min<std::size_t>(value.at.column == 0 ? 0 : value.at.column - 1, lines[value.at.line - 1].size()));
    const std::size_t width = rest.starts_with("'''") || rest.starts_with("\"\"\"") ? 3 : 1;
    const std::string closing(width, rest.empty() ? '\'' : rest.front());
    rest.remove_prefix(std::min(width, rest.size()));
    std::int32_t seen = 0;
    for (std::size_t line = value.at.line; line <= lines.size(); ++line) {
        if (line > value.at.line) rest = lines[line - 1];
        const std::size_t end = rest.find(closing);
        if (!blank(rest.substr(0, end)) && seen++ == row) return static_cast<std::uint32_t>(line);
        if (end != std::string_view::npos) break;
    }
    return std::nullopt;
}

// Where in its document a finding points: the row of the grid its cell
// stands on, else the key it is about.
std::optional<std::uint32_t> finding_line(const kc::StageEntry& entry, const kc::TomlValue& root, const kc::Stage& stage,
                                          const kc::CheckFinding& f) {
    const auto key_line = [&](std::string_view key) -> std::optional<std::uint32_t> {
        for (const kc::TomlEntry& e : root.entries)
            if (e.key == key) return e.at.line;
        return std::nullopt;
    };
    if (f.key == "golpe_sem_cerebro" && stage.boss) {
        // The first cycle entry that names a move the default brain pauses for.
        if (const kc::TomlValue* stages = root.find("etapa"))
            for (const kc::TomlEntry& s : stages->entries)
                if (const kc::TomlValue* cycle = s.value.find("ciclo"))
                    for (const kc::TomlEntry& name : cycle->entries) {
                        const auto move = stage.boss->moves.find(name.value.text);
                        if (move != stage.boss->moves.end() && !kc::default_brain_plays(kc::move_kind(move->second)))
                            return name.at.line;
                    }
        return key_line("etapa");
    }
    for (const KeyOf& k : kFindingKeys) {
        if (k.finding != f.key) continue;
        if (k.key == "sorteio" && !root.find("sorteio")) return key_line("itens_fixos");
        return key_line(k.key);
    }
    if (!f.cell) return std::nullopt;
    if (std::find(kActorFindings.begin(), kActorFindings.end(), f.key) != kActorFindings.end())
        if (const kc::TomlValue* actors = root.find("atores"))
            if (const auto line = grid_row_line(entry.text, *actors, f.cell->row)) return line;
    if (const kc::TomlValue* layout = root.find("layout")) return grid_row_line(entry.text, *layout, f.cell->row);
    return std::nullopt;
}

// The document as a person editing the tree opens it: under the directory
// the content is read from, or by its name inside the carried tree.
std::string document_path(const kc::CampaignData& data, const kc::StageEntry& entry) {
    if (data.source == "embutido") return entry.name;
    return (std::filesystem::path(data.source) / entry.name).string();
}

// Whether the stage printed anything.
bool lint_stage(const kc::StageEntry& entry) {
    const kc::CampaignData& data = kc::campaign_data();
    const std::string file = document_path(data, entry);
    const auto built = kc::entry_stage(data, entry);
    if (!built) {
        // A stage that does not build cannot be checked: its error is the finding.
        fmt::print("{}: {} erro: {}\n", file, entry.id, built.error());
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
    kc::check_level_content(stage, findings);
    // The stage built from this text, so it reads.
    const auto root = kc::parse_toml(entry.text);
    for (const kc::CheckFinding& f : findings) {
        const std::optional<std::uint32_t> line = root ? finding_line(entry, *root, stage, f) : std::nullopt;
        const std::string place = line ? fmt::format("{}:{}", file, *line) : file;
        if (f.cell)
            fmt::print("{}: {} ({}, {}) {}: {}\n", place, entry.id, f.cell->col, f.cell->row, f.key, f.message);
        else
            fmt::print("{}: {} {}: {}\n", place, entry.id, f.key, f.message);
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
