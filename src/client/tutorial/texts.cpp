#include "client/tutorial/texts.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "client/menu/formatters.hpp"
#include "client/ui/header.hpp"

namespace kestrova::client::tutorial {

namespace {

struct Words {
    std::string_view pt, en, es;
    std::string_view in(Lang lang) const { return lang == Lang::Pt ? pt : lang == Lang::Es ? es : en; }
};

constexpr Words kButtons[] = {
    {"Pular", "Skip", "Saltar"},
    {"Voltar", "Back", "Atrás"},
    {"Próximo", "Next", "Siguiente"},
    {"Jogar!", "Play!", "¡A jugar!"},
    {"Entendi", "Got it", "Entendido"},
};

constexpr Words kTrickLines[] = {
    {"a arena de sempre, sem surpresas", "the usual arena, no surprises", "la arena de siempre, sin sorpresas"},
    {"barris de pólvora explodem com o fogo", "powder kegs blow up when fire reaches them",
     "los barriles de pólvora explotan con el fuego"},
    {"cristais desviam a explosão", "crystals bend the blast", "los cristales desvían la explosión"},
    {"esteiras levam tudo; fogo na alavanca inverte", "belts carry everything; fire on the lever reverses them",
     "las cintas lo llevan todo; el fuego en la palanca las invierte"},
    {"queime a escora e o teto desaba", "burn a prop and the ceiling comes down",
     "quema el puntal y el techo se derrumba"},
    {"carrinhos atropelam e levam dinamite", "carts run you over and carry dynamite",
     "las vagonetas atropellan y llevan dinamita"},
    {"gaiolas levam ao outro lado", "cages take you to the other side", "las jaulas te llevan al otro lado"},
    {"gêiseres arremessam o que estiver em cima", "geysers hurl whatever is standing on them",
     "los géiseres lanzan lo que haya encima"},
    {"água rasa atrasa o passo e molha o estopim", "shallow water slows you down and wets the fuse",
     "el agua poco profunda frena el paso y moja la mecha"},
};

std::uint8_t trick_row(std::uint8_t trick) { return trick < 9 ? trick : 0; }

}  // namespace

std::string_view button_label(Lang lang, Button button) { return kButtons[static_cast<std::size_t>(button)].in(lang); }
std::string_view trick_name(Lang lang, std::uint8_t trick) {
    return menu::trick_name(lang, static_cast<core::Trick>(trick_row(trick)));
}
std::string_view trick_description(Lang lang, std::uint8_t trick) { return kTrickLines[trick_row(trick)].in(lang); }

std::string upper_first(std::string_view text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    n = std::min(n, text.size());
    return ui::upper_case(text.substr(0, n)) + std::string(text.substr(n));
}

std::string trick_sentence(Lang lang, std::uint8_t trick) { return upper_first(trick_description(lang, trick)) + "."; }

std::string player_label(Lang lang, std::size_t player) {
    return fmt::format("{}{}", lang == Lang::En ? 'P' : 'J', player + 1);
}

}  // namespace kestrova::client::tutorial
