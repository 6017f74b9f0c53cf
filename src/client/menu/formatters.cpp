/*
 * Turns menu values such as arenas, modes, items, keys, pad buttons and friend presence into the
 * text shown for them in Portuguese, English or Spanish. Most names and descriptions come from
 * constant tables whose position is the numeric value of an enum, read through a bounds test that
 * falls back to row 0. Texts with numbers or names in them are assembled on each call. The
 * functions keep no state between calls, so they can be called in any order.
 */
#include "client/menu/formatters.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "client/controls.hpp"
#include "client/custom_meta.hpp"
#include "client/menu/row_table.hpp"
#include "client/service_texts.hpp"
#include "protocol/wire_keys.hpp"

namespace kestrova::client::menu {

namespace {

// Indexed by the value of core::Trick, with the columns in the order Portuguese, English, Spanish.
// Moving a row gives arenas the wrong name without any build error.
constexpr std::array<Tri, 9> kArenas{{
    {"Galeria", "Gallery", "Galería"},
    {"Paiol", "Powder Store", "Polvorín"},
    {"Gruta de Cristal", "Crystal Grotto", "Gruta de Cristal"},
    {"Britagem", "Crusher Plant", "Trituradora"},
    {"Mina Escorada", "Propped Mine", "Mina Apuntalada"},
    {"Ramal", "Rail Spur", "Ramal"},
    {"Poço das Gaiolas", "Cage Shaft", "Pozo de Jaulas"},
    {"Fonte Termal", "Hot Springs", "Aguas Termales"},
    {"Gruta Alagada", "Flooded Grotto", "Gruta Inundada"},
}};

// Parallel to kArenas: index 2 is Crystal Grotto there and the crystals that bend the blast here.
// A new arena needs its row at the same position in both.
constexpr std::array<Tri, 9> kTrickDescriptions{{
    {"a arena de sempre, sem surpresas", "the usual arena, no surprises",
     "la arena de siempre, sin sorpresas"},
    {"barris de pólvora explodem com o fogo", "powder kegs blow up when fire reaches them",
     "los barriles de pólvora explotan con el fuego"},
    {"cristais desviam a explosão", "crystals bend the blast", "los cristales desvían la explosión"},
    {"esteiras levam tudo; fogo na alavanca inverte",
     "belts carry everything; fire on the lever reverses them",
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
}};

// Indexed by the value of core::Mode. Each text carries one newline, so it is laid out as two
// lines; a translation should keep that break.
constexpr std::array<Tri, 6> kModeDescriptions{{
    {"o último de pé vence a rodada;\nvença rodadas para levar a partida",
     "last one standing wins the round;\nwin rounds to take the match",
     "el último en pie gana la ronda;\ngana rondas para llevarte la partida"},
    {"cada eliminação vale um ponto e quem cai volta;\nmais pontos quando o tempo acabar vence",
     "every knockout scores a point and the fallen return;\nmost points when time runs out wins",
     "cada eliminación vale un punto y quien cae vuelve;\ngana quien tenga más puntos al final"},
    {"pegue pepitas e guarde no vagonete;\nquem guardar mais ouro vence",
     "grab gold nuggets and bank them in the cart;\nmost gold banked wins",
     "recoge pepitas y guárdalas en la vagoneta;\ngana quien guarde más oro"},
    {"a dinamite estoura tinta da sua cor;\nquem pintar mais chão em 2 minutos vence",
     "dynamite bursts into paint of your color;\nmost floor painted in 2 minutes wins",
     "la dinamita estalla en pintura de tu color;\ngana quien pinte más suelo en 2 minutos"},
    {"até 32 mineiros numa mina enorme que o gás fecha;\no último de pé vence",
     "up to 32 miners in a huge mine the gas closes in;\nlast one standing wins",
     "hasta 32 mineros en una mina enorme que el gas cierra;\ngana el último en pie"},
    {"desça a mina com até 3 amigos,\ncontra bichos e máquinas",
     "go down the mine with up to 3 friends,\nagainst beasts and machines",
     "baja a la mina con hasta 3 amigos,\ncontra bichos y máquinas"},
}};

struct PowerUpText {
    Tri name, description;
};
// Indexed by the value of core::Item, the same number that rules_entries stores in a PowerUp row.
// The row printed as "PowerUp(8)" is therefore Curses, at index 8.
constexpr std::array<PowerUpText, 19> kPowerUps{{
    {{"Dinamite +1", "Dynamite +1", "Dinamita +1"},
     {"uma dinamite a mais ao mesmo tempo", "one more dynamite at a time", "una dinamita más a la vez"}},
    {{"Fogo +1", "Fire +1", "Fuego +1"},
     {"a explosão alcança uma célula a mais", "the blast reaches one more tile",
      "la explosión llega una casilla más"}},
    {{"Fogo máximo", "Max fire", "Fuego máximo"},
     {"explosão com alcance máximo", "blast at maximum range", "explosión con alcance máximo"}},
    {{"Velocidade +1", "Speed +1", "Velocidad +1"},
     {"anda mais rápido", "walk faster", "caminas más rápido"}},
    {{"Chute", "Kick", "Patada"},
     {"andar contra a dinamite a chuta", "walk into dynamite to kick it",
      "camina contra la dinamita para patearla"}},
    {{"Luva", "Glove", "Guante"},
     {"levanta e arremessa a sua dinamite", "lift and throw your dynamite", "levanta y lanza tu dinamita"}},
    {{"Detonador", "Remote", "Detonador"},
     {"a dinamite só explode quando você aciona", "dynamite only explodes when you trigger it",
      "la dinamita solo explota cuando la activas"}},
    {{"Broca", "Drill", "Taladro"},
     {"a explosão atravessa caixotes", "the blast goes through crates", "la explosión atraviesa cajas"}},
    {{"Maldições", "Curses", "Maldiciones"},
     {"efeitos ruins que passam por contato", "bad effects that spread on touch",
      "efectos malos que se contagian al tocar"}},
    {{"Rolo de tinta", "Paint roller", "Rodillo"},
     {"pinta o chão por onde passa por alguns segundos", "paint the floor as you walk, for a few seconds",
      "pinta el suelo al caminar durante unos segundos"}},
    {{"Picareta", "Pickaxe", "Pico"},
     {"empurre um caixote por um instante para cavar", "push a crate for a moment to dig through it",
      "empuja una caja un momento para cavarla"}},
    {{"Capacete reforçado", "Hard hat", "Casco reforzado"},
     {"aguenta uma explosão e quebra", "survives one blast, then breaks",
      "aguanta una explosión y se rompe"}},
    {{"Canário", "Canary", "Canario"},
     {"mostra perto de você onde vai explodir", "shows nearby where blasts will hit",
      "muestra cerca de ti dónde va a explotar"}},
    {{"Bota de borracha", "Rubber boots", "Botas de goma"},
     {"anda por cima de dinamites", "walk over dynamite", "camina sobre la dinamita"}},
    {{"Pólvora negra", "Black powder", "Pólvora negra"},
     {"o fogo da sua dinamite dura mais", "your dynamite's fire lasts longer",
      "el fuego de tu dinamita dura más"}},
    {{"Vida", "Life", "Vida"},
     {"uma vida a mais para o grupo", "one more life for the group", "una vida más para el grupo"}},
    {{"Relógio", "Clock", "Reloj"},
     {"30 segundos a mais na fase", "30 more seconds on the level", "30 segundos más en la fase"}},
    {{"Amostra de kelmita", "Kelmit sample", "Muestra de kelmita"},
     {"kelmita para o final verdadeiro", "kelmit for the true ending", "kelmita para el final verdadero"}},
    {{"Chave", "Key", "Llave"},
     {"abre a saída da fase", "opens the level exit", "abre la salida de la fase"}},
}};

// A value of 19 or more yields the first row, Dynamite +1, instead of reading past the table.
const PowerUpText& power_up(core::Item item) {
    const auto i = static_cast<std::size_t>(item);
    return kPowerUps[i < kPowerUps.size() ? i : 0];
}

struct KeyText {
    engine::KeyCode key;
    Tri label;
};
// Keys labelled here win over the names in the controls table, because binding_label searches this
// list first. The order of rows does not matter, as they are matched by key code.
constexpr std::array<KeyText, 11> kKeyTexts{{
    {engine::KeyCode::AltLeft, {"Alt", "Alt", "Alt"}},
    {engine::KeyCode::AltRight, {"AltGr", "AltGr", "AltGr"}},
    {engine::KeyCode::ControlLeft, {"Ctrl esq.", "Left Ctrl", "Ctrl izq."}},
    {engine::KeyCode::ControlRight, {"Ctrl dir.", "Right Ctrl", "Ctrl der."}},
    {engine::KeyCode::ShiftLeft, {"Shift esq.", "Left Shift", "Mayús izq."}},
    {engine::KeyCode::ShiftRight, {"Shift dir.", "Right Shift", "Mayús der."}},
    {engine::KeyCode::Space, {"Espaço", "Space", "Espacio"}},
    {engine::KeyCode::ArrowDown, {"Seta baixo", "Down arrow", "Flecha abajo"}},
    {engine::KeyCode::ArrowLeft, {"Seta esq.", "Left arrow", "Flecha izq."}},
    {engine::KeyCode::ArrowRight, {"Seta dir.", "Right arrow", "Flecha der."}},
    {engine::KeyCode::ArrowUp, {"Seta cima", "Up arrow", "Flecha arriba"}},
}};

// Stands in for the key when an action has none bound.
constexpr std::string_view kEmDash = "—";

}  // namespace

std::string_view trick_name(Lang lang, core::Trick trick) {
    const auto t = static_cast<std::size_t>(trick);
    // An unknown trick shows the name of row 0, Gallery.
    return kArenas[t < kArenas.size() ? t : 0].pick(lang);
}

// Fixed maps take the name of their trick, random ones a translated word, and custom ones the name
// looked up by id. The last std::get throws if the choice is none of these, so a new alternative
// needs its own branch before it.
std::string_view arena_name(Lang lang, const core::MapChoice& pick) {
    if (const auto* fixed = std::get_if<core::map_choice::Fixed>(&pick)) return trick_name(lang, fixed->trick);
    // The Tri is a temporary, but its texts are string literals, which live as long as the
    // program, so the returned view stays valid.
    if (std::holds_alternative<core::map_choice::Random>(pick))
        return Tri{"Sortear", "Random", "Aleatorio"}.pick(lang);
    return custom_meta::custom_map_display_name(std::get<core::map_choice::Custom>(pick).id, lang);
}

// Below 1800 points a league tier spans 300 points and holds three divisions of 100. 750 points
// give tier 750 / 300 = 2, division (750 - 600) / 100 + 1 = 2, and the progress "50/100". The rank
// is ignored in this range.
std::string league_name(Lang lang, std::int32_t points, bool has_rank, std::uint32_t rank) {
    // Negative totals count as 0, which keeps the tier, division and remainder from going
    // negative.
    const std::int32_t p = std::max(points, 0);
    if (p < 1800) {
        const auto tier = static_cast<std::uint8_t>(std::min(p / 300, 6));
        const auto division = static_cast<std::uint8_t>((p - tier * 300) / 100 + 1);
        return fmt::format("{} · {}/100", league_tier_label(lang, tier, division), p % 100);
    }
    // From 1800 up there is one tier, 6, passed with division 0 and shown with the full total:
    // 2150 points at rank 12 end in " #12 · 2150", and without a rank in " · 2150".
    std::string out = league_tier_label(lang, 6, 0);
    if (has_rank) out += fmt::format(" #{}", rank);
    return out + fmt::format(" · {}", p);
}

std::string_view trick_description(Lang lang, core::Trick trick) {
    const auto t = static_cast<std::size_t>(trick);
    return kTrickDescriptions[t < kTrickDescriptions.size() ? t : 0].pick(lang);
}

std::string_view mode_description(Lang lang, core::Mode mode) {
    const auto m = static_cast<std::size_t>(mode);
    // An unknown mode reads as row 0, the last-one-standing text.
    return kModeDescriptions[m < kModeDescriptions.size() ? m : 0].pick(lang);
}

std::string_view power_up_name(Lang lang, core::Item item) { return power_up(item).name.pick(lang); }
std::string_view power_up_description(Lang lang, core::Item item) {
    return power_up(item).description.pick(lang);
}

// A describe function takes precedence and its answer is final: the fixed hint in `about` is not
// tried after it. Rows with neither have no description, which callers must allow for.
std::optional<std::string_view> entry_description(const MenuEntry& e, Lang lang) {
    const RowDesc& row = row_desc(e);
    if (row.describe) return row.describe(e, lang);
    if (row.about) return hint_text(lang, *row.about);
    return std::nullopt;
}

// Tries the sources from most to least specific: the translated labels above, then the label in
// the controls table, then the engine's own name for the key code. Left Ctrl is found in the first
// and so follows the language.
std::string binding_label(Lang lang, std::optional<engine::KeyCode> key) {
    if (!key) return std::string(kEmDash);
    for (const KeyText& k : kKeyTexts)
        if (k.key == *key) return std::string(k.label.pick(lang));
    // A row can exist with an empty label; such a key falls through to the engine name so that it
    // is not shown blank.
    if (const controls::KeyNameRow* row = controls::key_row(*key); row && !row->label.empty())
        return std::string(row->label);
    return std::string(engine::key_code_name(*key));
}

// Reads the codes that pad_button_code produces, so the two switches must change together. West,
// for instance, becomes 3 there and "X" here. The numbering has gaps: 4, 5 and 12 have no label
// and print as "?".
std::string_view pad_button_name(std::uint8_t code) {
    switch (code) {
        case 0:
            return "A";
        case 1:
            return "B";
        case 2:
            return "Y";
        case 3:
            return "X";
        case 6:
            return "LB";
        case 7:
            return "LT";
        case 8:
            return "RB";
        case 9:
            return "RT";
        case 10:
            return "Select";
        case 11:
            return "Start";
        case 13:
            return "L3";
        case 14:
            return "R3";
        default:
            return "?";
    }
}

// Maps the engine's button to the small number pad_button_name understands. The codes are written
// out instead of cast from the enum, so reordering the engine's enum does not change them.
std::uint8_t pad_button_code(engine::GamepadButton b) {
    using B = engine::GamepadButton;
    switch (b) {
        case B::South:
            return 0;
        case B::East:
            return 1;
        case B::North:
            return 2;
        case B::West:
            return 3;
        // The plain trigger is the upper button, labelled LB, and the one ending in 2 is the
        // lower, labelled LT; the right side follows the same pattern.
        case B::LeftTrigger:
            return 6;
        case B::LeftTrigger2:
            return 7;
        case B::RightTrigger:
            return 8;
        case B::RightTrigger2:
            return 9;
        case B::Select:
            return 10;
        case B::Start:
            return 11;
        // Has a code of its own, distinct from the 255 of unlisted buttons, though both print as
        // "?".
        case B::Mode:
            return 12;
        case B::LeftThumb:
            return 13;
        case B::RightThumb:
            return 14;
        default:
            return 255;
    }
}

std::string pad_slot_text(bool assigned, std::uint8_t index, Lang lang) {
    if (!assigned) return std::string(menu_text(lang, MenuText::NoPad));
    // Slots count from 0 inside and from 1 on screen, so index 0 shows as "1". The index is
    // ignored when no pad is assigned.
    return std::to_string(unsigned(index) + 1);
}

// Writes into the caller's string so its storage can be reused from one call to the next; whatever
// it held before is discarded.
void presence_label(std::string& out, Lang lang, const protocol::Presence& presence,
                    std::optional<std::string_view> own_room_code) {
    out.clear();
    if (std::holds_alternative<protocol::presence::Offline>(presence)) {
        out = Tri{"Offline", "Offline", "Desconectado"}.pick(lang);
    } else if (std::holds_alternative<protocol::presence::Online>(presence)) {
        out = Tri{"Online", "Online", "En línea"}.pick(lang);
    } else if (const auto* p = std::get_if<protocol::presence::Playing>(&presence)) {
        // The prefix ends in a space because the mode name is appended straight after it.
        out = Tri{"Jogando ", "Playing ", "Jugando "}.pick(lang);
        out += mode_name(lang, static_cast<std::uint8_t>(p->mode));
    } else {
        // Whatever is not offline, online or playing must be a lobby; std::get throws for any
        // other alternative, so a new presence needs a branch above.
        const auto& room = std::get<protocol::presence::Lobby>(presence);
        // A friend in the same room gets the short text alone, without code, mode or member count.
        // With no own room code this never matches, and the full form is used.
        if (own_room_code && *own_room_code == room.code) {
            out = Tri{"Na sua sala", "In your room", "En tu sala"}.pick(lang);
            return;
        }
        out = Tri{"Na sala ", "In room ", "En la sala "}.pick(lang);
        out += room.code;
        out += " · ";
        out += mode_name(lang, static_cast<std::uint8_t>(room.mode));
        // Three members in a room for eight add " · 3/8"; at 8/8 the word for full follows in
        // brackets.
        out += fmt::format(" · {}/{}", room.members, room.capacity);
        // Uses >= so that a count above the capacity is still marked as full.
        if (room.members >= room.capacity) {
            out += " (";
            out += Tri{"cheia", "full", "llena"}.pick(lang);
            out += ')';
        }
    }
}

// Whole sentences are kept per language because the name sits inside them and Spanish also opens
// with a question mark. The nickname is passed as an argument, so braces in it are printed as they
// are. Column 0 is Portuguese, 1 English, and any other falls to Spanish.
std::string gift_to_text(Lang lang, std::string_view nickname) {
    switch (lang_column(lang)) {
        case 0:
            return fmt::format("Dar para {}?", nickname);
        case 1:
            return fmt::format("Give to {}?", nickname);
        default:
            return fmt::format("¿Regalar a {}?", nickname);
    }
}

// Looks the key up by the mode's numeric value, so the order of kModeBoards has to follow
// core::Mode. A mode past its end shares the key of the first board.
std::string_view rank_mode_key(core::Mode mode) {
    const auto& boards = protocol::wire::kModeBoards;
    const auto i = static_cast<std::size_t>(mode);
    return boards[i < boards.size() ? i : 0];
}

}  // namespace kestrova::client::menu
