#pragma once
// A boss file of "chefes/" as read: the boss, its arena, the stages of the
// fight with the move names each plays, and the modules of a boss that
// switches tricks. Moves are named here, never described; the stage builder
// looks them up in the move library.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/campaign/read/level_parts.hpp"
#include "core/campaign/read/names.hpp"
#include "core/game/boss_state.hpp"

namespace kestrova::core {

enum class WeakPoint : std::uint8_t { Traseira, Corpo };

struct StageDef {
    std::uint8_t vida_ate = 0;  // health percent from which the stage is in force
    std::vector<std::string> ciclo;
    std::uint8_t golpes_modulo = 0;  // 0: the whole module cycle
    friend bool operator==(const StageDef&, const StageDef&) = default;
};

struct ModuleFile {
    std::string truque;
    std::uint8_t variante = 0;  // 0 the base layout, k the k-th of `variantes`
    std::vector<std::string> ciclo;
    std::string nucleo;
    friend bool operator==(const ModuleFile&, const ModuleFile&) = default;
};

struct ArenaFile {
    std::string id;
    Names nome;
    std::uint8_t vida = 0;
    std::array<std::int32_t, 2> corpo{};  // width, height in cells
    WeakPoint ponto_fraco = WeakPoint::Traseira;
    std::array<std::int32_t, 2> inicio{};  // column, row under the body's centre
    FloorFile piso;
    std::string musica;
    std::uint64_t semente = 0;
    std::uint32_t caixotes = 0;
    std::vector<std::string> truques;
    BossKind cerebro = BossKind::Perfuratriz;
    std::vector<std::array<std::int32_t, 2>> postos;
    std::optional<std::string> tema;
    std::string layout;
    std::vector<std::string> variantes;
    std::vector<StageDef> etapa;
    std::vector<ModuleFile> modulo;
    friend bool operator==(const ArenaFile&, const ArenaFile&) = default;
};

Result<ArenaFile, ContentError> read_arena_file(std::string_view text);
// The value of `etapa`: the stages in file order.
Result<std::vector<StageDef>, ContentError> read_stage_def(const TomlValue& value);
// One `[[modulo]]` table (or its four values).
Result<ModuleFile, ContentError> read_module_file(const TomlValue& value);

// The `cerebro` and `ponto_fraco` names, in kind order.
extern const std::array<std::string_view, kBossKindCount> kBossBrainNames;
extern const std::array<std::string_view, 2> kWeakPointNames;

// Names compared exactly: "perfuratriz" … "mae-kelmita"; "traseira", "corpo".
Result<BossKind, ContentError> boss_brain_from_str(std::string_view name);
Result<WeakPoint, ContentError> weak_point_from_str(std::string_view name);

}  // namespace kestrova::core
