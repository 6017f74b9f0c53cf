/*
 * Finds content that would load but play wrong, appending findings to the caller's list without
 * clearing it. check_level_content runs three checks in a fixed order: music and floor, doors
 * against switches, and boss moves against the default brain. The first is public by itself
 * because the validation of player-made maps calls it alone. Nothing here stops at a finding of
 * another check, so one stage can gather several.
 */
#include "core/campaign/run/content_check.hpp"

#include <fmt/core.h>

#include <algorithm>

#include "core/campaign/bosses/default_brain.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/campaign/run/custom_check.hpp"
#include "core/campaign/stages/stage.hpp"

namespace kestrova::core {

namespace {

CheckFinding finding(std::string_view key, std::string message, std::optional<GridCell> cell = std::nullopt) {
    CheckFinding f;
    f.key = key;
    f.message = std::move(message);
    f.cell = cell;
    f.pass = 2;
    return f;
}

// Each struck switch powers the nearest door no switch powers yet, the
// alternative exit behind a door among them: a door beyond the number of
// switches never opens.
void check_doors(const Stage& stage, std::vector<CheckFinding>& findings) {
    const MapLayout& layout = stage.layout;
    std::size_t doors = 0, switches = 0;
    std::optional<std::size_t> first_door, first_alt_exit;
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        const CellKind kind = layout.cells[i].kind;
        if (kind == CellKind::Door) {
            ++doors;
            if (!first_door) first_door = i;
        } else if (kind == CellKind::AltExit && !first_alt_exit) {
            first_alt_exit = i;
        } else if (kind == CellKind::Switch) {
            ++switches;
        }
    }
    // However many alternative exits the grid has, they add at most one door, and only when the
    // stage puts the exit behind one. Two doors, such an exit and two switches make 3 against 2,
    // which is reported.
    if (stage.door_exit && first_alt_exit) ++doors;
    if (doors <= switches || layout.width <= 0) return;
    // Picks whichever door comes first in cell order. With more doors than switches at least one
    // of the two is set, so the dereference holds: without a plain door, the count can only come
    // from the alternative exit.
    const std::size_t at = first_door && (!first_alt_exit || !stage.door_exit || *first_door < *first_alt_exit)
                               ? *first_door
                               : *first_alt_exit;
    // Cells are stored row by row: in a grid 15 wide, index 47 is column 2, row 3.
    const auto w = static_cast<std::size_t>(layout.width);
    findings.push_back(
        finding("porta_sem_interruptor",
                fmt::format("{} porta(s) para {} interruptor(es) (`S`): cada interruptor abre uma só porta",
                            doors, switches),
                GridCell{static_cast<std::int32_t>(at % w), static_cast<std::int32_t>(at / w)}));
}

// The default brain is the one an arena without `cerebro` gets; it plays the
// drill's five kinds of move and pauses for any other.
void check_brain(const Stage& stage, std::vector<CheckFinding>& findings) {
    if (!stage.boss || stage.boss->cerebro != BossKind::Perfuratriz) return;
    for (const StageDef& s : stage.boss->etapa)
        for (const std::string& name : s.ciclo) {
            // A name missing from the moves is skipped, not reported here. The first move the
            // brain cannot play ends the check, so an arena gets at most one finding of this kind.
            const auto move = stage.boss->moves.find(name);
            if (move == stage.boss->moves.end() || default_brain_plays(move_kind(move->second))) continue;
            findings.push_back(finding(
                "golpe_sem_cerebro",
                fmt::format("o cérebro padrão (o de quem não diz `cerebro`) não faz o golpe {} ({}): no lugar "
                            "dele o chefe só pausa",
                            name, kMoveKindNames[static_cast<std::size_t>(move_kind(move->second))])));
            return;
        }
}

}  // namespace

// An empty track name passes. The floor limits are inclusive, and one finding covers all three
// values even when several are too high.
void check_music_and_floor(const Stage& stage, std::vector<CheckFinding>& findings) {
    if (!stage.musica.empty() &&
        std::find(kMusicNames.begin(), kMusicNames.end(), stage.musica) == kMusicNames.end())
        findings.push_back(
            finding("musica_desconhecida", fmt::format("`musica` {} não existe", quoted_literal(stage.musica))));
    if (stage.piso && (stage.piso->bombas > kMaxFloorBombs || stage.piso->fogo > kMaxFloorFire ||
                       stage.piso->velocidade > kMaxFloorSpeed))
        findings.push_back(finding(
            "piso_fora_dos_limites",
            fmt::format("`piso` com {} dinamites, fogo {} e velocidade {}; o máximo é {}, {} e {}",
                        stage.piso->bombas, stage.piso->fogo, stage.piso->velocidade, kMaxFloorBombs,
                        kMaxFloorFire, kMaxFloorSpeed)));
}

void check_level_content(const Stage& stage, std::vector<CheckFinding>& findings) {
    check_music_and_floor(stage, findings);
    check_doors(stage, findings);
    check_brain(stage, findings);
}

}  // namespace kestrova::core
