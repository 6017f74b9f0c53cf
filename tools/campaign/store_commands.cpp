/*
 * Prints what the loaded campaign contains: info_command covers its source, root documents and
 * stages, stage_command a single stage with its grid. Both read the process's campaign data
 * without changing it. A root that failed to load appears as its error text while the other lines
 * still print. Only stage_command can return 1, when the stage asked for cannot be had.
 */
#include "store_commands.hpp"

#include <fmt/core.h>

#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage_cells.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/modes.hpp"

namespace kc = kestrova::core;

namespace kestrova::tools::campaign {

namespace {

// A Loaded value holds either an error text or the content. The caller supplies the count because
// the graph's entries sit in a member, unlike the other roots'; on error it goes unused.
template <typename T>
std::string root_state(const kc::Loaded<T>& loaded, std::size_t count, std::string_view what) {
    if (const auto* failed = std::get_if<std::string>(&loaded)) return "erro: " + *failed;
    return fmt::format("ok ({} {})", count, what);
}

char tile_glyph(const kc::Tile& t) {
    switch (t.kind) {
        case kc::TileKind::Wall:
            return '#';
        case kc::TileKind::Floor:
            return '_';
        case kc::TileKind::Crate:
            // The empty case comes first because count is read as an item only for crates that
            // hold one. Samples and keys have their own letters; other items share 'i'.
            if (t.data == kc::kCrateEmpty) return 'b';
            if (t.count == static_cast<std::uint16_t>(kc::Item::Sample)) return 'A';
            if (t.count == static_cast<std::uint16_t>(kc::Item::Key)) return 'K';
            return 'i';
        case kc::TileKind::Gold:
            return 'G';
        case kc::TileKind::Cart:
            return 'C';
        case kc::TileKind::Barrel:
            return 'o';
        case kc::TileKind::Crystal:
            // A data of 0 gives the forward slash, anything else the backslash.
            return t.data ? '\\' : '/';
        case kc::TileKind::Lever:
            return 'L';
        case kc::TileKind::Prop:
            return 'E';
        case kc::TileKind::Switch:
            return 'S';
        case kc::TileKind::Door:
            return 'D';
        default:
            return '?';
    }
}

std::string list(const std::vector<std::uint8_t>& values) {
    std::string out = "[";
    // fmt writes a uint8_t as a number, not a character: {1, 12} gives "[1, 12]" and an empty
    // vector gives "[]".
    for (std::size_t i = 0; i < values.size(); ++i) out += fmt::format("{}{}", i ? ", " : "", values[i]);
    return out + "]";
}

}  // namespace

void print_nodes_without_stage(const kc::CampaignData& data) {
    const auto graph = kc::campaign_graph(data);
    // A graph that failed to load prints nothing here; info_command has already shown its error by
    // this point.
    if (!graph) return;
    for (const kc::Node* node : kc::nodes_without_stage(data, **graph))
        fmt::print("nó {}: falta {} {}\n", node->id, node->fase ? "a fase" : "o chefe", kc::node_stage_id(*node));
}

int info_command(bool stages) {
    const kc::CampaignData& data = kc::campaign_data();
    fmt::print("fonte: {}\n", data.source);
    fmt::print("impressão digital: 0x{:016x}\n", data.fingerprint);
    const kc::DocumentCounts& read = data.read;
    fmt::print("documentos: campanha {}, golpes {}, inimigos {}, chefes {}, fases {}\n", read.campaign, read.moves,
               read.enemies, read.bosses, read.levels);
    fmt::print("fases: {}\n", data.stages.size());
    // get_if gives null for a root that failed; its count then becomes 0, which root_state does
    // not print.
    const auto* enemies = std::get_if<std::vector<kc::EnemyDef>>(&data.enemies);
    const auto* moves = std::get_if<kc::MoveLibrary>(&data.moves);
    const auto* graph = std::get_if<kc::CampaignFile>(&data.graph);
    fmt::print("inimigos.toml: {}\n", root_state(data.enemies, enemies ? enemies->size() : 0, "tipos"));
    fmt::print("golpes.toml: {}\n", root_state(data.moves, moves ? moves->size() : 0, "golpes"));
    fmt::print("campanha.toml: {}\n", root_state(data.graph, graph ? graph->no.size() : 0, "nós"));
    print_nodes_without_stage(data);
    if (!stages) return 0;
    for (const kc::StageEntry& e : data.stages) {
        // Each entry is built here. One that fails prints its error without stopping the loop or
        // changing the returned 0.
        const auto built = kc::entry_stage(data, e);
        fmt::print("{} ({}): {}\n", e.id, e.name, built ? "ok" : "erro: " + built.error());
    }
    return 0;
}

int stage_command(const std::string& id, std::uint8_t humans) {
    const kc::CampaignData& data = kc::campaign_data();
    const auto built = kc::stage_by_id(data, id);
    if (!built) {
        fmt::print(stderr, "{}\n", built.error());
        return 1;
    }
    const kc::Stage& s = **built;
    // May hold an error instead of a list. Each use tests it and the index, so an enemy that
    // cannot be named prints as "?".
    const auto enemies = kc::enemy_defs(data);
    fmt::print("id: {}\nnome: {}\n", s.id, s.nome.pt);
    const std::size_t kind = s.objective.index();
    // Indexed by the position of the objective's active alternative, so the names must follow that
    // variant's order: index 3 prints "chefe". A new alternative needs its name at the matching
    // place.
    constexpr std::string_view kKinds[] = {"cacada",     "chaves",    "interruptores", "chefe", "resgate",
                                           "sobreviver", "demolicao", "ouro",          "fuga"};
    fmt::print("objetivo: {}\n", kKinds[kind]);
    fmt::print("base: {}\ntruques: {}\ntema: {}\nmusica: {}\n", s.base, list(s.truques), s.tema, s.musica);
    fmt::print("tempo: {}\nalvo: {}\nsemente: {}\ncaixotes: {}\nsaida por porta: {}\n", s.tempo, s.alvo,
               s.semente, s.caixotes, s.door_exit);
    if (s.amostra) fmt::print("amostra: ({}, {})\n", (*s.amostra)[0], (*s.amostra)[1]);
    for (const kc::StageActor& a : s.actors)
        fmt::print("ator: {} em ({}, {}) a_partir_de {}{}\n",
                   enemies && a.enemy < enemies->size() ? (*enemies)[a.enemy].id : std::string("?"), a.column,
                   a.row, a.a_partir_de, a.so_dificil ? " só no difícil" : "");
    for (const kc::FixedItem& f : s.fixed_items)
        fmt::print("item fixo: {} em ({}, {})\n", kc::item_key(static_cast<kc::Item>(f.item)), f.column,
                   f.row);
    for (const kc::ItemDraw& d : s.draws)
        fmt::print("sorteio: {} peso {}\n", kc::item_key(static_cast<kc::Item>(d.item)), d.weight);
    if (s.piso)
        fmt::print("piso: bombas {} fogo {} velocidade {}\n", s.piso->bombas, s.piso->fogo,
                   s.piso->velocidade);
    if (s.boss) {
        const kc::BossSpec& b = *s.boss;
        fmt::print("chefe: vida {} corpo {}×{} início ({}, {}) etapas {} módulos {} golpes {} variantes {}\n",
                   b.vida, b.corpo[0], b.corpo[1], b.inicio[0], b.inicio[1], b.etapa.size(), b.modules.size(),
                   b.moves.size(), s.variants.size());
        for (const auto& [move, enemy] : b.summons)
            fmt::print("invoca: {} -> {}\n", move,
                       enemies && enemy < enemies->size() ? (*enemies)[enemy].id : std::string("?"));
    }
    fmt::print("grade ({} jogadores):\n", humans);
    const std::vector<kc::Tile> tiles = kc::roll_stage_cells(s, humans);
    const auto width = static_cast<std::size_t>(s.layout.width);
    // The tiles form one flat list, row after row. With a width of 15, the second row starts at i
    // = 15 and its column 2 is tiles[17]. Each pass reads a full row, so the size must be a
    // multiple of a nonzero width.
    for (std::size_t i = 0; i < tiles.size(); i += width) {
        std::string row;
        for (std::size_t c = 0; c < width; ++c) row += tile_glyph(tiles[i + c]);
        fmt::print("{}\n", row);
    }
    return 0;
}

}  // namespace kestrova::tools::campaign
