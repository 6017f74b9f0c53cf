#pragma once
// Each boss's own brain, one file per boss named after its kind; the brain
// table of brain.cpp lists them in kind order. The drill's is the default
// brain (default_brain.hpp).

#include "core/campaign/bosses/brain.hpp"

namespace kestrova::core {

const Brain& estopim_brain();
const Brain& drusa_brain();
const Brain& mandibula_brain();
const Brain& cupim_rei_brain();
const Brain& maria_fumaca_brain();
const Brain& mao_do_poco_brain();
const Brain& salamandra_brain();
const Brain& bagre_brain();
const Brain& falso_coracao_brain();
const Brain& mae_kelmita_brain();

}  // namespace kestrova::core
