/*
 * Reads one campaign level document into a LevelFile. read_document parses the text and passes its
 * root to read_record, which fills the members through the table below; nested parts go to the
 * readers of level_parts and objective_file, and the legend to a local one.
 */
#include "core/campaign/read/level_file.hpp"

#include "core/campaign/read/record.hpp"

namespace kestrova::core {

namespace {

// A legend is an ordered map of one-letter keys; a letter written twice is
// already refused by the TOML parse.
Read<std::map<std::string, ActorFile>> read_legend(const TomlValue& value) {
    // An array is refused here, unlike for the records inside, because a legend's letters exist
    // only as table keys.
    if (value.kind != TomlKind::Table) return invalid_type(value, "a map");
    std::map<std::string, ActorFile> out;
    for (const TomlEntry& entry : value.entries) {
        auto actor = read_actor_file(entry.value);
        // One bad entry fails the whole legend.
        if (!actor) return failed(actor);
        out.emplace(entry.key, std::move(*actor));
    }
    return out;
}

// A plain `field` row leaves the member's default when its key is absent: without `piso` the level
// starts from FloorFile's own values, bombas 1 and fogo 2, and without `legenda` the map stays
// empty. The std::optional members keep an absent key apart from an empty text.
constexpr std::array kLevelFields{
    required<&LevelFile::id, read_string>("id"),
    required<&LevelFile::nome, read_names>("nome"),
    field<&LevelFile::base, read_string>("base"),
    field<&LevelFile::truques, read_string_list>("truques"),
    field<&LevelFile::tema, read_string>("tema"),
    required<&LevelFile::objetivo, read_objective_file>("objetivo"),
    required<&LevelFile::tempo, read_int<std::uint16_t>>("tempo"),
    required<&LevelFile::alvo, read_int<std::uint16_t>>("alvo"),
    required<&LevelFile::semente, read_int<std::uint64_t>>("semente"),
    required<&LevelFile::caixotes, read_int<std::uint32_t>>("caixotes"),
    field<&LevelFile::piso, read_floor_file>("piso"),
    field<&LevelFile::itens_fixos, read_list<FixedItemFile, read_fixed_item_file>>("itens_fixos"),
    field<&LevelFile::sorteio, read_counted_list>("sorteio"),
    field<&LevelFile::amostra, read_i32_pair>("amostra"),
    field<&LevelFile::musica, read_string>("musica"),
    field<&LevelFile::saida_alternativa, read_string>("saida_alternativa"),
    required<&LevelFile::layout, read_string>("layout"),
    field<&LevelFile::atores, read_string>("atores"),
    field<&LevelFile::legenda, read_legend>("legenda"),
};
constexpr auto kLevelKeys = field_keys(kLevelFields);

}  // namespace

Result<LevelFile, ContentError> read_level_file(std::string_view text) {
    return read_document(text, [](const TomlValue& root) {
        return read_record(root, kLevelFields, {"struct LevelFile", kLevelKeys, {}});
    });
}

}  // namespace kestrova::core
