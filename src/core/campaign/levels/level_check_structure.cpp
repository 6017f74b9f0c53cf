// The structure pass: what the stage record and its layout alone show.

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <bit>

#include "core/campaign/levels/level_check.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/item.hpp"
#include "core/game/trick.hpp"

namespace kestrova::core {

namespace {

// Checks what can be told from a stage record and its layout alone, with no match and no flood.
// check_level_structure counts the layout's cells once into a KindCensus and shares it with the
// checks that ask whether, or how often, a kind occurs. The checks do not use each other's
// results; they append to one list, so the sequence of calls fixes the order of the report.
// Positions written in the stage are looked up through cell_at, which gives an empty result
// outside the layout, and the checks treat that as a misplacement.
constexpr std::uint8_t kNoElementTrick = 255;

// The trick a layout element belongs to; kNoElementTrick for plain cells.
std::uint8_t element_trick(CellKind kind) {
    // Belt and lever share one trick, as do rail and station, so either kind is enough to make
    // that trick present. No kind maps to Galeria, which is why the checks on `truques` treat it
    // apart. Callers must filter out kNoElementTrick before using the result as an index.
    switch (kind) {
        case CellKind::Barrel: return static_cast<std::uint8_t>(Trick::Paiol);
        case CellKind::Crystal: return static_cast<std::uint8_t>(Trick::Cristal);
        case CellKind::Belt:
        case CellKind::Lever: return static_cast<std::uint8_t>(Trick::Britagem);
        case CellKind::Prop: return static_cast<std::uint8_t>(Trick::Escorada);
        case CellKind::Rail:
        case CellKind::Station: return static_cast<std::uint8_t>(Trick::Ramal);
        case CellKind::Cage: return static_cast<std::uint8_t>(Trick::Gaiolas);
        case CellKind::Vent: return static_cast<std::uint8_t>(Trick::Termal);
        case CellKind::Water: return static_cast<std::uint8_t>(Trick::Alagada);
        default: return kNoElementTrick;
    }
}

// Player-made stages carry trick bytes that no reader vouched for.
std::string_view trick_text(std::uint8_t trick) {
    // Looked up by number, so the names have to stand in the order of the Trick values. A byte
    // past the end prints as "?" instead of reading outside the array.
    static constexpr std::array<std::string_view, kTrickCount> kNames = {
        "galeria", "paiol", "cristal", "britagem", "escorada", "ramal", "gaiolas", "termal", "alagada"};
    return trick < kNames.size() ? kNames[trick] : std::string_view("?");
}

// The same five kinds that stop the flood in the reachability pass. Water, doors and nests are not
// solid here; whether an eel really stands in water is left to check_eels.
bool solid_for_actor(CellKind kind) {
    return kind == CellKind::Wall || kind == CellKind::Crystal || kind == CellKind::Lever ||
           kind == CellKind::Switch || kind == CellKind::Cart;
}

// True when one trick comes from the first half of a pairing and the other from its second half,
// in either order. Britagem with Paiol fails the first `fits` and passes the swapped one; Paiol
// with Cristal fails both, being from the same half, and so does Paiol with Termal, which mixes
// the two pairings.
bool depth_six_pair(std::uint8_t a, std::uint8_t b) {
    const auto is = [](std::uint8_t t, Trick x, Trick y) {
        return t == static_cast<std::uint8_t>(x) || t == static_cast<std::uint8_t>(y);
    };
    const auto fits = [&](std::uint8_t first, std::uint8_t second) {
        return (is(first, Trick::Paiol, Trick::Cristal) && is(second, Trick::Britagem, Trick::Escorada)) ||
               (is(first, Trick::Ramal, Trick::Gaiolas) && is(second, Trick::Termal, Trick::Alagada));
    };
    return fits(a, b) || fits(b, a);
}

// Counts and first cells of every cell kind, gathered in one row-major scan.
struct KindCensus {
    std::array<std::uint32_t, kCellKindCount> count{};
    // Cages are counted apart by payload, 0 or 1, because each pair is checked on its own. An
    // entry of `first_cage` means something only when the matching count is above zero; otherwise
    // it is just the default cell.
    std::array<std::uint32_t, 2> cages{};
    std::array<GridCell, 2> first_cage{};

    std::uint32_t of(CellKind kind) const { return count[static_cast<std::size_t>(kind)]; }
    bool has(CellKind kind) const { return of(kind) > 0; }
};

KindCensus take_census(const MapLayout& layout) {
    KindCensus census;
    for (std::int32_t r = 0; r < layout.height; ++r)
        for (std::int32_t c = 0; c < layout.width; ++c) {
            const Cell cell = layout.cells[static_cast<std::size_t>(c + r * layout.width)];
            const auto k = static_cast<std::size_t>(cell.kind);
            // A kind outside the enum's range is left out of the count, since it would index past
            // the array.
            if (k >= census.count.size()) continue;
            ++census.count[k];
            // The payload is tested before it is used as an index, and the post-increment makes
            // the comparison true for the first cage of a pair only. A cage with a payload of 2 or
            // more is still in the total for its kind but belongs to no pair.
            if (cell.kind == CellKind::Cage && cell.payload < 2 && census.cages[cell.payload]++ == 0)
                census.first_cage[cell.payload] = {c, r};
        }
    return census;
}

// Takes 64-bit coordinates so that signed and unsigned positions can both be passed unchanged. A
// written -1 that was read as unsigned arrives as a huge number and, like a plain -1, is outside.
std::optional<Cell> cell_at(const MapLayout& layout, std::int64_t column, std::int64_t row) {
    if (column < 0 || row < 0 || column >= layout.width || row >= layout.height) return std::nullopt;
    return layout.cells[static_cast<std::size_t>(column + row * layout.width)];
}

bool blank_name(const std::string& name) {
    const std::u32string chars = line_chars(name);
    // all_of is true for an empty range, so an empty name counts as blank just like one made of
    // spaces.
    return std::all_of(chars.begin(), chars.end(), is_white_space);
}

// Borrows the caller's vector and must not outlive it. The trailing 0 marks findings of this pass,
// where the reachability pass writes 1.
struct StructureFindings {
    std::vector<CheckFinding>& list;
    void add(std::string message, std::string_view key, std::optional<GridCell> cell = std::nullopt) {
        list.push_back({std::move(message), key, cell, 0});
    }
};

void check_border(const MapLayout& layout, StructureFindings& out) {
    // An empty layout has no border to test, so it yields no finding here.
    if (layout.width <= 0 || layout.height <= 0) return;
    for (std::int32_t r = 0; r < layout.height; ++r) {
        const bool full_row = r == 0 || r == layout.height - 1;
        for (std::int32_t c = 0; c < layout.width; ++c) {
            // The first and last rows are tested in full, the rows between only at their two ends.
            // A layout 5 wide and 4 high has 2 * 5 + 2 * 2 = 14 border cells, and each one that is
            // not a wall gets its own finding.
            if (!full_row && c != 0 && c != layout.width - 1) continue;
            if (layout.cells[static_cast<std::size_t>(c + r * layout.width)].kind != CellKind::Wall)
                out.add("borda aberta", "borda_aberta", GridCell{c, r});
        }
    }
}

void check_tricks(const Stage& stage, StructureFindings& out) {
    const std::vector<std::uint8_t>& truques = stage.truques;
    if (truques.size() >= 3) out.add(fmt::format("{} truques, o limite é 2", truques.size()), "truques_demais");
    for (std::size_t i = 0; i < truques.size(); ++i) {
        // Galeria is tested first, so listing it twice gives this finding twice and never the one
        // for repeats. For other tricks only the entries before `i` are searched, so the first
        // mention stays clear and each later copy is reported.
        if (truques[i] == static_cast<std::uint8_t>(Trick::Galeria))
            out.add("`galeria` não é um truque: deixe `truques` vazio", "truque_galeria");
        else if (std::find(truques.begin(), truques.begin() + static_cast<std::ptrdiff_t>(i), truques[i]) !=
                 truques.begin() + static_cast<std::ptrdiff_t>(i))
            out.add(fmt::format("truque {} repetido", trick_text(truques[i])), "truque_repetido");
    }
    // Only a list of exactly two different tricks is judged as a pair, as longer lists and repeats
    // have findings of their own. Galeria beside Paiol still comes here and is reported as no
    // valid pair as well.
    if (truques.size() == 2 && truques[0] != truques[1] && !depth_six_pair(truques[0], truques[1]))
        out.add(fmt::format("{} com {} não é uma combinação da Profundidade 6 (paiol ou cristal com britagem ou "
                            "escorada; ramal ou gaiolas com termal ou alagada)",
                            trick_text(truques[0]), trick_text(truques[1])),
                "par_de_truques");
}

void check_elements(const Stage& stage, StructureFindings& out) {
    const MapLayout& layout = stage.layout;
    std::array<std::uint32_t, kTrickCount> count{};
    std::array<GridCell, kTrickCount> first{};
    // Keeps the findings in the order a reader meets the elements, row by row from the top,
    // instead of in trick order.
    std::vector<std::uint8_t> order;  // tricks by their first element cell
    for (std::int32_t r = 0; r < layout.height; ++r)
        for (std::int32_t c = 0; c < layout.width; ++c) {
            const std::uint8_t t = element_trick(layout.cells[static_cast<std::size_t>(c + r * layout.width)].kind);
            if (t == kNoElementTrick) continue;
            // The post-increment is zero only at a trick's first element, which records the cell
            // to point at and enters the trick into `order` once.
            if (count[t]++ == 0) {
                first[t] = {c, r};
                order.push_back(t);
            }
        }
    const auto listed = [&](std::uint8_t t) {
        return std::find(stage.truques.begin(), stage.truques.end(), t) != stage.truques.end();
    };
    for (const std::uint8_t t : order)
        if (!listed(t))
            out.add(fmt::format("{} elemento(s) do truque {} numa fase sem `truques = [\"{}\"]`", count[t],
                                trick_text(t), trick_text(t)),
                    "elemento_sem_truque", first[t]);
    // The range test has to come before `count[t]`, because the byte is taken from the stage as it
    // stands and may be past the array. Galeria is skipped since no element could ever satisfy it.
    for (const std::uint8_t t : stage.truques)
        if (t != static_cast<std::uint8_t>(Trick::Galeria) && (t >= kTrickCount || count[t] == 0))
            out.add(fmt::format("o truque {} não tem nenhum elemento no layout", trick_text(t)), "truque_sem_elemento");
}

void check_rails(const Stage& stage, const KindCensus& census, StructureFindings& out) {
    const MapLayout& layout = stage.layout;
    const bool boss = stage.boss.has_value();
    if (census.has(CellKind::Rail) || census.has(CellKind::Station)) {
        // A boss arena may have rails that join three ways; elsewhere each rail cell needs exactly
        // two links.
        const int limit = boss ? 3 : 2;
        for (std::int32_t r = 0; r < layout.height; ++r)
            for (std::int32_t c = 0; c < layout.width; ++c) {
                const auto i = static_cast<std::size_t>(c + r * layout.width);
                const CellKind kind = layout.cells[i].kind;
                if (kind != CellKind::Rail && kind != CellKind::Station) continue;
                // `trick_cells` may be shorter than the layout or hold another trick's data at
                // this position. `first` is read as rail links only under the Rail tag, so
                // anything else is passed over.
                if (i >= layout.trick_cells.size() || layout.trick_cells[i].tag != TrickTag::Rail) continue;
                // Each set bit is one link. A mask of 0b0011 gives 2 and passes everywhere, 0b0111
                // gives 3 and passes only in a boss arena, and 0b0001 is a dead end that is
                // reported in both.
                const int n = std::popcount(layout.trick_cells[i].first);
                if (n <= 1 || n > limit)
                    out.add(fmt::format("trilho com {} ligações, precisa de 2", n), "trilho_ligacoes", GridCell{c, r});
            }
    }
    // Boss arenas are exempt, and a stage with stations but no plain rail does not come under this
    // test.
    if (!boss && census.has(CellKind::Rail) && !census.has(CellKind::Station))
        out.add("trilho sem nenhuma estação (`@`): o carrinho não sairia do lugar", "trilho_sem_estacao");
}

void check_switches(const Stage& stage, const stage_objective::Interruptores& goal, const KindCensus& census,
                    StructureFindings& out) {
    if (!census.has(CellKind::Switch))
        out.add("objetivo Interruptores sem nenhum interruptor (`S`)", "interruptores_sem_interruptor");
    if (goal.segundos > 300)
        out.add(fmt::format("`segundos` de {} s no interruptor, o limite é {} s", goal.segundos, 300),
                "interruptor_longo");
    // A position outside the layout is reported in the same way as one on another kind of cell,
    // and each bad entry gets its own finding.
    for (const auto& [column, row] : goal.voltam) {
        const std::optional<Cell> cell = cell_at(stage.layout, column, row);
        if (!cell || cell->kind != CellKind::Switch)
            out.add("`voltam` cita uma célula que não é interruptor", "voltam_invalido", GridCell{column, row});
    }
}

void check_waves(const Stage& stage, const stage_objective::Sobreviver& goal, StructureFindings& out) {
    const std::vector<StageWave>& ondas = goal.ondas;
    if (ondas.empty()) out.add("objetivo Sobreviver sem nenhuma onda", "sem_ondas");
    if (stage.tempo < 30) out.add("Sobreviver precisa de pelo menos 30 s (`tempo`)", "sobreviver_curto");
    // Times must strictly increase, so two waves at the same second also count as out of order.
    // The loop stops at the first such pair, giving one finding however many waves are misplaced.
    for (std::size_t i = 1; i < ondas.size(); ++i)
        if (ondas[i].em <= ondas[i - 1].em) {
            out.add("as ondas precisam estar em ordem crescente de `em`", "ondas_fora_de_ordem");
            break;
        }
    if (!ondas.empty()) {
        if (ondas.front().em <= 2)
            out.add("a primeira onda sai a menos de 3 s do começo, sem tempo de aviso", "primeira_onda_cedo");
        // This takes the last entry of the list, which is the latest wave only when the list is in
        // order. With `tempo` 60, a last wave at 50 passes, since 60 is not below 50 + 10, and one
        // at 51 is reported.
        const std::uint32_t last = ondas.back().em;
        if (stage.tempo < last + 10)
            out.add(fmt::format("a última onda sai em {} s, a menos de {} s do elevador", last, 10),
                    "ultima_onda_tarde");
    }
    for (std::size_t i = 0; i < ondas.size(); ++i) {
        // The limit applies to the wave as a whole: groups of 5, 4 and 4 make 13 and are reported
        // although each is small. A wave with no groups, or with zero counts only, adds up to 0
        // and is reported too.
        std::uint32_t total = 0;
        for (const auto& entry : ondas[i].inimigos) total += entry.second;
        if (total == 0 || total > 12)
            out.add(fmt::format("a onda {} tem {} inimigos, de 1 a {}", i + 1, total, 12), "onda_tamanho");
    }
    constexpr auto kClock = static_cast<std::uint8_t>(Item::Clock);
    // A clock can come from the random draws or from a fixed item, so both lists are searched.
    const bool clock =
        std::any_of(stage.draws.begin(), stage.draws.end(), [](const ItemDraw& d) { return d.item == kClock; }) ||
        std::any_of(stage.fixed_items.begin(), stage.fixed_items.end(),
                    [](const FixedItem& f) { return f.item == kClock; });
    if (clock) out.add("Relógio numa fase de Sobreviver atrasaria o elevador", "relogio_no_sobreviver");
}

void check_objective_before_foreign(const Stage& stage, const KindCensus& census, StructureFindings& out) {
    if (std::holds_alternative<stage_objective::Cacada>(stage.objective)) {
        // An actor counts only if it is present from one player on and is not reserved for the
        // hard mode. A stage whose enemies all need a second player is reported, unless the layout
        // has a nest.
        const bool solo_enemy = std::any_of(stage.actors.begin(), stage.actors.end(), [](const StageActor& a) {
            return a.a_partir_de <= 1 && !a.so_dificil;
        });
        if (!solo_enemy && !census.has(CellKind::Nest))
            out.add("objetivo Caçada sem nenhum inimigo para quem joga sozinho", "cacada_sem_inimigo");
    }
    if (std::holds_alternative<stage_objective::Chaves>(stage.objective) && !census.has(CellKind::Key))
        out.add("objetivo Chaves sem nenhuma chave (`K`)", "chaves_sem_chave");
    if (const auto* goal = std::get_if<stage_objective::Interruptores>(&stage.objective))
        check_switches(stage, *goal, census, out);
}

// Kept separate from check_objective_before_foreign so that the findings about elements of other
// objectives fall between the two groups. Merging them would reorder the report.
void check_objective_after_foreign(const Stage& stage, const KindCensus& census, StructureFindings& out) {
    const StageObjective& objective = stage.objective;
    if (std::holds_alternative<stage_objective::Resgate>(objective)) {
        if (!census.has(CellKind::Miner))
            out.add("objetivo Resgate sem nenhum mineiro preso (`R`)", "resgate_sem_mineiro");
        if (census.of(CellKind::Miner) > 6)
            out.add(fmt::format("{} mineiros presos, o limite é {}", census.of(CellKind::Miner), 6), "mineiros_demais");
    }
    if (const auto* goal = std::get_if<stage_objective::Sobreviver>(&objective)) check_waves(stage, *goal, out);
    if (std::holds_alternative<stage_objective::Demolicao>(objective) && !census.has(CellKind::Target))
        out.add("objetivo Demolição sem nenhum alvo (`T`)", "demolicao_sem_alvo");
    if (const auto* goal = std::get_if<stage_objective::Ouro>(&objective)) {
        if (census.of(CellKind::Cart) != 1)
            out.add(fmt::format("{} vagonetes (`C`), precisa de 1", census.of(CellKind::Cart)), "vagonetes");
        // A goal of 0 gives only this finding, because the nugget count can never be below 0. With
        // a goal of 5 and 3 nuggets, the next test reports the shortage.
        if (goal->meta == 0) out.add("objetivo Ouro com meta 0", "ouro_meta_zero");
        if (census.of(CellKind::Nugget) < goal->meta)
            out.add(fmt::format("{} pepitas (`G`) para uma meta de {}", census.of(CellKind::Nugget), goal->meta),
                    "pepitas_faltam");
    }
    if (const auto* goal = std::get_if<stage_objective::Fuga>(&objective)) {
        if (goal->passos_por_coluna <= 29)
            out.add(fmt::format("o gás anda uma coluna a cada {} passos, o mínimo é {}", goal->passos_por_coluna, 30),
                    "gas_rapido");
        if (goal->atraso <= 4)
            out.add(fmt::format("o gás começa em {} s, o mínimo é {} s", goal->atraso, 5), "gas_cedo");
    }
}

void check_placements(const Stage& stage, StructureFindings& out) {
    const MapLayout& layout = stage.layout;
    // Only a Random cell will do, not just any open one, and a position outside the layout fails
    // as well.
    const auto on_random = [&](std::int64_t column, std::int64_t row) {
        const std::optional<Cell> cell = cell_at(layout, column, row);
        return cell && cell->kind == CellKind::Random;
    };
    if (stage.amostra && !on_random((*stage.amostra)[0], (*stage.amostra)[1]))
        out.add("a Amostra precisa ficar numa célula `.`", "amostra_fora_do_chao",
                GridCell{(*stage.amostra)[0], (*stage.amostra)[1]});
    // Cells the reader took as unsigned are pointed at as the signed pair they
    // were written as.
    for (const FixedItem& f : stage.fixed_items)
        if (!on_random(f.column, f.row))
            out.add(fmt::format("item fixo {} precisa ficar numa célula `.`", item_name(static_cast<Item>(f.item))),
                    "item_fixo_fora_do_chao",
                    GridCell{static_cast<std::int32_t>(f.column), static_cast<std::int32_t>(f.row)});
    for (const StageActor& a : stage.actors) {
        // An actor outside the layout shares the finding for one inside something solid, since
        // neither has a cell to stand in.
        const std::optional<Cell> cell = cell_at(layout, a.column, a.row);
        if (!cell || solid_for_actor(cell->kind))
            out.add("inimigo em cima de algo sólido", "inimigo_em_solido",
                    GridCell{static_cast<std::int32_t>(a.column), static_cast<std::int32_t>(a.row)});
    }
}

}  // namespace

// `count` must be the number of cells of `kind` in `layout`, as it goes into the message
// unchecked. The layout is scanned again here because the census keeps no position for these
// kinds.
void report_foreign_element(const MapLayout& layout, std::vector<CheckFinding>& findings, CellKind kind,
                            std::uint32_t count, std::string_view what, bool objective_uses_it) {
    if (count == 0 || objective_uses_it) return;
    std::optional<GridCell> first;
    // Stops at the first match in row-major order; on a layout 13 wide, index 41 becomes column 41
    // % 13 = 2, row 41 / 13 = 3.
    for (std::int32_t i = 0; i < layout.width * layout.height && !first; ++i)
        if (layout.cells[static_cast<std::size_t>(i)].kind == kind) first = GridCell{i % layout.width, i / layout.width};
    findings.push_back(
        {fmt::format("{} {} numa fase que não é desse objetivo", count, what), "elemento_de_outro_objetivo", first, 0});
}

void check_level_structure(const Stage& stage, std::vector<CheckFinding>& findings) {
    StructureFindings out{findings};
    const MapLayout& layout = stage.layout;
    const bool boss = stage.boss.has_value();
    const KindCensus census = take_census(layout);

    check_border(layout, out);
    const std::array<std::pair<const std::string*, std::string_view>, 3> names = {
        {{&stage.nome.pt, "pt"}, {&stage.nome.en, "en"}, {&stage.nome.es, "es"}}};
    for (const auto& [name, language] : names)
        if (blank_name(*name)) out.add(fmt::format("falta o nome em {}", language), "falta_nome");
    if (!boss) {
        // A survival stage may set its target up to 30 s beyond `tempo`. With `tempo` 60, an
        // `alvo` of 85 passes there and is reported under any other objective; below 10 it is
        // reported under all of them.
        const std::uint32_t extra = std::holds_alternative<stage_objective::Sobreviver>(stage.objective) ? 30 : 0;
        if (stage.alvo < 10 || stage.alvo > stage.tempo + extra)
            out.add(fmt::format("`alvo` de {} s não cabe no `tempo` de {} s (medalha impossível ou sem sentido)",
                                stage.alvo, stage.tempo),
                    "alvo_impossivel");
    }
    // The rule turns around with a boss: an ordinary stage needs exactly one main exit, while an
    // arena may have neither a main nor an alternative one.
    const std::uint32_t exits = census.of(CellKind::Exit);
    const std::uint32_t alt_exits = census.of(CellKind::AltExit);
    if (!boss && exits != 1) out.add(fmt::format("{} saídas principais (`X`), precisa de 1", exits), "saidas_principais");
    if (boss && exits + alt_exits > 0) out.add("arena de chefe não tem saída", "chefe_com_saida");
    if (alt_exits > 1) out.add(fmt::format("{} saídas alternativas (`Y`), o limite é 1", alt_exits), "saidas_alternativas");
    check_tricks(stage, out);
    check_elements(stage, out);
    // Each pair is either absent or complete, so counts of 0 and 2 pass while 1, 3 and more are
    // reported at the pair's first cage.
    for (int pair = 0; pair < 2; ++pair)
        if (census.cages[pair] > 0 && census.cages[pair] != 2)
            out.add(fmt::format("gaiola do par {} aparece {} vezes, precisa de 2", pair, census.cages[pair]),
                    "gaiola_sem_par", census.first_cage[pair]);
    check_rails(stage, census, out);
    check_objective_before_foreign(stage, census, out);

    const StageObjective& objective = stage.objective;
    report_foreign_element(layout, findings, CellKind::Miner, census.of(CellKind::Miner), "mineiro(s) preso(s) (`R`)",
                           std::holds_alternative<stage_objective::Resgate>(objective));
    report_foreign_element(layout, findings, CellKind::Target, census.of(CellKind::Target),
                           "alvo(s) de demolição (`T`)", std::holds_alternative<stage_objective::Demolicao>(objective));
    // Nuggets and the cart both belong to the gold objective, so one flag answers for the two
    // calls.
    const bool gold = std::holds_alternative<stage_objective::Ouro>(objective);
    report_foreign_element(layout, findings, CellKind::Nugget, census.of(CellKind::Nugget), "pepita(s) (`G`)", gold);
    report_foreign_element(layout, findings, CellKind::Cart, census.of(CellKind::Cart), "vagonete(s) (`C`)", gold);

    check_objective_after_foreign(stage, census, out);
    check_placements(stage, out);
}

}  // namespace kestrova::core
