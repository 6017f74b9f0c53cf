/*
 * Applies the settings operations of a challenge map: its actors, objective, waves, floor kit,
 * item draws, music and seed. apply_challenge_op picks the operation, and most of them pass a
 * small rule to change_level, directly or through change_objective. The rule edits a copy of the
 * level, which is normalised, compared and then installed with one undo entry, so a rule never
 * writes to the document's level itself. A rule refuses input by leaving its copy unchanged.
 * Choices that belong to the editor, such as the item brush or the wave kind, are set on the
 * document without an undo entry.
 */
#include "client/editor/challenge.hpp"

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>

namespace kestrova::client::editor {

namespace {

using core::CustomLevel;
namespace obj = core::objective;

// The sum is taken wide, so a delta at the edge of its range clamps instead of wrapping.
template <class T>
T adjusted(T value, std::int32_t delta, std::int64_t lo, std::int64_t hi) {
    // With bounds 30 and 600, 590 plus 30 gives 600. A value outside the bounds is pulled in as
    // well: 0 plus 1 with a lower bound of 5 gives 5.
    return static_cast<T>(std::clamp(static_cast<std::int64_t>(value) + delta, lo, hi));
}

// A settings change: the rule works on a copy; only a copy that differs in
// normal form from what was there is installed and recorded.
template <class Rule>
void change_level(EditorDoc& doc, Rule&& rule) {
    if (!doc.map.level) return;
    auto before = std::make_shared<const CustomLevel>(*doc.map.level);
    auto after = std::make_shared<CustomLevel>(*before);
    rule(*after);
    normalize_level(*after);
    // A button pressed at its limit, such as more time at 600, ends here and leaves neither a
    // revision nor an undo step.
    if (*after == *before) return;
    // Copied in before the snapshot is moved into the undo entry; the other way round would
    // install an emptied level.
    doc.map.level = *after;
    ++doc.revision;
    push_undo(doc, edit::Level{std::move(before), std::move(after)});
}

// Group counts are stored in a small type that adjust_wave_group lets rise to 255, so the sum is
// kept in unsigned to hold several groups.
unsigned wave_enemies(const core::Wave& wave) {
    return std::accumulate(wave.inimigos.begin(), wave.inimigos.end(), 0u,
                           [](unsigned sum, const auto& group) { return sum + group.second; });
}

// The rule on the objective's data when the objective is of that kind.
template <class Kind, class Rule>
void change_objective(EditorDoc& doc, Rule&& rule) {
    change_level(doc, [&](CustomLevel& level) {
        // For an objective of another kind the rule is not run, so an operation meant for waves
        // cannot alter, say, a gas objective.
        if (auto* data = std::get_if<Kind>(&level.objetivo)) rule(*data, level);
    });
}

// The position is the index that ToggleFloorItem carries, so reordering these cases would make
// existing buttons toggle other items. From 9 on the result is null and the caller changes
// nothing.
bool* floor_flag(core::FloorKit& piso, std::uint64_t position) {
    switch (position) {
        case 0: return &piso.chute;
        case 1: return &piso.luva;
        case 2: return &piso.detonador;
        case 3: return &piso.broca;
        case 4: return &piso.polvora;
        case 5: return &piso.picareta;
        case 6: return &piso.capacete;
        case 7: return &piso.canario;
        case 8: return &piso.botas;
        default: return nullptr;
    }
}

core::PlacedActor* selected_actor_in(EditorDoc& doc, CustomLevel& level) {
    if (!doc.selected_actor) return nullptr;
    // Searches the level passed in, which is the copy under edit, and not the document's. The cast
    // is valid because that level is not const; actor_at merely returns a pointer to const. Null
    // means that no actor stands on the selected cell.
    return const_cast<core::PlacedActor*>(actor_at(level, *doc.selected_actor));
}

void set_actor_from(EditorDoc& doc, std::uint8_t value) {
    const std::uint8_t from = std::clamp<std::uint8_t>(value, 1, 4);
    // The clamped value also becomes the setting for actors placed later, whether or not one is
    // selected now. A value of 0 becomes 1 and 9 becomes 4.
    doc.new_actor_from = from;
    if (!doc.selected_actor) return;
    change_level(doc, [&](CustomLevel& level) {
        if (auto* actor = selected_actor_in(doc, level)) actor->a_partir_de = from;
    });
}

void toggle_hard_only(EditorDoc& doc) {
    // This test establishes that the actor exists, which is why the rule below uses the pointer
    // without checking it again.
    if (doc.map.level && doc.selected_actor && actor_at(*doc.map.level, *doc.selected_actor)) {
        bool now = false;
        change_level(doc, [&](CustomLevel& level) {
            auto* actor = selected_actor_in(doc, level);
            actor->so_dificil = !actor->so_dificil;
            now = actor->so_dificil;
        });
        // The setting for new actors follows the actor's new state and is not flipped on its own.
        // If the actor was off and the setting on, both end up on.
        doc.new_actor_hard_only = now;
        return;
    }
    doc.new_actor_hard_only = !doc.new_actor_hard_only;
}

void set_objective(EditorDoc& doc, std::uint8_t kind) {
    change_level(doc, [&](CustomLevel& level) {
        const std::uint8_t wanted = kind > 7 ? 0 : kind;
        // The kind numbers must match the order of the alternatives in the objective variant, as
        // the index is compared directly. Choosing the present kind again keeps its data; another
        // kind starts from its defaults, and the old data survives only in the undo entry.
        if (level.objetivo.index() != wanted) level.objetivo = default_objective(wanted);
    });
}

void toggle_reverting_switch(EditorDoc& doc, std::uint64_t n) {
    const std::vector<Cell> switches = find_switch_cells(doc);
    // n counts the switches found on the map at this moment, so an index from an older layout may
    // be too high and is ignored.
    if (n >= switches.size()) return;
    const std::pair<std::int32_t, std::int32_t> cell{switches[n].col, switches[n].row};
    change_objective<obj::Interruptores>(doc, [&](obj::Interruptores& data, CustomLevel&) {
        // Read before the list changes. The rule kept here is that segundos is 0 while no switch
        // reverts: the first one added brings 10 seconds, further ones keep the chosen time, and
        // removing the last sets it to 0 again.
        const bool was_empty_seconds = data.segundos == 0;
        if (const auto it = std::find(data.voltam.begin(), data.voltam.end(), cell); it != data.voltam.end())
            data.voltam.erase(it);
        else
            data.voltam.push_back(cell);
        // Ordered by row, then column, so the order of clicking does not matter: (4,3) and (9,1)
        // are stored as (9,1), (4,3).
        std::stable_sort(data.voltam.begin(), data.voltam.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        if (data.voltam.empty())
            data.segundos = 0;
        else if (was_empty_seconds)
            data.segundos = 10;
    });
}

void add_wave(EditorDoc& doc) {
    const std::string kind = enemy_kind_key(doc.wave_kind);
    change_objective<obj::Sobreviver>(doc, [&](obj::Sobreviver& data, CustomLevel& level) {
        if (data.ondas.size() >= kMaxWaves) return;
        // The last wave is also the latest, since normalize_level keeps them sorted by start. With
        // a tempo of 60 the bound is 50, so after a wave at 40 the new one starts at 50 and not at
        // 55.
        const unsigned start = data.ondas.empty() ? 10u : data.ondas.back().em + 15u;
        const auto em = static_cast<std::uint16_t>(std::min<unsigned>(start, wave_bound(level.tempo)));
        data.ondas.push_back(core::Wave{em, {{kind, 2}}});
    });
}

void add_wave_enemy(EditorDoc& doc, std::uint64_t n) {
    const std::string kind = enemy_kind_key(doc.wave_kind);
    change_objective<obj::Sobreviver>(doc, [&](obj::Sobreviver& data, CustomLevel&) {
        if (n >= data.ondas.size()) return;
        auto& groups = data.ondas[n].inimigos;
        // A full wave is left unchanged, so change_level records nothing.
        if (!groups.empty() && wave_enemies(data.ondas[n]) >= kMaxWaveEnemies) return;
        const auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == kind; });
        if (it != groups.end())
            ++it->second;
        else
            groups.emplace_back(kind, 1);
    });
}

void adjust_wave_group(EditorDoc& doc, std::uint64_t n, std::uint64_t g, std::int32_t d) {
    change_objective<obj::Sobreviver>(doc, [&](obj::Sobreviver& data, CustomLevel&) {
        if (n >= data.ondas.size()) return;
        core::Wave& wave = data.ondas[n];
        // A full wave refuses only increases; it can still be reduced.
        if (wave_enemies(wave) >= kMaxWaveEnemies && d > 0) return;
        if (g < wave.inimigos.size()) wave.inimigos[g].second = adjusted(wave.inimigos[g].second, d, 0, 255);
        // A group that reaches zero is removed, so the groups after it move down one position. The
        // wave itself stays, even with no groups left; removing it is up to RemoveWave.
        std::erase_if(wave.inimigos, [](const auto& group) { return group.second == 0; });
    });
}

void adjust_draw_weight(EditorDoc& doc, std::uint64_t i, std::int32_t d) {
    if (i >= kItemKeys.size()) return;
    const std::string_view key = kItemKeys[i];
    change_level(doc, [&](CustomLevel& level) {
        auto& draws = level.sorteio;
        const auto it = std::find_if(draws.begin(), draws.end(), [&](const auto& e) { return e.first == key; });
        if (it != draws.end()) {
            const std::int64_t weight = std::int64_t{it->second} + d;
            // A key missing from the list counts as weight 0, so stored weights run from 1 to 9.
            // Weight 1 minus 1 erases the entry, and 8 plus 3 stops at 9.
            if (weight <= 0)
                draws.erase(it);
            else
                it->second = static_cast<std::uint8_t>(std::min<std::int64_t>(weight, 9));
        } else if (d > 0) {
            // A new entry starts at 1 however large the step was.
            draws.emplace_back(std::string(key), 1);
        }
    });
}

}  // namespace

// The normal form that change_level and the actor deletion compare in: actors by row and column
// with one to a cell, waves by start. Without it, a mere difference in order would count as an
// edit.
void normalize_level(core::CustomLevel& level) {
    auto& actors = level.atores;
    std::stable_sort(actors.begin(), actors.end(), [](const core::PlacedActor& a, const core::PlacedActor& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    // std::unique drops only neighbours, so it depends on the sort above. As that sort is stable,
    // the actor listed first on a cell is the one that stays.
    actors.erase(std::unique(actors.begin(), actors.end(),
                             [](const core::PlacedActor& a, const core::PlacedActor& b) {
                                 return a.row == b.row && a.column == b.column;
                             }),
                 actors.end());
    if (auto* survive = std::get_if<obj::Sobreviver>(&level.objetivo))
        std::stable_sort(survive->ondas.begin(), survive->ondas.end(),
                         [](const core::Wave& a, const core::Wave& b) { return a.em < b.em; });
}

std::uint16_t wave_bound(std::uint16_t tempo) {
    // The latest start of a wave is 10 before the end, but at least 3: a tempo of 60 gives 50, and
    // 12 gives 3. The floor equals the lower limit used by AdjustWaveStart, because std::clamp
    // requires its lower bound not to exceed the upper one.
    return static_cast<std::uint16_t>(std::max(tempo >= 10 ? tempo - 10 : 0, 3));
}

std::uint64_t next_seed(std::uint64_t seed) {
    // The multiplication wraps modulo 2^64 by design. Clearing the top bit keeps the result within
    // a signed 64-bit integer. Seed 0 moves on too, to 1442695040888963407.
    return (seed * 6364136223846793005ull + 1442695040888963407ull) & ~(std::uint64_t{1} << 63);
}

// The case numbers have to follow the order of the objective variant, because set_objective
// compares them with its index. The starting numbers lie inside the ranges that the adjusting
// operations enforce.
core::Objective default_objective(std::uint8_t kind) {
    switch (kind) {
        case 1: return obj::Chaves{};
        case 2: return obj::Interruptores{};
        case 3: return obj::Resgate{};
        case 4: return obj::Sobreviver{{core::Wave{10, {{enemy_kind_key(0), 2}}}}};
        case 5: return obj::Demolicao{};
        case 6: return obj::Ouro{3};
        case 7: return obj::Fuga{core::Side::Direita, 10, 40};
        default: return obj::Cacada{};
    }
}

void apply_challenge_op(EditorDoc& doc, const ChallengeOp& op) {
    // Other map kinds ignore all of these operations, including those that touch only the editor's
    // choices.
    if (doc.map.kind != core::MapKind::Desafio) return;
    using K = ChallengeOpKind;
    const std::int32_t d = op.delta;
    switch (op.kind) {
        case K::ToggleLayer: toggle_actor_layer(doc); break;
        case K::PickActorKind: select_enemy_kind(doc, op.index); break;
        case K::SetActorFrom: set_actor_from(doc, op.value); break;
        case K::ToggleHardOnly: toggle_hard_only(doc); break;
        case K::SetObjective: set_objective(doc, op.value); break;
        case K::AdjustTime:
            change_level(doc, [&](CustomLevel& l) { l.tempo = adjusted(l.tempo, d, 30, 600); });
            break;
        case K::AdjustTarget:
            change_level(doc, [&](CustomLevel& l) { l.alvo = adjusted(l.alvo, d, 10, 600); });
            break;
        case K::ToggleRevertingSwitch: toggle_reverting_switch(doc, op.index); break;
        case K::AdjustRevertSeconds:
            change_objective<obj::Interruptores>(doc, [&](obj::Interruptores& o, CustomLevel&) {
                // With no reverting switch the time must stay 0; adjusting it anyway would lift it
                // to at least 5.
                if (!o.voltam.empty()) o.segundos = adjusted(o.segundos, d, 5, 120);
            });
            break;
        case K::AdjustNuggetGoal:
            change_objective<obj::Ouro>(doc, [&](obj::Ouro& o, CustomLevel&) { o.meta = adjusted(o.meta, d, 1, 30); });
            break;
        case K::SetGasSide:
            // The file and the match know only the left (0) and the right (1)
            // side; another value would make the map unreadable.
            if (op.value > 1) break;
            change_objective<obj::Fuga>(doc,
                                        [&](obj::Fuga& o, CustomLevel&) { o.lado = static_cast<core::Side>(op.value); });
            break;
        case K::AdjustGasDelay:
            change_objective<obj::Fuga>(doc,
                                        [&](obj::Fuga& o, CustomLevel&) { o.atraso = adjusted(o.atraso, d, 5, 120); });
            break;
        case K::AdjustGasSteps:
            change_objective<obj::Fuga>(doc, [&](obj::Fuga& o, CustomLevel&) {
                o.passos_por_coluna = adjusted(o.passos_por_coluna, d, 30, 300);
            });
            break;
        case K::AddWave: add_wave(doc); break;
        case K::RemoveWave:
            change_objective<obj::Sobreviver>(doc, [&](obj::Sobreviver& o, CustomLevel&) {
                if (op.index < o.ondas.size()) o.ondas.erase(o.ondas.begin() + static_cast<std::ptrdiff_t>(op.index));
            });
            break;
        case K::AdjustWaveStart:
            change_objective<obj::Sobreviver>(doc, [&](obj::Sobreviver& o, CustomLevel& l) {
                if (op.index < o.ondas.size())
                    o.ondas[op.index].em = adjusted(o.ondas[op.index].em, d, 3, wave_bound(l.tempo));
            });
            break;
        case K::PickWaveKind:
            if (op.index < enemy_kind_count()) doc.wave_kind = op.index;
            break;
        case K::AddWaveEnemy: add_wave_enemy(doc, op.index); break;
        case K::AdjustWaveGroup: adjust_wave_group(doc, op.index, op.index2, d); break;
        case K::AdjustFloorBombs:
            change_level(doc, [&](CustomLevel& l) { l.piso.bombas = adjusted(l.piso.bombas, d, 1, 8); });
            break;
        case K::AdjustFloorFire:
            change_level(doc, [&](CustomLevel& l) { l.piso.fogo = adjusted(l.piso.fogo, d, 1, 8); });
            break;
        case K::AdjustFloorSpeed:
            change_level(doc, [&](CustomLevel& l) { l.piso.velocidade = adjusted(l.piso.velocidade, d, 0, 6); });
            break;
        case K::ToggleFloorItem:
            change_level(doc, [&](CustomLevel& l) {
                if (bool* flag = floor_flag(l.piso, op.index)) *flag = !*flag;
            });
            break;
        case K::AdjustDrawWeight: adjust_draw_weight(doc, op.index, d); break;
        case K::PickFixedItem:
            // An index beyond the item table keeps the brush as it was; only ClearItemBrush takes
            // it away.
            if (op.index < kItemKeys.size()) doc.item_brush = op.index;
            break;
        case K::ClearItemBrush: doc.item_brush.reset(); break;
        case K::RemoveFixedItem:
            change_level(doc, [&](CustomLevel& l) {
                if (op.index < l.itens_fixos.size())
                    l.itens_fixos.erase(l.itens_fixos.begin() + static_cast<std::ptrdiff_t>(op.index));
            });
            break;
        case K::SetMusic:
            change_level(doc, [&](CustomLevel& l) {
                // An index past the end of the table is accepted here and clears the music key.
                l.musica = std::string(op.index < kMusicKeys.size() ? kMusicKeys[op.index] : std::string_view{});
            });
            break;
        case K::RerollSeed:
            change_level(doc, [&](CustomLevel& l) { l.semente = next_seed(l.semente); });
            // Runs after the new seed is installed, so the crates shown are rolled with the level
            // already changed.
            roll_crates(doc);
            break;
    }
}

}  // namespace kestrova::client::editor
