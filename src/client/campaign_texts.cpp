/*
 * Picks the words for a campaign level from the stage's data and the player's language. Objective
 * lines come from a fixed table, names from the stage itself, except for one stage whose name is
 * swapped while its secret holds. The title joins the two.
 */
#include "client/campaign_texts.hpp"

#include <array>

#include "core/campaign/stages/stage.hpp"

namespace kestrova::client::campaign_texts {
namespace {

// By objective kind, in the kinds' order.
const std::array<Names, 9>& objective_lines() {
    // Static, so the references handed out by `objective_line` stay valid after the call.
    static const std::array<Names, 9> kLines{{
        {"elimine todos os inimigos", "defeat every enemy", "elimina a todos los enemigos"},
        {"ache as chaves", "find the keys", "encuentra las llaves"},
        {"acerte os interruptores com fogo", "hit the switches with fire",
         "acierta los interruptores con fuego"},
        {"derrube o chefe", "bring down the boss", "derriba al jefe"},
        {"solte os mineiros e leve-os à saída", "free the miners, take them out",
         "libera a los mineros y sácalos"},
        {"aguente até o elevador chegar", "hold out until the elevator arrives",
         "aguanta hasta que llegue el ascensor"},
        {"destrua todos os alvos marcados", "blow up every marked target",
         "destruye todos los blancos marcados"},
        {"encha o vagonete de pepitas", "fill the cart with nuggets", "llena la vagoneta de pepitas"},
        {"corra para a saída antes do gás", "run for the exit before the gas",
         "corre a la salida antes del gas"},
    }};
    return kLines;
}

const Names kDisguise{"Coração Dourado", "Golden Heart", "Corazón Dorado"};

// English is also the fallback for a language value outside the three cases.
const std::string& pick_name(const core::Names& names, Lang lang) {
    switch (lang) {
        case Lang::Pt:
            return names.pt;
        case Lang::Es:
            return names.es;
        case Lang::En:
            break;
    }
    return names.en;
}

}  // namespace

// The objective's index is the table position, so index 3 gives the boss line. A new or reordered
// objective kind needs the table changed with it, as the lookup has no bounds check.
const std::string& objective_line(Lang lang, const core::Stage& stage) {
    return pick(objective_lines()[stage.objective.index()], lang);
}

// The disguise hangs on the stage's id, so renaming that id in the data would show the real name
// early. The reference may point into `stage` and must not outlive it.
const std::string& level_name(Lang lang, const core::Stage& stage, bool heart_known) {
    const bool disguised = stage.id == "falso-coracao" && !heart_known;
    return disguised ? pick(kDisguise, lang) : pick_name(stage.nome, lang);
}

std::string node_title(Lang lang, const core::Stage& stage, bool heart_known) {
    return level_name(lang, stage, heart_known) + "\n" + objective_line(lang, stage);
}

}  // namespace kestrova::client::campaign_texts
