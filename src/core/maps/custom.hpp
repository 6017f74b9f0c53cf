#pragma once
// Player-made maps in memory and their canonical text. The canonical text is
// the map's identity (its id is a digest of exactly these bytes), so the
// writer below is fixed to the byte and is written line by line, not through
// a TOML writer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/result.hpp"

namespace kestrova::core {

enum class MapKind : std::uint8_t { Arena, Desafio, Br };

inline constexpr std::uint8_t kNoTheme = 255;
inline constexpr std::uint8_t kUnknownTheme = 254;

struct MapFixedItem {
    std::string item;  // item key
    std::int32_t column = 0;
    std::int32_t row = 0;
    friend bool operator==(const MapFixedItem&, const MapFixedItem&) = default;
};

struct PlacedActor {
    std::string tipo;  // enemy id
    std::int32_t column = 0;
    std::int32_t row = 0;
    bool so_dificil = false;
    std::uint8_t a_partir_de = 1;  // the smallest party size the actor plays in
    friend bool operator==(const PlacedActor&, const PlacedActor&) = default;
};

struct Wave {
    std::uint16_t em = 0;
    std::vector<std::pair<std::string, std::uint8_t>> inimigos;  // enemy id, count
    friend bool operator==(const Wave&, const Wave&) = default;
};

enum class Side : std::uint8_t { Esquerda, Direita };

namespace objective {
struct Cacada {
    friend bool operator==(const Cacada&, const Cacada&) = default;
};
struct Chaves {
    friend bool operator==(const Chaves&, const Chaves&) = default;
};
struct Interruptores {
    std::vector<std::pair<std::int32_t, std::int32_t>> voltam;  // switch cells that spring back
    std::uint16_t segundos = 0;
    friend bool operator==(const Interruptores&, const Interruptores&) = default;
};
struct Resgate {
    friend bool operator==(const Resgate&, const Resgate&) = default;
};
struct Sobreviver {
    std::vector<Wave> ondas;
    friend bool operator==(const Sobreviver&, const Sobreviver&) = default;
};
struct Demolicao {
    friend bool operator==(const Demolicao&, const Demolicao&) = default;
};
struct Ouro {
    std::uint8_t meta = 0;
    friend bool operator==(const Ouro&, const Ouro&) = default;
};
struct Fuga {
    Side lado = Side::Esquerda;
    std::uint16_t atraso = 0;
    std::uint16_t passos_por_coluna = 0;
    friend bool operator==(const Fuga&, const Fuga&) = default;
};
}  // namespace objective

// The variant index is the objective kind.
using Objective = std::variant<objective::Cacada, objective::Chaves, objective::Interruptores, objective::Resgate,
                               objective::Sobreviver, objective::Demolicao, objective::Ouro, objective::Fuga>;

// The `tipo` text of an objective kind (0..7).
std::string_view objective_name(std::size_t kind);

// The power-ups every player of a level starts with.
struct FloorKit {
    bool chute = false;
    bool luva = false;
    bool detonador = false;
    bool broca = false;
    bool polvora = false;
    bool picareta = false;
    bool capacete = false;
    bool canario = false;
    bool botas = false;
    std::uint8_t bombas = 1;
    std::uint8_t fogo = 2;
    std::uint8_t velocidade = 0;
    friend bool operator==(const FloorKit&, const FloorKit&) = default;
};

// The level part of a challenge map.
struct CustomLevel {
    std::vector<std::pair<std::string, std::uint8_t>> sorteio;  // item key, count
    std::vector<MapFixedItem> itens_fixos;
    std::string musica;  // empty: no track
    std::vector<PlacedActor> atores;
    Objective objetivo;
    std::uint64_t semente = 0;
    FloorKit piso;
    std::uint16_t tempo = 0;  // seconds
    std::uint16_t alvo = 0;   // seconds
    friend bool operator==(const CustomLevel&, const CustomLevel&) = default;
};

struct CustomMap {
    std::u32string glyphs;  // row-major, width * height, as read: no glyph check
    std::optional<CustomLevel> level;
    std::uint32_t versao = 1;
    std::uint32_t caixotes = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    MapKind kind = MapKind::Arena;
    std::uint8_t theme = kNoTheme;
    friend bool operator==(const CustomMap&, const CustomMap&) = default;
};

// The name of a map kind: "arena", "desafio", "br".
std::string_view map_kind_name(MapKind kind);
// The kind byte of a name: 0, 1, 2, or 255 for any other text.
std::uint8_t map_kind_from_name(std::string_view name);

// The name of a theme byte: 255 "galeria", 0 "paiol" ... 8 "coracao".
std::string_view theme_name(std::uint8_t theme);

// The text as a TOML basic string.
std::string quote_toml_string(std::string_view text);

// Columns first .. end - 1 of one row; a position outside the grid gives "#".
std::u32string map_row_text(const CustomMap& map, std::int32_t row, std::int32_t first, std::int32_t end);

// Why a map could not be written so that it reads back as the same map.
enum class MapWriteErrorKind : std::uint8_t {
    GlyphNotWritable,   // a control character or a code point that is no character
    QuoteRunInLayout,   // ''' would end the layout block early
    BlankLayoutRow,     // a row of white space only is dropped when read
    TooManyActorKinds,  // more than 62 legend entries
    TextNotUtf8,        // a key or name of the map is not UTF-8
};

struct MapWriteError {
    MapWriteErrorKind kind = MapWriteErrorKind::GlyphNotWritable;
    std::string message;
    friend bool operator==(const MapWriteError&, const MapWriteError&) = default;
};

// The canonical text of the map. A map whose text would not read back as
// the same map is refused rather than written unreadable.
Result<std::string, MapWriteError> write_custom_map(const CustomMap& map);

// UTF-8 bytes of a list of characters; a value that is no character becomes U+FFFD.
std::string utf8_of(std::u32string_view chars);

}  // namespace kestrova::core
