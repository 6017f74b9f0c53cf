/*
 * Turns the service's refusals into a line for the player or into findings for the editor's
 * problem list. Both paths take their wording from one table of codes, and a code outside it is
 * shown as readable words. For the editor, a code is first matched to one of the checker's kinds;
 * an unmatched one becomes a general finding if it has a cell to point at. Codes unknown to the
 * checker are kept in one table shared by the whole process and guarded by a mutex.
 */
#include "client/community/level_texts.hpp"

#include <array>
#include <deque>
#include <mutex>

#include "client/service_texts.hpp"

namespace kestrova::client::community {
namespace {

// The code is a view, so it must point at text that outlives the table, as string literals do.
struct CodeText {
    std::string_view code;
    Names text;
};

// Built on the first call and kept. The size must match the rows: one too many does not compile,
// and one too few leaves a row with an empty code, which an empty code from the service would then
// match.
const std::array<CodeText, 20>& code_texts() {
    static const std::array<CodeText, 20> table{{
        {"copia",
         {"Já existe um mapa publicado igual a este.", "A published map just like this one already exists.",
          "Ya existe un mapa publicado igual a este."}},
        {"nao_e_seu", {"Este mapa não é seu.", "This map isn't yours.", "Este mapa no es tuyo."}},
        {"conta_nova",
         {"Sua conta é nova demais: espere 24 horas.", "Your account is too new: wait 24 hours.",
          "Tu cuenta es demasiado nueva: espera 24 horas."}},
        {"em_revisao",
         {"Este mapa está em revisão: não dá para despublicar agora.",
          "This map is under review: it can't be unpublished right now.",
          "Este mapa está en revisión: no se puede despublicar ahora."}},
        {"sem_partida", {"Jogue o mapa antes de votar.", "Play the map before voting.", "Juega el mapa antes de votar."}},
        {"corpo_grande", {"O mapa é grande demais.", "The map is too big.", "El mapa es demasiado grande."}},
        {"voto_proprio",
         {"Você não vota no seu próprio mapa.", "You can't vote on your own map.", "No votas en tu propio mapa."}},
        {"ja_denunciou",
         {"Você já denunciou este mapa.", "You already reported this map.", "Ya denunciaste este mapa."}},
        {"nome_invalido",
         {"O nome precisa ter de 3 a 32 letras.", "The name needs 3 to 32 letters.",
          "El nombre necesita de 3 a 32 letras."}},
        {"limite_do_dia",
         {"Você chegou ao limite de hoje. Tente amanhã.", "You reached today's limit. Try tomorrow.",
          "Llegaste al límite de hoy. Inténtalo mañana."}},
        {"fita_faltando", {"Falta a fita de vitória.", "The winning tape is missing.", "Falta la cinta de victoria."}},
        {kBaseMissingCode,
         {"O mapa em que este se baseia não existe.", "The map this one is based on doesn't exist.",
          "El mapa en el que se basa no existe."}},
        {"corpo_invalido", {"O mapa está com defeito.", "The map is malformed.", "El mapa está defectuoso."}},
        {"motivo_invalido", {"Motivo inválido.", "Invalid reason.", "Motivo inválido."}},
        {"limite_de_mapas",
         {"Você chegou ao limite de 100 mapas publicados.", "You reached the limit of 100 published maps.",
          "Llegaste al límite de 100 mapas publicados."}},
        {"etiqueta_invalida",
         {"Etiqueta que não vale para este tipo de mapa.", "A tag that doesn't fit this kind of map.",
          "Etiqueta que no vale para este tipo de mapa."}},
        {"descricao_invalida",
         {"A descrição passou de 140 letras.", "The description is over 140 letters.",
          "La descripción pasó de 140 letras."}},
        {"estrelas_invalidas", {"Estrelas de 1 a 5.", "Stars from 1 to 5.", "Estrellas de 1 a 5."}},
        {"resultado_invalido", {"Resultado inválido.", "Invalid result.", "Resultado inválido."}},
        {"dificuldade_invalida", {"Dificuldade inválida.", "Invalid difficulty.", "Dificultad inválida."}},
    }};
    return table;
}

const Names kNotFound{"Mapa não encontrado.", "Map not found.", "Mapa no encontrado."};
const Names kEmptyProblems{"O servidor recusou o mapa.", "The server rejected the map.", "El servidor rechazó el mapa."};

// The checker's kinds in the order the service's codes are compared: every
// fixed key but the last, then "teste_demorado".
std::optional<core::ProblemKind> kind_of_code(std::string_view code) {
    // Counts through the enum, so its values must run from 0 without gaps. Other is skipped
    // because it stands for codes with no kind of their own, and its key must not count as a
    // match.
    for (int k = 0; k < core::kProblemKindCount; ++k) {
        const auto kind = static_cast<core::ProblemKind>(k);
        if (kind == core::ProblemKind::Other) continue;
        if (core::problem_kind_key(kind) == code) return kind;
    }
    return std::nullopt;
}

}  // namespace

// Codes are compared exactly, letter case included. An unlisted "mapa_sem_saida" becomes "mapa sem
// saida" in every language, and an empty code gives an empty text.
std::string level_error_message(Lang lang, std::string_view code) {
    for (const CodeText& row : code_texts())
        if (row.code == code) return pick(row.text, lang);
    std::string out(code);
    for (char& c : out)
        if (c == '_') c = ' ';
    return out;
}

// The cases go from narrow to general: a missing map gets its own wording, a list of problems is
// summed up by its first entry, and other failures get the text common to all services.
std::string level_error_text(Lang lang, const api::ApiFailure& failure) {
    if (const auto* s = std::get_if<api::failure::Service>(&failure); s && s->error.error == api::ApiErrorCode::NotFound)
        return pick(kNotFound, lang);
    if (const auto* p = std::get_if<api::failure::Problems>(&failure)) {
        // Checked before front(), which is undefined on an empty list.
        if (p->problems.empty()) return pick(kEmptyProblems, lang);
        const protocol::LevelProblem& first = p->problems.front();
        std::string text = level_error_message(lang, first.codigo);
        // The service counts cells from 0 and the player reads them from 1: column 4, row 0 shows
        // as "(5, 1)". Widening comes before the addition, so a narrower number at its maximum
        // does not wrap to 0.
        if (first.em)
            text += " (" + std::to_string(std::uint64_t{first.em->column} + 1) + ", " +
                    std::to_string(std::uint64_t{first.em->row} + 1) + ")";
        return text;
    }
    return api_error_text(lang, failure);
}

std::string_view unknown_problem_code(std::string_view code) {
    static std::mutex mutex;
    // A deque keeps its elements where they are as it grows, so the views
    // handed out stay valid.
    static std::deque<std::string> kept;
    // Held over both the search and the insertion, so two threads cannot each add the same code.
    std::lock_guard lock(mutex);
    // Searched before the limit is checked, so codes already kept are still found when the table
    // is full.
    for (const std::string& k : kept)
        if (k == code) return k;
    // With 255 kept, one more still fits; with 256, a new code gets the literal, which needs no
    // storage.
    if (kept.size() >= kMaxUnknownCodes) return "?";
    return kept.emplace_back(code);
}

// Called in a loop, each time with the `next` it returned. If entry 0 has an unknown code and no
// cell and entry 1 a known code, starting at 0 gives the finding of entry 1 and next = 2; starting
// at 2 then gives none.
std::optional<NextFinding> problem_to_finding(Lang lang, std::span<const protocol::LevelProblem> problems,
                                              std::size_t next) {
    for (; next < problems.size(); ++next) {
        const protocol::LevelProblem& p = problems[next];
        core::MapProblem f;
        // A known kind makes a finding even without a cell.
        if (const auto kind = kind_of_code(p.codigo)) {
            f.kind = *kind;
        } else if (p.em) {
            f.kind = core::ProblemKind::Other;
            f.other_key = std::string(unknown_problem_code(p.codigo));
        } else {
            // With neither a known kind nor a cell there is nothing for the editor to mark, so the
            // problem is passed over.
            continue;
        }
        f.message = level_error_message(lang, p.codigo);
        // The cell stays counted from 0 here, unlike the numbers in the player's text.
        if (p.em)
            f.cell = core::GridCell{static_cast<std::int32_t>(p.em->column), static_cast<std::int32_t>(p.em->row)};
        f.warning = p.aviso;
        return NextFinding{std::move(f), next + 1};
    }
    return std::nullopt;
}

}  // namespace kestrova::client::community
