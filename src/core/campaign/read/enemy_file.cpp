/*
 * Turns the enemy document into a list of EnemyDef sorted by id. One constant table ties each TOML
 * key to a member and its reader; read_enemy_def hands that table to read_record for one kind.
 * read_enemy_defs does this for each top-level entry, then sets the id, sorts, and checks the
 * count last, since a kind's place in the sorted list is its index.
 */
#include "core/campaign/read/enemy_file.hpp"

#include <algorithm>

#include "core/campaign/read/record.hpp"

namespace kestrova::core {

// The order must match EnemyBrain, because a name's place here is cast straight to the enum:
// "copia" stands at 12 and so becomes EnemyBrain::Copia. Insert or move a name in both lists
// together.
const std::array<std::string_view, 15> kEnemyBrainNames{
    "vagueia",   "investe", "sobrevoa", "bombardeia", "torre", "patrulha", "cai_do_teto", "anda_no_trilho",
    "atravessa", "nada",    "salta",    "imita",      "copia", "caca",     "gera",
};

namespace {

Read<EnemyBrain> read_brain(const TomlValue& value) {
    auto i = read_choice(value, kEnemyBrainNames);
    if (!i) return failed(i);
    return static_cast<EnemyBrain>(*i);
}

using E = EnemyDef;
// Keep the rows in the struct's declaration order, since the positional form of a record is read
// by place. Only `nome`, `vida`, `velocidade` and `ameaca` must be present. `id` may be left out
// because the table key replaces it.
constexpr std::array kEnemyFields{
    field<&E::id, read_string>("id"),
    required<&E::nome, read_names>("nome"),
    field<&E::cerebro, read_brain>("cerebro"),
    required<&E::vida, read_int<std::uint8_t>>("vida"),
    required<&E::velocidade, read_int<std::int32_t>>("velocidade"),
    field<&E::velocidade_ferido, read_int<std::int32_t>>("velocidade_ferido"),
    field<&E::velocidade_ataque, read_int<std::int32_t>>("velocidade_ataque"),
    field<&E::aviso, read_int<std::uint16_t>>("aviso"),
    field<&E::alcance, read_int<std::int32_t>>("alcance"),
    field<&E::pausa, read_int<std::uint32_t>>("pausa"),
    field<&E::pausa_passos, read_int<std::uint16_t>>("pausa_passos"),
    required<&E::ameaca, read_int<std::uint16_t>>("ameaca"),
    field<&E::disparo, read_int<std::uint16_t>>("disparo"),
    field<&E::recarga, read_int<std::uint16_t>>("recarga"),
    field<&E::fogo, read_int<std::uint8_t>>("fogo"),
    field<&E::come, read_int<std::uint16_t>>("come"),
    field<&E::rastro, read_int<std::uint16_t>>("rastro"),
    field<&E::rastro_max, read_int<std::uint8_t>>("rastro_max"),
    field<&E::acende, read_bool>("acende"),
    field<&E::dinamite_segura, read_bool>("dinamite_segura"),
    field<&E::ao_morrer, read_string>("ao_morrer"),
    field<&E::ao_morrer_n, read_int<std::uint8_t>>("ao_morrer_n"),
    field<&E::persegue, read_int<std::uint16_t>>("persegue"),
    field<&E::carona, read_bool>("carona"),
    field<&E::ausencia, read_int<std::uint16_t>>("ausencia"),
    field<&E::reto, read_bool>("reto"),
    field<&E::quente, read_int<std::uint16_t>>("quente"),
    field<&E::escalda, read_int<std::uint16_t>>("escalda"),
    field<&E::salto, read_int<std::uint16_t>>("salto"),
    field<&E::atraso, read_int<std::uint16_t>>("atraso"),
    field<&E::velocidade_max, read_int<std::int32_t>>("velocidade_max"),
    field<&E::rampa, read_int<std::uint16_t>>("rampa"),
    field<&E::recalcula, read_int<std::uint16_t>>("recalcula"),
    field<&E::gera, read_string_list>("gera"),
    field<&E::max_gerados, read_int<std::uint8_t>>("max_gerados"),
};
// Counts the rows only, so a new EnemyDef member needs its own row here as well as a new number.
static_assert(kEnemyFields.size() == 35);
constexpr auto kEnemyKeys = field_keys(kEnemyFields);

}  // namespace

Result<EnemyDef, ContentError> read_enemy_def(const TomlValue& value) {
    return read_record(value, kEnemyFields, {"struct EnemyDef", kEnemyKeys, {}});
}

// Wraps the name in a string TomlValue so it goes through the same lookup as a `cerebro` key in
// the document.
Result<EnemyBrain, ContentError> enemy_brain_from_str(std::string_view name) {
    TomlValue value;
    value.kind = TomlKind::String;
    value.text = std::string(name);
    return read_brain(value);
}

Result<std::vector<EnemyDef>, ContentError> read_enemy_defs(std::string_view text) {
    auto defs = read_document(text, [](const TomlValue& root) -> Read<std::vector<EnemyDef>> {
        std::vector<EnemyDef> out;
        out.reserve(root.entries.size());
        for (const TomlEntry& entry : root.entries) {
            auto def = read_enemy_def(entry.value);
            // The first kind that fails ends the whole read; no partial list comes out.
            if (!def) return failed(def);
            // Must come before the sort, which compares these ids.
            def->id = entry.key;
            out.push_back(std::move(*def));
        }
        // Bytes decide, so "Z" sorts before "a". A new kind shifts the index of those sorted after
        // it. Keys are unique within a table, so no ties arise.
        std::sort(out.begin(), out.end(), [](const EnemyDef& a, const EnemyDef& b) { return a.id < b.id; });
        return out;
    });
    // Kind indices are one byte: a 257th kind would wrap onto the first.
    if (defs && defs->size() > kMaxEnemyKinds)
        return Err{ContentError{"mais de 256 tipos de inimigo", std::nullopt}};
    // Exactly 256 kinds pass, the last with index 255. A read error skips the count check and is
    // returned as it came.
    return defs;
}

}  // namespace kestrova::core
