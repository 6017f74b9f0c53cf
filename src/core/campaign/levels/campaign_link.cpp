/*
 * Answers the CampaignLink interface from the loaded campaign content, and turns a player-made map
 * into the same Stage record the content uses. custom_stage builds that record once; the stage
 * readers then serve its parts without asking where it came from. Enemies are stored in a Stage as
 * positions in loaded_enemies(campaign_data()), so those numbers mean something only against that
 * same list: custom_stage turns ids into positions and stage_actors turns them back.
 * spawn_round_enemies and setup_boss are the calls that change a running game or a boss.
 */
#include "core/maps/campaign_link.hpp"

#include <algorithm>

#include "core/campaign/bosses/brain.hpp"
#include "core/campaign/enemies/enemy_spawn.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage_build.hpp"
#include "core/campaign/stages/stage_cells.hpp"
#include "core/game/game.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/modes.hpp"

namespace kestrova::core {

namespace {

// Exact inverse of floor_kit_of. custom_stage stores a kit through this one and stage_floor reads
// it back through the other, so a field copied in only one of them is silently lost on the way.
FloorFile floor_file(const FloorKit& k) {
    FloorFile f;
    f.bombas = k.bombas, f.fogo = k.fogo, f.velocidade = k.velocidade, f.chute = k.chute, f.luva = k.luva;
    f.detonador = k.detonador, f.broca = k.broca, f.polvora = k.polvora, f.picareta = k.picareta;
    f.capacete = k.capacete, f.canario = k.canario, f.botas = k.botas;
    return f;
}

FloorKit floor_kit_of(const FloorFile& f) {
    FloorKit k;
    k.chute = f.chute, k.luva = f.luva, k.detonador = f.detonador, k.broca = f.broca, k.polvora = f.polvora;
    k.picareta = f.picareta, k.capacete = f.capacete, k.canario = f.canario, k.botas = f.botas;
    k.bombas = f.bombas, k.fogo = f.fogo, k.velocidade = f.velocidade;
    return k;
}

// A player-made map's objective as a stage's: the same kinds, Chefe left
// out, waves naming their enemies by place.
Result<StageObjective, std::string> stage_objective_of(const Objective& o,
                                                       std::span<const EnemyDef> enemies) {
    // The objective is first put in its file form and then read by objective_from_file, which
    // decides whether it is valid. At most one of the branches below matches, since the variant
    // holds one kind; a kind without a branch passes on its name alone.
    ObjectiveFile file;
    file.tipo = std::string(objective_name(o.index()));
    if (const auto* s = std::get_if<objective::Interruptores>(&o))
        file.voltam = s->voltam, file.segundos = s->segundos;
    if (const auto* s = std::get_if<objective::Sobreviver>(&o))
        for (const Wave& w : s->ondas) file.ondas.push_back(WaveFile{w.em, w.inimigos});
    if (const auto* g = std::get_if<objective::Ouro>(&o)) file.meta = g->meta;
    if (const auto* f = std::get_if<objective::Fuga>(&o)) {
        file.lado = f->lado == Side::Esquerda ? "esquerda" : "direita";
        file.atraso = f->atraso, file.passos_por_coluna = f->passos_por_coluna;
    }
    return objective_from_file(file, enemies);
}

// Keeps no fields: answers come from campaign_data() or from the arguments, which is why one const
// instance can serve every caller.
class StoreLink final : public CampaignLink {
  public:
    std::optional<std::string> content_error() const override {
        const auto defs = core::enemy_defs(campaign_data());
        if (defs) return std::nullopt;
        return defs.error();
    }

    std::optional<std::uint16_t> enemy_index(std::string_view id) const override {
        return enemy_position(loaded_enemies(campaign_data()), id);
    }

    std::shared_ptr<const Stage> custom_stage(const CustomMap& map, const MapLayout& layout,
                                              std::span<const std::uint8_t> tricks,
                                              const MapId& id) const override {
        // A map without level settings yields no stage; the dereference below relies on this.
        if (!map.level) return nullptr;
        const std::span<const EnemyDef> enemies = loaded_enemies(campaign_data());
        const CustomLevel& level = *map.level;
        auto stage = std::make_shared<Stage>();
        auto objective = stage_objective_of(level.objetivo, enemies);
        auto draws = item_draw_from_pairs(level.sorteio);
        // Both results are tested before value() is taken from either. A null return here or in
        // the loops below drops the whole stage, so a caller never gets a half-filled one.
        if (!objective || !draws) return nullptr;
        stage->objective = std::move(objective).value();
        stage->draws = std::move(draws).value();
        for (const MapFixedItem& f : level.itens_fixos) {
            auto item = next_fixed_item(FixedItemFile{f.item, {f.column, f.row}});
            // The cell must lie inside the layout: on one 15 wide, column 14 passes and column 15
            // refuses the map.
            if (!item || f.column < 0 || f.row < 0 || f.column >= layout.width || f.row >= layout.height)
                return nullptr;
            stage->fixed_items.push_back(*item);
        }
        for (const PlacedActor& a : level.atores) {
            const auto enemy = enemy_position(enemies, a.tipo);
            // Negative coordinates are refused before the casts to unsigned, where -1 would become
            // 4294967295.
            if (!enemy || a.column < 0 || a.row < 0) return nullptr;
            // A threshold of 0 is stored as 1, meaning present from one player on.
            stage->actors.push_back({static_cast<std::uint32_t>(a.column), static_cast<std::uint32_t>(a.row),
                                     *enemy, std::max<std::uint8_t>(a.a_partir_de, 1), a.so_dificil});
        }
        stage->id = key_hex(id);
        stage->truques.assign(tricks.begin(), tricks.end());
        stage->musica = level.musica;
        stage->layout = layout;
        stage->semente = level.semente;
        // The digest is taken over the map's written text, and keeps its default when the map
        // cannot be written.
        if (const auto text = write_custom_map(map)) stage->digest = fnv1a64(*text);
        stage->piso = floor_file(level.piso);
        stage->caixotes = map.caixotes;
        stage->tempo = level.tempo;
        stage->alvo = level.alvo;
        stage->tema = map.theme;
        return stage;
    }

    std::uint16_t stage_count() const override {
        // The cap is applied at full width before narrowing; cast first, 65537 stages would count
        // as 1.
        return static_cast<std::uint16_t>(
            std::min<std::size_t>(campaign_data().stages.size(), kStageFromMap));
    }
    const Stage* stage(std::uint16_t index) const override { return stage_at(campaign_data(), index); }

    // The layout pointers here and in stage_variant point into the stage itself, so they last no
    // longer than it does.
    const MapLayout* stage_layout(const Stage& stage) const override { return &stage.layout; }
    std::size_t stage_variant_count(const Stage& stage) const override { return stage.variants.size(); }
    const MapLayout* stage_variant(const Stage& stage, std::size_t n) const override {
        // Variants count from 1. With two of them, 1 and 2 give entries 0 and 1, while 0 and 3
        // give null.
        return n >= 1 && n <= stage.variants.size() ? &stage.variants[n - 1] : nullptr;
    }

    std::uint8_t stage_theme(const Stage& stage) const override { return stage.tema; }
    std::vector<std::uint8_t> stage_tricks(const Stage& stage) const override { return stage.truques; }
    std::uint8_t stage_own_trick(const Stage& stage) const override { return stage.base; }

    std::vector<PlacedActor> stage_actors(const Stage& stage) const override {
        const std::span<const EnemyDef> enemies = loaded_enemies(campaign_data());
        std::vector<PlacedActor> out;
        // An actor whose position is past the end of the enemy list is left out, so the result can
        // be shorter than stage.actors and its indices need not match.
        for (const StageActor& a : stage.actors)
            if (a.enemy < enemies.size())
                out.push_back({enemies[a.enemy].id, static_cast<std::int32_t>(a.column),
                               static_cast<std::int32_t>(a.row), a.so_dificil, a.a_partir_de});
        return out;
    }

    std::optional<FloorKit> stage_floor(const Stage& stage) const override {
        if (!stage.piso) return std::nullopt;
        return floor_kit_of(*stage.piso);
    }

    std::optional<StageObjective> stage_objective(const Stage& stage) const override {
        return stage.objective;
    }

    std::optional<StageBoss> stage_boss(const Stage& stage) const override {
        if (!stage.boss) return std::nullopt;
        const BossSpec& b = *stage.boss;
        return StageBoss{
            static_cast<std::uint8_t>(b.cerebro), b.vida, b.inicio[0], b.inicio[1], b.corpo[0], b.corpo[1]};
    }

    std::vector<Tile> roll_stage_cells(const Stage& stage, std::uint8_t party) const override {
        // The qualifier is needed: an unqualified call would find this member first and recurse
        // without end.
        return core::roll_stage_cells(stage, party);
    }

    void spawn_round_enemies(Game& game, const Stage& stage) const override {
        const auto* level = mode_as<LevelState>(game);
        if (!level) return;
        // A player count of 0 is treated as 1, so actors with threshold 1 still appear.
        const std::uint8_t party = std::max<std::uint8_t>(level->player_count, 1);
        const bool hard = level->difficulty == Difficulty::Hard;
        for (const StageActor& a : stage.actors) {
            // With two players below Hard, an actor with threshold 3 is skipped, and so is one
            // marked so_dificil whatever its threshold.
            if (party < a.a_partir_de || (a.so_dificil && !hard)) continue;
            // One random number is drawn for each actor that passes the filter and none for a
            // skipped one. The order of stage.actors and the place of this draw therefore decide
            // every facing and the game's later random numbers.
            const auto facing = static_cast<Dir>(next_random(game) % 4);
            (void)spawn_enemy(game, a.enemy, static_cast<std::int32_t>(a.column), static_cast<std::int32_t>(a.row),
                              facing);
        }
    }

    void setup_boss(BossState& boss, const MapLayout& stage_layout) const override {
        // boss.kind picks the brain, so it must be set before this call.
        brain_of(boss.kind).setup(boss, stage_layout);
    }
};

}  // namespace

const CampaignLink& campaign_link() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const StoreLink link;
    return link;
}

}  // namespace kestrova::core
