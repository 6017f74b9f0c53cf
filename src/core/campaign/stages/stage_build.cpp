/*
 * Turns the text of one campaign document into a Stage, through build_level_stage for levels and
 * build_arena_stage for boss arenas. Each reads the text into a file record, parses its layout,
 * resolves the names in it against the enemy list, the tricks, the items and, for arenas, the move
 * library, and only then moves the remaining fields over. The layout comes first because later
 * checks measure positions against it. The first problem found ends the build and comes back as a
 * message in place of the stage. No state is kept between calls, and the enemy list and library
 * passed in are only read.
 */
#include "core/campaign/stages/stage_build.hpp"

#include <fmt/core.h>

#include "core/campaign/read/arena_file.hpp"
#include "core/campaign/read/level_file.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/modes.hpp"

namespace kestrova::core {

namespace {

using Fail = Err<std::string>;

// Takes signed 64-bit values so that a negative coordinate from a document is refused as such, not
// wrapped into a large unsigned one. Coordinates count from 0: a layout 15 wide accepts columns 0
// to 14.
bool inside(const MapLayout& layout, std::int64_t column, std::int64_t row) {
    return column >= 0 && row >= 0 && column < layout.width && row < layout.height;
}

// The ground classes a variant may swap cells within; kinds outside the open
// and crate-like classes each form a class of their own.
int ground_class(CellKind kind) {
    // The two shared classes are negative to stay clear of the default branch, which returns the
    // kind's own number. A Wall therefore matches only a Wall, while a Belt may become Water and a
    // Crate may become a Key. A kind added without a case here becomes fixed ground.
    switch (kind) {
        case CellKind::Random:
        case CellKind::Free:
        case CellKind::Spawn:
        case CellKind::Belt:
        case CellKind::Rail:
        case CellKind::Station:
        case CellKind::Water:
        case CellKind::Vent:
        case CellKind::Cage:
        case CellKind::Exit:
        case CellKind::Miner:
        case CellKind::Nest:
            return -1;
        case CellKind::Crate:
        case CellKind::AltExit:
        case CellKind::Key:
        case CellKind::Target:
            return -2;
        default:
            return static_cast<int>(kind);
    }
}

// Crystal is the one kind whose payload must match too. For the others only the class counts, so
// two Belts with different payloads are the same ground. A variant that puts a Crystal on another
// kind fails the class comparison.
bool same_ground(Cell base, Cell variant) {
    if (base.kind == CellKind::Crystal)
        return variant.kind == CellKind::Crystal && variant.payload == base.payload;
    return ground_class(base.kind) == ground_class(variant.kind);
}

// cell_text indexes this table by the numeric value of the kind, so the entries must stay in the
// order of the CellKind enumerators.
constexpr std::string_view kCellKindNames[kCellKindCount] = {
    "Wall", "Random", "Free",    "Crate",  "Spawn", "Barrel", "Crystal", "Belt",    "Lever",
    "Prop", "Rail",   "Station", "Water",  "Vent",  "Cage",   "Exit",    "AltExit", "Switch",
    "Door", "Key",    "Miner",   "Target", "Nest",  "Nugget", "Cart",
};

// The actors grid's rows: line ends dropped, a carriage return before a line
// feed dropped, rows of white space only left out.
std::vector<std::u32string> actor_rows(std::string_view text) {
    // For example, "..G", a carriage return and line feed, an empty line and then ".S." give two
    // rows, "..G" and ".S.". Spaces inside a row that is not blank are kept and count as columns.
    std::vector<std::u32string> rows;
    std::size_t start = 0;
    // The bound includes the end of the text: after a closing line feed, start equals the size,
    // substr is still valid there, and the empty last line is dropped as blank before the loop
    // ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!last && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::u32string chars = line_chars(line);
        bool blank = true;
        for (char32_t c : chars)
            if (!is_white_space(c)) blank = false;
        if (!blank) rows.push_back(std::move(chars));
        if (last) break;
        start = end + 1;
    }
    return rows;
}

// Requires level.atores to be set, since it is read without a test; build_level_stage checks that
// first. The grid must match the layout exactly in rows and columns, and actors come out row by
// row, left to right. Row numbers in the messages count from 0 over the rows that are not blank.
Result<std::vector<StageActor>, std::string> place_actors(const LevelFile& level, const MapLayout& layout,
                                                          std::span<const EnemyDef> enemies) {
    std::vector<StageActor> actors;
    const std::vector<std::u32string> rows = actor_rows(*level.atores);
    if (rows.size() != static_cast<std::size_t>(layout.height))
        return Fail{fmt::format("atores: {} fileiras, esperava {}", rows.size(), layout.height)};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::u32string& row = rows[r];
        if (row.size() != static_cast<std::size_t>(layout.width))
            return Fail{
                fmt::format("atores: fileira {} tem {} colunas, esperava {}", r, row.size(), layout.width)};
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (row[c] == U'.') continue;
            // The legend is keyed by UTF-8 strings, so the character is encoded again for the
            // lookup. Rows are compared by characters, not bytes, which lets a letter outside
            // ASCII take up a single column.
            const std::string letter = utf8_of(std::u32string_view(&row[c], 1));
            const auto entry = level.legenda.find(letter);
            if (entry == level.legenda.end())
                return Fail{fmt::format("atores: letra {} em ({}, {}) não está na legenda", letter, c, r)};
            const auto enemy = enemy_position(enemies, entry->second.tipo);
            if (!enemy) return Fail{"inimigo desconhecido: " + entry->second.tipo};
            StageActor actor;
            actor.column = static_cast<std::uint32_t>(c);
            actor.row = static_cast<std::uint32_t>(r);
            actor.enemy = *enemy;
            // A minimum party of 0 is stored as 1, which keeps the field in its range of party
            // sizes from 1 up.
            actor.a_partir_de = entry->second.a_partir_de == 0 ? 1 : entry->second.a_partir_de;
            actor.so_dificil = entry->second.so_dificil;
            actors.push_back(actor);
        }
    }
    return actors;
}

// Copies a named move into the stage; the name must be in the library.
Result<const MoveDef*, std::string> copy_move(const MoveLibrary& library, const std::string& name,
                                              BossSpec& boss) {
    const auto found = library.find(name);
    if (found == library.end()) return Fail{"golpe desconhecido: " + name};
    // A move named several times, in one cycle or across stages and modules, ends up as one entry
    // under its name.
    boss.moves.insert_or_assign(name, clone_move_def(found->second));
    // Points at the library's own entry, not at the copy in the boss, so it is valid only as long
    // as the library is; build_arena_stage uses it at once to look for a summoning move.
    return &found->second;
}

}  // namespace

std::uint64_t fnv1a64(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Bytes are taken as unsigned: a signed char above 127 would be sign-extended and change the
    // upper bits of the hash, giving a different digest on platforms where char is signed. The
    // multiplication wraps modulo 2^64, as the hash expects.
    for (unsigned char byte : text) {
        h ^= byte;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string cell_text(Cell cell) {
    const std::string_view name = kCellKindNames[static_cast<std::size_t>(cell.kind)];
    // Only these kinds show their payload: a Belt with payload 2 reads "Belt(2)", while a Crate
    // reads just "Crate".
    switch (cell.kind) {
        case CellKind::Spawn:
        case CellKind::Crystal:
        case CellKind::Belt:
        case CellKind::Vent:
        case CellKind::Cage:
            return fmt::format("{}({})", name, cell.payload);
        default:
            return std::string(name);
    }
}

std::uint8_t theme_from_str(std::string_view name) {
    const std::uint8_t theme = theme_from_name(name);
    // Any theme number from 9 up becomes kNoStageTheme, so callers have a single value to test for
    // an unknown name.
    return theme < 9 ? theme : kNoStageTheme;
}

std::optional<std::uint8_t> enemy_position(std::span<const EnemyDef> enemies, std::string_view id) {
    // The position is stored in a byte, so the search stops after index 255; an enemy at index 256
    // would otherwise wrap round to 0 and name the first one. With duplicate ids the first entry
    // wins.
    for (std::size_t i = 0; i < enemies.size() && i < 256; ++i)
        if (enemies[i].id == id) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

// Keeps the order of the names and any repeats. One unknown name refuses the whole list, so no
// partial result reaches a stage.
Result<std::vector<std::uint8_t>, std::string> tricks_from_names(std::span<const std::string> names) {
    std::vector<std::uint8_t> tricks;
    tricks.reserve(names.size());
    for (const std::string& name : names) {
        const std::uint8_t t = trick_order(name);
        if (t == kNoTrick) return Fail{"truque desconhecido: " + name};
        tricks.push_back(t);
    }
    return tricks;
}

// Each pair gives one draw in the same order, its number becoming the weight; a key listed twice
// stays as two draws.
Result<std::vector<ItemDraw>, std::string> item_draw_from_pairs(
    std::span<const std::pair<std::string, std::uint8_t>> pairs) {
    std::vector<ItemDraw> draws;
    draws.reserve(pairs.size());
    for (const auto& [key, count] : pairs) {
        const std::uint8_t item = item_from_key(key);
        if (item == 255) return Fail{"item desconhecido: " + key};
        draws.push_back({item, count});
    }
    return draws;
}

Result<FixedItem, std::string> next_fixed_item(const FixedItemFile& file) {
    const std::uint8_t item = item_from_key(file.item);
    if (item == 255) return Fail{"item desconhecido: " + file.item};
    // The casts do not check the range, and a negative coordinate would turn into a huge one.
    // build_level_stage tests the original values against the layout before it returns the stage,
    // and another caller has to do the same.
    return FixedItem{item, static_cast<std::uint32_t>(file.em[0]), static_cast<std::uint32_t>(file.em[1])};
}

// Enemy ids become positions in the list passed in, so the wave has meaning only together with
// that same list.
Result<StageWave, std::string> next_stage_wave(const WaveFile& file, std::span<const EnemyDef> enemies) {
    StageWave wave;
    wave.em = file.em;
    for (const auto& [id, count] : file.inimigos) {
        const auto enemy = enemy_position(enemies, id);
        if (!enemy) return Fail{"inimigo desconhecido na onda: " + id};
        wave.inimigos.emplace_back(*enemy, count);
    }
    return wave;
}

// `tipo` alone decides which other fields are read: "ouro" takes only `meta`, "fuga" takes `lado`,
// `atraso` and `passos_por_coluna`, and values given for another kind of objective are ignored.
Result<StageObjective, std::string> objective_from_file(const ObjectiveFile& file,
                                                        std::span<const EnemyDef> enemies) {
    const std::string& tipo = file.tipo;
    if (tipo == "cacada") return StageObjective{stage_objective::Cacada{}};
    if (tipo == "chaves") return StageObjective{stage_objective::Chaves{}};
    if (tipo == "interruptores")
        return StageObjective{stage_objective::Interruptores{file.voltam, file.segundos}};
    if (tipo == "resgate") return StageObjective{stage_objective::Resgate{}};
    if (tipo == "sobreviver") {
        stage_objective::Sobreviver survive;
        for (const WaveFile& w : file.ondas) {
            auto wave = next_stage_wave(w, enemies);
            if (!wave) return Fail{std::move(wave).error()};
            survive.ondas.push_back(std::move(wave).value());
        }
        return StageObjective{std::move(survive)};
    }
    if (tipo == "demolicao") return StageObjective{stage_objective::Demolicao{}};
    if (tipo == "ouro") return StageObjective{stage_objective::Ouro{file.meta}};
    if (tipo == "fuga") {
        // A missing `lado` compares unequal to both words, so it is refused here as well. After
        // this test, whatever is not "esquerda" must be "direita".
        if (file.lado != "esquerda" && file.lado != "direita")
            return Fail{
                fmt::format("fuga: `lado` precisa ser \"esquerda\" ou \"direita\", veio {}",
                            file.lado ? fmt::format("Some(\"{}\")", *file.lado) : std::string("None"))};
        return StageObjective{stage_objective::Fuga{file.lado == "esquerda" ? Side::Esquerda : Side::Direita,
                                                    file.atraso, file.passos_por_coluna}};
    }
    return Fail{"objetivo desconhecido: " + tipo};
}

std::optional<std::string> same_ground_as(const MapLayout& base, const MapLayout& variant) {
    // Sizes are compared first because the loop below pairs cells by index, which means the same
    // place only when the widths agree.
    if (variant.width != base.width || variant.height != base.height)
        return fmt::format("{}×{}, o desenho tem {}×{}", variant.width, variant.height, base.width,
                           base.height);
    // The cell test alone would not catch a moved start: Spawn and Free share a ground class, so
    // swapping them would pass.
    if (variant.spawns != base.spawns) return std::string("as largadas mudaram de lugar");
    for (std::size_t i = 0; i < base.cells.size() && i < variant.cells.size(); ++i)
        if (!same_ground(base.cells[i], variant.cells[i])) {
            // Cells lie row by row, so with a width of 15 index 32 is column 32 % 15 = 2, row 32 /
            // 15 = 2.
            const auto width = static_cast<std::size_t>(base.width);
            return fmt::format("({}, {}): só o terreno pode mudar, e aqui {} virou {}", i % width, i / width,
                               cell_text(base.cells[i]), cell_text(variant.cells[i]));
        }
    return std::nullopt;
}

// The messages do not say which variant failed; build_arena_stage puts the number in front.
Result<MapLayout, std::string> check_variant_layout(const MapLayout& base, std::string_view text) {
    auto variant = parse_layout(text);
    if (!variant) return Fail{std::move(variant).error().message};
    if (auto fault = same_ground_as(base, *variant)) return Fail{std::move(*fault)};
    return std::move(variant).value();
}

// The enemy list must be the one the match later uses, since actors and waves keep positions in
// it, not ids.
Result<Stage, std::string> build_level_stage(std::string_view text, std::span<const EnemyDef> enemies) {
    auto read = read_level_file(text);
    if (!read) return Fail{read.error().text()};
    LevelFile& level = *read;
    Stage stage;

    auto layout = parse_layout(level.layout);
    if (!layout) return Fail{"layout: " + layout.error().message};
    stage.layout = std::move(layout).value();

    auto objective = objective_from_file(level.objetivo, enemies);
    if (!objective) return Fail{std::move(objective).error()};
    stage.objective = std::move(objective).value();

    // A level without a base keeps kNoTrick. An unknown name yields that same value, so it has to
    // be refused here or a misspelling would pass for no base at all; the theme below follows the
    // same rule.
    if (level.base) {
        stage.base = trick_order(*level.base);
        if (stage.base == kNoTrick) return Fail{"mapa-base desconhecido: " + *level.base};
    }
    auto tricks = tricks_from_names(level.truques);
    if (!tricks) return Fail{std::move(tricks).error()};
    stage.truques = std::move(tricks).value();
    if (level.tema) {
        stage.tema = theme_from_str(*level.tema);
        if (stage.tema == kNoStageTheme) return Fail{"tema desconhecido: " + *level.tema};
    }
    if (level.atores) {
        auto actors = place_actors(level, stage.layout, enemies);
        if (!actors) return Fail{std::move(actors).error()};
        stage.actors = std::move(actors).value();
    }
    for (const FixedItemFile& f : level.itens_fixos) {
        auto item = next_fixed_item(f);
        if (!item) return Fail{std::move(item).error()};
        stage.fixed_items.push_back(*item);
    }
    auto draws = item_draw_from_pairs(level.sorteio);
    if (!draws) return Fail{std::move(draws).error()};
    stage.draws = std::move(draws).value();
    if (level.saida_alternativa && *level.saida_alternativa != "porta" &&
        *level.saida_alternativa != "caixote")
        return Fail{"saida_alternativa desconhecida: " + *level.saida_alternativa};
    // False both for "caixote" and for a level that leaves the field out.
    stage.door_exit = level.saida_alternativa == "porta";

    // The crate roll writes these cells into the grid, so they must lie in it.
    if (level.amostra && !inside(stage.layout, (*level.amostra)[0], (*level.amostra)[1]))
        return Fail{
            fmt::format("amostra fora do layout: ({}, {})", (*level.amostra)[0], (*level.amostra)[1])};
    for (const FixedItemFile& f : level.itens_fixos)
        if (!inside(stage.layout, f.em[0], f.em[1]))
            return Fail{fmt::format("item fixo {} fora do layout: ({}, {})", f.item, f.em[0], f.em[1])};

    // The digest covers the raw text, so even a changed comment or space in the document gives
    // another value. The moves below empty the record that was read, which is why they come after
    // the last check that needs it.
    stage.digest = fnv1a64(text);
    stage.id = std::move(level.id);
    stage.nome = std::move(level.nome);
    stage.musica = std::move(level.musica);
    stage.semente = level.semente;
    stage.caixotes = level.caixotes;
    stage.tempo = level.tempo;
    stage.alvo = level.alvo;
    stage.amostra = level.amostra;
    stage.piso = level.piso;
    return stage;
}

Result<Stage, std::string> build_arena_stage(std::string_view text, std::span<const EnemyDef> enemies,
                                             const MoveLibrary& library) {
    auto read = read_arena_file(text);
    if (!read) return Fail{read.error().text()};
    ArenaFile& arena = *read;
    Stage stage;

    auto layout = parse_layout(arena.layout);
    if (!layout) return Fail{"layout: " + layout.error().message};
    stage.layout = std::move(layout).value();

    // Variants are checked against the base layout, not against one another. Messages count from
    // 1, the numbering modules use, where 0 means the base layout.
    for (std::size_t k = 0; k < arena.variantes.size(); ++k) {
        auto variant = check_variant_layout(stage.layout, arena.variantes[k]);
        if (!variant) return Fail{fmt::format("variante {}: {}", k + 1, variant.error())};
        stage.variants.push_back(std::move(variant).value());
    }
    if (arena.etapa.empty()) return Fail{std::string("chefe sem etapas")};

    BossSpec boss;
    // Must run before arena.etapa is moved into the boss further down. Every move named in a cycle
    // is copied, and one that summons also has its enemy resolved now, so an unknown enemy fails
    // the build and not the fight.
    for (const StageDef& etapa : arena.etapa)
        for (const std::string& name : etapa.ciclo) {
            auto move = copy_move(library, name, boss);
            if (!move) return Fail{std::move(move).error()};
            if (const auto* summon = std::get_if<move::Invocar>(*move)) {
                const auto enemy = enemy_position(enemies, summon->inimigo);
                if (!enemy) return Fail{"inimigo desconhecido: " + summon->inimigo};
                boss.summons.insert_or_assign(name, *enemy);
            }
        }
    for (const ModuleFile& m : arena.modulo) {
        StageModule module;
        module.truque = trick_order(m.truque);
        if (module.truque == kNoTrick) return Fail{"truque desconhecido: " + m.truque};
        // Equality is allowed because 0 is the base layout: with two variants, 0, 1 and 2 are
        // valid and 3 is refused.
        if (m.variante > stage.variants.size())
            return Fail{fmt::format("módulo {}: a variante {} não existe", m.truque, m.variante)};
        module.variante = m.variante;
        for (const std::string& name : m.ciclo)
            if (auto move = copy_move(library, name, boss); !move) return Fail{std::move(move).error()};
        // The core move is copied apart from the cycle, because it need not appear there.
        if (auto move = copy_move(library, m.nucleo, boss); !move) return Fail{std::move(move).error()};
        module.ciclo = m.ciclo;
        module.nucleo = m.nucleo;
        boss.modules.push_back(std::move(module));
    }
    auto tricks = tricks_from_names(arena.truques);
    if (!tricks) return Fail{std::move(tricks).error()};
    stage.truques = std::move(tricks).value();
    if (arena.tema) {
        stage.tema = theme_from_str(*arena.tema);
        if (stage.tema == kNoStageTheme) return Fail{"tema desconhecido: " + *arena.tema};
    }
    // The fight places the body from these; a body that is not in the arena
    // would put the boss where nothing can reach it.
    if (arena.corpo[0] <= 0 || arena.corpo[1] <= 0 || !inside(stage.layout, arena.inicio[0], arena.inicio[1]))
        return Fail{std::string("corpo do chefe fora do layout")};

    stage.digest = fnv1a64(text);
    boss.etapa = std::move(arena.etapa);
    boss.postos = std::move(arena.postos);
    boss.vida = arena.vida;
    boss.corpo = arena.corpo;
    boss.ponto_fraco = arena.ponto_fraco;
    boss.inicio = arena.inicio;
    boss.cerebro = arena.cerebro;
    stage.boss = std::move(boss);
    // An arena document does not choose its objective; it is set here for each one. Actors, fixed
    // items, draws, the sample cell, times, door exit and base keep their defaults, as this
    // function never sets them.
    stage.objective = stage_objective::Chefe{};
    stage.id = std::move(arena.id);
    stage.nome = std::move(arena.nome);
    stage.musica = std::move(arena.musica);
    stage.semente = arena.semente;
    stage.caixotes = arena.caixotes;
    stage.piso = arena.piso;
    return stage;
}

}  // namespace kestrova::core
