#pragma once
// The move library "golpes.toml": every attack, wait and summon a boss plays,
// by name. A move is one of 42 kinds, each a small record of its keys in
// their declared order (the order of the positional form); the variant index
// is the kind. Only a summon owns text (the enemy id), so a copy of a move
// never shares storage with the library it came from.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "core/campaign/read/toml_value.hpp"

namespace kestrova::core {

namespace move {

struct Investida {
    std::uint16_t aviso = 0;
    std::int32_t velocidade = 0;
    friend bool operator==(const Investida&, const Investida&) = default;
};
struct Atordoada {
    std::uint16_t duracao = 0;
    friend bool operator==(const Atordoada&, const Atordoada&) = default;
};
struct Chuva {
    std::uint8_t sombras = 0;
    std::uint16_t aviso = 0;
    friend bool operator==(const Chuva&, const Chuva&) = default;
};
struct Invocar {
    std::string inimigo;
    std::uint8_t limite = 0;
    std::uint16_t aviso = 0;
    friend bool operator==(const Invocar&, const Invocar&) = default;
};
struct Pausa {
    std::uint16_t duracao = 0;
    friend bool operator==(const Pausa&, const Pausa&) = default;
};
struct Plantar {
    std::uint16_t intervalo = 0;
    std::uint8_t fogo = 0;
    std::uint16_t vesko = 0;
    std::uint16_t riso = 0;
    std::uint16_t tonto = 0;
    std::int32_t velocidade = 0;
    std::uint8_t perto = 0;
    std::uint8_t longe = 0;
    friend bool operator==(const Plantar&, const Plantar&) = default;
};
struct Sumir {
    std::uint16_t duracao = 0;
    std::uint16_t aviso = 0;
    std::uint8_t dinamites = 0;
    std::uint8_t fogo = 0;
    std::uint16_t vesko = 0;
    std::uint16_t visivel = 0;
    friend bool operator==(const Sumir&, const Sumir&) = default;
};
struct Barris {
    std::uint16_t cada = 0;
    friend bool operator==(const Barris&, const Barris&) = default;
};
struct Andar {
    std::uint16_t duracao = 0;
    std::int32_t velocidade = 0;
    friend bool operator==(const Andar&, const Andar&) = default;
};
struct Garra {
    std::uint16_t aviso = 0;
    std::uint8_t largura = 0;
    std::uint8_t alcance = 0;
    std::uint16_t recuperacao = 0;
    friend bool operator==(const Garra&, const Garra&) = default;
};
struct Cristais {
    std::uint8_t celulas = 0;
    std::uint16_t aviso = 0;
    friend bool operator==(const Cristais&, const Cristais&) = default;
};
struct Giro {
    std::uint16_t aviso = 0;
    std::uint16_t duracao = 0;
    std::uint16_t janela = 0;
    friend bool operator==(const Giro&, const Giro&) = default;
};
struct Abrir {
    std::uint16_t aviso = 0;
    std::uint16_t duracao = 0;
    std::uint16_t inverte_em = 0;
    std::uint16_t morde_em = 0;
    friend bool operator==(const Abrir&, const Abrir&) = default;
};
struct Mordida {
    std::uint8_t celulas = 0;
    std::uint16_t aviso = 0;
    bool esteiras = false;
    friend bool operator==(const Mordida&, const Mordida&) = default;
};
struct Bote {
    std::uint16_t aviso = 0;
    std::uint16_t subida = 0;
    std::uint16_t esmagado = 0;
    std::uint8_t alcance = 0;
    std::int32_t velocidade = 0;
    friend bool operator==(const Bote&, const Bote&) = default;
};
struct Comer {
    std::uint16_t aviso = 0;
    std::uint16_t duracao = 0;
    std::int32_t velocidade = 0;
    friend bool operator==(const Comer&, const Comer&) = default;
};
struct Estacao {
    std::uint16_t duracao = 0;
    friend bool operator==(const Estacao&, const Estacao&) = default;
};
struct Partida {
    std::uint16_t aviso = 0;
    std::int32_t velocidade = 0;
    bool troca = false;
    friend bool operator==(const Partida&, const Partida&) = default;
};
struct Vapor {
    std::uint16_t aviso = 0;
    std::uint16_t duracao = 0;
    friend bool operator==(const Vapor&, const Vapor&) = default;
};
struct Caldeira {
    std::uint16_t duracao = 0;
    friend bool operator==(const Caldeira&, const Caldeira&) = default;
};
struct Olho {
    std::uint16_t aviso = 0;
    std::uint16_t duracao = 0;
    std::uint16_t agarra_em = 0;
    friend bool operator==(const Olho&, const Olho&) = default;
};
struct Agarrao {
    std::uint16_t aviso = 0;
    std::uint16_t descanso = 0;
    std::uint16_t recuo = 0;
    std::uint8_t maos = 0;
    friend bool operator==(const Agarrao&, const Agarrao&) = default;
};
struct Troca {
    std::uint16_t aviso = 0;
    friend bool operator==(const Troca&, const Troca&) = default;
};
struct Varredura {
    std::uint16_t aviso = 0;
    std::int32_t velocidade = 0;
    friend bool operator==(const Varredura&, const Varredura&) = default;
};
struct Salto {
    std::uint16_t aviso = 0;
    std::uint16_t voo = 0;
    std::uint16_t pouso = 0;
    friend bool operator==(const Salto&, const Salto&) = default;
};
struct Sopro {
    std::uint16_t aviso = 0;
    std::uint16_t sopro = 0;
    std::uint8_t alcance = 0;
    friend bool operator==(const Sopro&, const Sopro&) = default;
};
struct Bolas {
    std::uint8_t celulas = 0;
    std::uint16_t aviso = 0;
    friend bool operator==(const Bolas&, const Bolas&) = default;
};
struct Esfria {
    std::uint16_t duracao = 0;
    std::uint16_t erupcao = 0;
    std::uint16_t periodo = 0;
    friend bool operator==(const Esfria&, const Esfria&) = default;
};
struct Pulo {
    std::uint16_t aviso = 0;
    std::uint16_t voo = 0;
    std::uint16_t encalhe = 0;
    std::uint8_t seguidos = 1;
    std::int32_t velocidade = 0;
    std::uint16_t surdez = 0;
    friend bool operator==(const Pulo&, const Pulo&) = default;
};
struct Onda {
    std::uint16_t aviso = 0;
    std::uint8_t largura = 0;
    std::uint16_t silencio = 0;
    friend bool operator==(const Onda&, const Onda&) = default;
};
struct AguaSobe {
    std::uint16_t aviso = 0;
    friend bool operator==(const AguaSobe&, const AguaSobe&) = default;
};
struct Batida {
    std::uint16_t aviso = 0;
    std::uint8_t aneis = 0;
    std::uint8_t espaco = 0;
    std::uint16_t passo = 0;
    std::uint8_t brechas = 0;
    std::uint8_t ondas = 1;
    friend bool operator==(const Batida&, const Batida&) = default;
};
struct Ventriculo {
    std::uint16_t aviso = 0;
    std::uint16_t duracao = 0;
    friend bool operator==(const Ventriculo&, const Ventriculo&) = default;
};
struct TrocaModulo {
    std::uint16_t aviso = 0;
    friend bool operator==(const TrocaModulo&, const TrocaModulo&) = default;
};
struct Transforma {
    std::uint16_t duracao = 0;
    friend bool operator==(const Transforma&, const Transforma&) = default;
};
struct Nucleo {
    std::uint16_t aviso = 0;
    std::uint16_t duracao = 0;
    std::uint16_t golpe_em = 0;
    friend bool operator==(const Nucleo&, const Nucleo&) = default;
};
struct BarrisCaem {
    std::uint8_t celulas = 0;
    std::uint16_t aviso = 0;
    friend bool operator==(const BarrisCaem&, const BarrisCaem&) = default;
};
struct Carrinhos {
    std::uint8_t voltas = 0;
    friend bool operator==(const Carrinhos&, const Carrinhos&) = default;
};
struct Jatos {
    std::uint8_t faixas = 0;
    std::uint16_t aviso = 0;
    friend bool operator==(const Jatos&, const Jatos&) = default;
};
struct Tentaculos {
    std::uint8_t celulas = 0;
    std::uint16_t aviso = 0;
    friend bool operator==(const Tentaculos&, const Tentaculos&) = default;
};
struct Tiros {
    std::uint8_t linhas = 0;
    std::uint16_t aviso = 0;
    friend bool operator==(const Tiros&, const Tiros&) = default;
};
struct Braco {
    std::uint16_t aviso = 0;
    std::int32_t velocidade = 0;
    friend bool operator==(const Braco&, const Braco&) = default;
};
}  // namespace move

using MoveDef =
    std::variant<move::Investida, move::Atordoada, move::Chuva, move::Invocar, move::Pausa, move::Plantar,
                 move::Sumir, move::Barris, move::Andar, move::Garra, move::Cristais, move::Giro, move::Abrir,
                 move::Mordida, move::Bote, move::Comer, move::Estacao, move::Partida, move::Vapor,
                 move::Caldeira, move::Olho, move::Agarrao, move::Troca, move::Varredura, move::Salto,
                 move::Sopro, move::Bolas, move::Esfria, move::Pulo, move::Onda, move::AguaSobe, move::Batida,
                 move::Ventriculo, move::TrocaModulo, move::Transforma, move::Nucleo, move::BarrisCaem,
                 move::Carrinhos, move::Jatos, move::Tentaculos, move::Tiros, move::Braco>;

enum class MoveKind : std::uint8_t {
    Investida,
    Atordoada,
    Chuva,
    Invocar,
    Pausa,
    Plantar,
    Sumir,
    Barris,
    Andar,
    Garra,
    Cristais,
    Giro,
    Abrir,
    Mordida,
    Bote,
    Comer,
    Estacao,
    Partida,
    Vapor,
    Caldeira,
    Olho,
    Agarrao,
    Troca,
    Varredura,
    Salto,
    Sopro,
    Bolas,
    Esfria,
    Pulo,
    Onda,
    AguaSobe,
    Batida,
    Ventriculo,
    TrocaModulo,
    Transforma,
    Nucleo,
    BarrisCaem,
    Carrinhos,
    Jatos,
    Tentaculos,
    Tiros,
    Braco,
};
inline constexpr std::size_t kMoveKindCount = 42;

// The `tipo` text of each kind, in kind order.
extern const std::array<std::string_view, kMoveKindCount> kMoveKindNames;

inline MoveKind move_kind(const MoveDef& move) { return static_cast<MoveKind>(move.index()); }

// Ordered by the bytes of the names.
using MoveLibrary = std::map<std::string, MoveDef, std::less<>>;

// The kind whose `tipo` is exactly this text.
Result<MoveKind, ContentError> move_kind_from_str(std::string_view text);
// The kind named by a `tipo` value: a text that move_kind_from_str takes.
Result<MoveKind, ContentError> read_move_tag(const TomlValue& value);

// One reader per kind. Each takes the whole move value (a table, whose `tipo`
// it leaves aside, or an array, whose first element is the `tipo`) and reads
// the kind's keys.

Result<MoveDef, ContentError> read_move_investida(const TomlValue& value);
Result<MoveDef, ContentError> read_move_atordoada(const TomlValue& value);
Result<MoveDef, ContentError> read_move_chuva(const TomlValue& value);
Result<MoveDef, ContentError> read_move_invocar(const TomlValue& value);
Result<MoveDef, ContentError> read_move_pausa(const TomlValue& value);
Result<MoveDef, ContentError> read_move_plantar(const TomlValue& value);
Result<MoveDef, ContentError> read_move_sumir(const TomlValue& value);
Result<MoveDef, ContentError> read_move_barris(const TomlValue& value);
Result<MoveDef, ContentError> read_move_andar(const TomlValue& value);
Result<MoveDef, ContentError> read_move_garra(const TomlValue& value);
Result<MoveDef, ContentError> read_move_cristais(const TomlValue& value);
Result<MoveDef, ContentError> read_move_giro(const TomlValue& value);
Result<MoveDef, ContentError> read_move_abrir(const TomlValue& value);
Result<MoveDef, ContentError> read_move_mordida(const TomlValue& value);
Result<MoveDef, ContentError> read_move_bote(const TomlValue& value);
Result<MoveDef, ContentError> read_move_comer(const TomlValue& value);
Result<MoveDef, ContentError> read_move_estacao(const TomlValue& value);
Result<MoveDef, ContentError> read_move_partida(const TomlValue& value);
Result<MoveDef, ContentError> read_move_vapor(const TomlValue& value);
Result<MoveDef, ContentError> read_move_caldeira(const TomlValue& value);
Result<MoveDef, ContentError> read_move_olho(const TomlValue& value);
Result<MoveDef, ContentError> read_move_agarrao(const TomlValue& value);
Result<MoveDef, ContentError> read_move_troca(const TomlValue& value);
Result<MoveDef, ContentError> read_move_varredura(const TomlValue& value);
Result<MoveDef, ContentError> read_move_salto(const TomlValue& value);
Result<MoveDef, ContentError> read_move_sopro(const TomlValue& value);
Result<MoveDef, ContentError> read_move_bolas(const TomlValue& value);
Result<MoveDef, ContentError> read_move_esfria(const TomlValue& value);
Result<MoveDef, ContentError> read_move_pulo(const TomlValue& value);
Result<MoveDef, ContentError> read_move_onda(const TomlValue& value);
Result<MoveDef, ContentError> read_move_agua_sobe(const TomlValue& value);
Result<MoveDef, ContentError> read_move_batida(const TomlValue& value);
Result<MoveDef, ContentError> read_move_ventriculo(const TomlValue& value);
Result<MoveDef, ContentError> read_move_troca_modulo(const TomlValue& value);
Result<MoveDef, ContentError> read_move_transforma(const TomlValue& value);
Result<MoveDef, ContentError> read_move_nucleo(const TomlValue& value);
Result<MoveDef, ContentError> read_move_barris_caem(const TomlValue& value);
Result<MoveDef, ContentError> read_move_carrinhos(const TomlValue& value);
Result<MoveDef, ContentError> read_move_jatos(const TomlValue& value);
Result<MoveDef, ContentError> read_move_tentaculos(const TomlValue& value);
Result<MoveDef, ContentError> read_move_tiros(const TomlValue& value);
Result<MoveDef, ContentError> read_move_braco(const TomlValue& value);

// One move from its value (a table with `tipo`, or the positional form).
Result<MoveDef, ContentError> read_move_def(const TomlValue& value);
// The whole document.
Result<MoveLibrary, ContentError> read_move_library(std::string_view text);

// An independent copy: a summon's enemy id is copied, not shared.
MoveDef clone_move_def(const MoveDef& move);

}  // namespace kestrova::core
