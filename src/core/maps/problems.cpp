/*
 * Maps problem kinds to fixed text keys and back through one table indexed by the enum value.
 * Unknown keys survive the round trip: problem_from_key stores them in other_key under Other, and
 * problem_key returns them from there.
 */
#include "core/maps/problems.hpp"

namespace kestrova::core {

namespace {

// The order must match ProblemKind entry for entry. The empty string at index 28 is the place of
// Other.
constexpr std::string_view kKeys[kProblemKindCount] = {
    "arquivo_invalido", "versao_desconhecida", "tipo_desconhecido", "tamanho_invalido", "caractere_desconhecido",
    "caractere_proibido", "corpo_grande", "tema_desconhecido", "caixotes_invalido", "borda_aberta",
    "inalcancavel", "pouco_chao", "gaiola_sem_par", "trilho_ligacoes", "esteira_entradas",
    "trilho_sem_estacao", "alavanca_sem_esteira", "truques_demais", "par_de_truques", "copia",
    "largada_faltando", "largada_repetida", "largada_sem_saida", "largadas_perto", "garimpo_sem_centro",
    "garimpo_sem_veio", "sem_fita_de_vitoria", "fita_invalida", "", "poucos_pocos",
    "area_do_poco", "zonas_do_gas", "teste_travou", "teste_demorado",
};

}  // namespace

std::string_view problem_kind_key(ProblemKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < std::size(kKeys) ? kKeys[i] : std::string_view{};
}

// For Other the view points into the problem itself, so it must not outlive it.
std::string_view problem_key(const MapProblem& problem) {
    return problem.kind == ProblemKind::Other ? std::string_view(problem.other_key) : problem_kind_key(problem.kind);
}

MapProblem problem_from_key(std::string_view key) {
    MapProblem p;
    // Skipping empty entries sends an empty key to Other through the fallback below, not through a
    // table match.
    for (std::size_t i = 0; i < std::size(kKeys); ++i)
        if (!kKeys[i].empty() && kKeys[i] == key) {
            p.kind = static_cast<ProblemKind>(i);
            return p;
        }
    p.kind = ProblemKind::Other;
    p.other_key = std::string(key);
    return p;
}

}  // namespace kestrova::core
