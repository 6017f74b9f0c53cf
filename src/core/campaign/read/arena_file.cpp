/*
 * Reads boss arena documents through tables of field descriptors: each record has a table that
 * ties a key to the member it fills and the reader of its value, and read_record works from that
 * table. The stage and module readers are defined before the arena table because its `etapa` and
 * `modulo` rows name them. The lookups from plain text to an enum go through the same readers as
 * the document.
 */
#include "core/campaign/read/arena_file.hpp"

#include "core/campaign/read/record.hpp"

namespace kestrova::core {

// The position in this list is the enum value, since read_brain_kind casts the index it finds:
// "estopim" is at 1 and yields BossKind 1. A name moved or inserted here changes the kind of those
// after it.
const std::array<std::string_view, kBossKindCount> kBossBrainNames{
    "perfuratriz", "estopim",    "drusa", "mandibula",     "cupim-rei",   "maria-fumaca",
    "mao-do-poco", "salamandra", "bagre", "falso-coracao", "mae-kelmita",
};
// Same rule as above: index 0 becomes WeakPoint::Traseira and index 1 WeakPoint::Corpo.
const std::array<std::string_view, 2> kWeakPointNames{"traseira", "corpo"};

namespace {

Read<BossKind> read_brain_kind(const TomlValue& v) {
    auto i = read_choice(v, kBossBrainNames);
    if (!i) return failed(i);
    return static_cast<BossKind>(*i);
}
Read<WeakPoint> read_weak_point(const TomlValue& v) {
    auto i = read_choice(v, kWeakPointNames);
    if (!i) return failed(i);
    return static_cast<WeakPoint>(*i);
}

constexpr std::array kStageFields{
    required<&StageDef::vida_ate, read_int<std::uint8_t>>("vida_ate"),
    required<&StageDef::ciclo, read_string_list>("ciclo"),
    field<&StageDef::golpes_modulo, read_int<std::uint8_t>>("golpes_modulo"),
};
constexpr auto kStageKeys = field_keys(kStageFields);
Read<StageDef> stage_from(const TomlValue& v) {
    return read_record(v, kStageFields, {"struct StageDef", kStageKeys, {}});
}

constexpr std::array kModuleFields{
    required<&ModuleFile::truque, read_string>("truque"),
    field<&ModuleFile::variante, read_int<std::uint8_t>>("variante"),
    required<&ModuleFile::ciclo, read_string_list>("ciclo"),
    required<&ModuleFile::nucleo, read_string>("nucleo"),
};
constexpr auto kModuleKeys = field_keys(kModuleFields);
Read<ModuleFile> module_from(const TomlValue& v) {
    return read_record(v, kModuleFields, {"struct ModuleFile", kModuleKeys, {}});
}

using A = ArenaFile;
constexpr std::array kArenaFields{
    required<&A::id, read_string>("id"),
    required<&A::nome, read_names>("nome"),
    required<&A::vida, read_int<std::uint8_t>>("vida"),
    required<&A::corpo, read_i32_pair>("corpo"),
    field<&A::ponto_fraco, read_weak_point>("ponto_fraco"),
    required<&A::inicio, read_i32_pair>("inicio"),
    field<&A::piso, read_floor_file>("piso"),
    field<&A::musica, read_string>("musica"),
    required<&A::semente, read_int<std::uint64_t>>("semente"),
    field<&A::caixotes, read_int<std::uint32_t>>("caixotes"),
    field<&A::truques, read_string_list>("truques"),
    field<&A::cerebro, read_brain_kind>("cerebro"),
    field<&A::postos, read_i32_pair_list>("postos"),
    field<&A::tema, read_string>("tema"),
    required<&A::layout, read_string>("layout"),
    field<&A::variantes, read_string_list>("variantes"),
    required<&A::etapa, read_list<StageDef, stage_from>>("etapa"),
    field<&A::modulo, read_list<ModuleFile, module_from>>("modulo"),
};
// One row for each of the 18 members of ArenaFile. The check counts rows, not members, so a new
// member needs its row added by hand and the number raised with it.
static_assert(kArenaFields.size() == 18);
constexpr auto kArenaKeys = field_keys(kArenaFields);

// Wraps bare text as a string value so that the two from_str functions reuse the document's
// readers and accept exactly the same names.
TomlValue string_value(std::string_view text) {
    TomlValue v;
    v.kind = TomlKind::String;
    v.text = std::string(text);
    return v;
}

}  // namespace

Result<ArenaFile, ContentError> read_arena_file(std::string_view text) {
    return read_document(text, [](const TomlValue& root) {
        return read_record(root, kArenaFields, {"struct ArenaFile", kArenaKeys, {}});
    });
}

Result<std::vector<StageDef>, ContentError> read_stage_def(const TomlValue& value) {
    return read_list<StageDef, stage_from>(value);
}

Result<ModuleFile, ContentError> read_module_file(const TomlValue& value) {
    return module_from(value);
}

Result<BossKind, ContentError> boss_brain_from_str(std::string_view name) {
    return read_brain_kind(string_value(name));
}

Result<WeakPoint, ContentError> weak_point_from_str(std::string_view name) {
    return read_weak_point(string_value(name));
}

}  // namespace kestrova::core
