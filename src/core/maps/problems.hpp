#pragma once
// What is wrong with a player-made map or level. The key is what the client
// translates, stores and sends; the message is Portuguese for the editor and
// the logs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/game/grid.hpp"

namespace kestrova::core {

enum class ProblemKind : std::uint8_t {
    ArquivoInvalido,
    VersaoDesconhecida,
    TipoDesconhecido,
    TamanhoInvalido,
    CaractereDesconhecido,
    CaractereProibido,
    CorpoGrande,
    TemaDesconhecido,
    CaixotesInvalido,
    BordaAberta,
    Inalcancavel,
    PoucoChao,
    GaiolaSemPar,
    TrilhoLigacoes,
    EsteiraEntradas,
    TrilhoSemEstacao,
    AlavancaSemEsteira,
    TruquesDemais,
    ParDeTruques,
    Copia,
    LargadaFaltando,
    LargadaRepetida,
    LargadaSemSaida,
    LargadasPerto,
    GarimpoSemCentro,
    GarimpoSemVeio,
    SemFitaDeVitoria,
    FitaInvalida,
    Other,  // carries its own key
    PoucosPocos,
    AreaDoPoco,
    ZonasDoGas,
    TesteTravou,
    TesteDemorado,
};

inline constexpr int kProblemKindCount = 34;

struct MapProblem {
    ProblemKind kind = ProblemKind::ArquivoInvalido;
    std::string message;
    std::optional<GridCell> cell;
    bool warning = false;
    std::string other_key;  // the key of an Other problem

    friend bool operator==(const MapProblem&, const MapProblem&) = default;
};

// The fixed key of a kind; empty for Other.
std::string_view problem_kind_key(ProblemKind kind);
// The key of a problem (an Other problem's own key).
std::string_view problem_key(const MapProblem& problem);
// A key read back: its fixed kind, or Other carrying the key.
MapProblem problem_from_key(std::string_view key);

}  // namespace kestrova::core
