/*
 * Picks the tags on offer for a kind of map and words them in the chosen language. The two
 * functions share no order: one returns positions in protocol::kLevelTags, the other searches the
 * label table by key.
 */
#include "client/editor/map_tags.hpp"

#include <array>

#include "protocol/pass.hpp"

namespace kestrova::client::editor {

namespace {

struct TagLabel {
    std::string_view key, pt, en, es;
};
// Matched by key, so the order is free, but a tag of the protocol list needs an entry with the
// same key here or it reads "?".
constexpr std::array<TagLabel, 14> kTagLabels{{
    {"labirinto", "Labirinto", "Maze", "Laberinto"},
    {"campo_aberto", "Campo aberto", "Open field", "Campo abierto"},
    {"apertado", "Apertado", "Tight", "Apretado"},
    {"caotico", "Caótico", "Chaotic", "Caótico"},
    {"estrategico", "Estratégico", "Strategic", "Estratégico"},
    {"rapido", "Rápido", "Fast", "Rápido"},
    {"bonito", "Bonito", "Pretty", "Bonito"},
    {"criativo", "Criativo", "Creative", "Creativo"},
    {"equilibrado", "Equilibrado", "Balanced", "Equilibrado"},
    {"desequilibrado", "Desequilibrado", "Unbalanced", "Desequilibrado"},
    {"quebra_cabeca", "Quebra-cabeça", "Puzzle", "Rompecabezas"},
    {"contra_o_relogio", "Contra o relógio", "Against the clock", "Contrarreloj"},
    {"sobrevivencia", "Sobrevivência", "Survival", "Supervivencia"},
    {"bom_em_grupo", "Bom em grupo", "Good in a group", "Bueno en grupo"},
}};

}  // namespace

std::vector<std::uint8_t> map_tag_index(std::string_view kind) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < protocol::kLevelTags.size(); ++i)
        if (protocol::level_tag_fits(protocol::kLevelTags[i], kind)) out.push_back(static_cast<std::uint8_t>(i));
    return out;
}

std::string_view map_tag_label(Lang lang, std::string_view key) {
    // A language other than Pt and En falls through to the Spanish text.
    for (const TagLabel& t : kTagLabels)
        if (t.key == key) return lang == Lang::Pt ? t.pt : lang == Lang::En ? t.en : t.es;
    return "?";
}

}  // namespace kestrova::client::editor
