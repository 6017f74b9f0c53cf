/*
 * Builds the words, key chips and icon of one help page in Portuguese, English or Spanish.
 * tutorial_page_text takes the language from the settings, works out the key hints for the device
 * and passes both to the builder for the topic's kind, which fills a fresh TutorialPageText. The
 * sentences sit in constant tables whose row order carries meaning: a mode, objective or trick
 * number is the index. Numbers from the match rules go into "{}" slots as the page is built.
 * Nothing is kept between calls, so a change of language, device or rules needs a new page.
 */
#include "client/tutorial/page_text.hpp"

#include <fmt/format.h>

#include <string_view>

#include "client/campaign/campaign_texts.hpp"
#include "client/menu/formatters.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/tutorial/texts.hpp"

namespace kestrova::client::tutorial {

namespace {

// One sentence in three languages, given in the order pt, en, es. The views point at literals in
// the tables below, and only in() makes an owned string. A Lang other than Pt or Es gives English.
struct Tri {
    std::string_view pt, en, es;
    std::string in(Lang lang) const { return std::string(lang == Lang::Pt ? pt : lang == Lang::Es ? es : en); }
};

// The first "{}" replaced by the value.
std::string fill(std::string text, const std::string& value) {
    // A text without a slot comes back unchanged, and a second slot would stay as it is, so a
    // sentence can hold one number. In "Win {} to take" with "3", find gives 4 and the result is
    // "Win 3 to take".
    if (const auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

constexpr Tri kHowToPlay{"Como jogar", "How to play", "Cómo jugar"};
constexpr Tri kCampaign{"Campanha", "Campaign", "Campaña"};

// Indexed by mode number, from the topic's kind in mode_page and from the match's mode in
// controls_page. The order must agree with kModeIcons and with the cases of the switch in
// mode_page.
constexpr Tri kModeTitles[] = {
    {"Clássico", "Classic", "Clásico"},
    {"Mata-mata", "Deathmatch", "A muerte"},
    {"Garimpo", "Gold Rush", "Fiebre del oro"},
    {"Pintura", "Paint", "Pintura"},
    {"Battle Royale", "Battle Royale", "Battle Royale"},
};
constexpr sprites::SpriteId kModeIcons[] = {2483, 2484, 2485, 2486, 2487};

// A step of a table: its words and whether the bomb chip goes under it.
struct StepRow {
    Tri text;
    bool bomb = false;
};

constexpr StepRow kClassic[] = {
    {{"Ponha dinamite perto dos caixotes", "Drop dynamite next to the crates", "Pon dinamita junto a las cajas"}, true},
    {{"Saia de perto: o fogo sai em cruz", "Get clear: the blast goes out in a cross", "Aléjate: el fuego sale en cruz"}},
    {{"Pegue o item que o caixote soltar", "Grab the item the crate drops", "Recoge el objeto que suelte la caja"}},
    {{"Pegue os rivais na explosão", "Catch your rivals in the blast", "Atrapa a tus rivales en la explosión"}},
};
// The third row holds a "{}" for the respawn time, which mode_page fills by position, as steps[2].
// Inserting a row above it means moving that index too, or the braces reach the screen.
constexpr StepRow kDeathmatch[] = {
    {{"Pegue um rival na explosão: +1 ponto", "Catch a rival in the blast: +1 point",
      "Atrapa a un rival en la explosión: +1 punto"}, true},
    {{"Se a sua dinamite pegar você: -1", "If your own dynamite gets you: -1", "Si tu propia dinamita te alcanza: -1"}},
    {{"Quem cai volta em {} s, piscando e protegido", "The fallen come back in {} s, blinking and safe",
      "Quien cae vuelve en {} s, parpadeando y protegido"}},
};
constexpr StepRow kGoldRows[] = {
    {{"Exploda caixotes e veios dourados", "Blow up crates and gold veins", "Vuela cajas y vetas de oro"}, true},
    {{"Pegue as pepitas: o saco leva 10", "Pick up the nuggets: your bag holds 10",
      "Recoge las pepitas: la bolsa lleva 10"}},
    {{"Pare ao lado do vagonete para guardar", "Stand next to the cart to bank them",
      "Ponte junto a la vagoneta para guardarlas"}},
};
constexpr StepRow kPaint[] = {
    {{"A explosão pinta o chão com a sua cor", "Your blast paints the floor your color",
      "La explosión pinta el suelo de tu color"}, true},
    {{"Pinte por cima da cor dos outros", "Paint over the other colors", "Pinta encima de los otros colores"}},
    {{"Com o rolo de tinta, você pinta onde pisa", "With the paint roller, you paint where you step",
      "Con el rodillo, pintas donde pisas"}},
};
// The 5 s of truce is part of the words, as the bag's 10 is above; neither is read from the rules.
constexpr StepRow kRoyale[] = {
    {{"Todos caem na mina: 5 s de trégua", "Everyone drops into the mine: 5 s of truce",
      "Todos caen en la mina: 5 s de tregua"}},
    {{"O gás grisu fecha a mina pelas bordas", "Firedamp gas closes in from the edges",
      "El grisú cierra la mina desde los bordes"}},
    {{"No gás o fôlego acaba: corra para a zona", "Gas drains your breath: run for the zone",
      "En el gas se acaba el aliento: corre a la zona"}},
    {{"O último de pé vence", "Last one standing wins", "El último en pie gana"}, true},
};

constexpr Tri kClassicWins{"O último de pé vence a rodada. Vença {} para levar a partida.",
                           "Last one standing wins the round. Win {} to take the match.",
                           "El último en pie gana la ronda. Gana {} para llevarte la partida."};
constexpr Tri kSuddenDeath{"Quando o tempo acaba, paredes começam a cair.", "When time runs out, walls start falling.",
                           "Cuando se acaba el tiempo, empiezan a caer paredes."};
constexpr Tri kDeathmatchEnd{"Partida de {}. Quem tiver mais pontos no fim vence.",
                             "A {} match. Most points at the end wins.",
                             "Partida de {}. Gana quien tenga más puntos al final."};
constexpr Tri kGoldEnd{"Quem cai derrama metade do saco. Vence quem guardar mais ouro.",
                       "Falling spills half your bag. Most gold banked wins.",
                       "Quien cae derrama media bolsa. Gana quien guarde más oro."};
constexpr Tri kPaintEnd{"Partida de {}. Quem tiver mais chão pintado no fim vence.",
                        "A {} match. Most floor painted at the end wins.",
                        "Partida de {}. Gana quien tenga más suelo pintado al final."};
constexpr Tri kRoyaleZone{"A próxima zona aparece tracejada no chão e no minimapa.",
                          "The next zone shows up dashed on the floor and the minimap.",
                          "La próxima zona aparece punteada en el suelo y el minimapa."};
constexpr Tri kRoyaleMap{"Segure para ver o mapa inteiro", "Hold to see the whole map", "Mantén para ver el mapa entero"};

constexpr Tri kControls{"Controles", "Controls", "Controles"};
constexpr Tri kMove{"Andar", "Move", "Moverse"};
constexpr Tri kMovePad{"Andar: direcional ou analógico", "Move: D-pad or stick", "Moverse: cruceta o palanca"};
constexpr Tri kDrop{"Pôr dinamite", "Drop dynamite", "Poner dinamita"};
constexpr Tri kDetonate{"Detonar, se pegar o detonador azul", "Detonate, once you have the blue detonator",
                        "Detonar, si tienes el detonador azul"};
constexpr Tri kMoveTouch{"Andar: arraste o dedo no lado esquerdo", "Move: drag your thumb on the left side",
                         "Moverse: arrastra el dedo en el lado izquierdo"};
constexpr Tri kDropTouch{"Pôr dinamite: o botão vermelho", "Drop dynamite: the red button",
                         "Poner dinamita: el botón rojo"};
constexpr Tri kDetonateTouch{"Detonar: o botão azul aparece com o detonador",
                             "Detonate: the blue button shows up with the detonator",
                             "Detonar: el botón azul aparece con el detonador"};
constexpr Tri kPauseHint{"Pausa, opções e este tutorial", "Pause, options and this tutorial",
                         "Pausa, opciones y este tutorial"};
constexpr Tri kPauseTouch{"O botão de pausa fica em cima da arena", "The pause button sits above the arena",
                          "El botón de pausa está encima de la arena"};
constexpr Tri kGlove{"Com a luva: 2 toques na dinamite levantam, soltar arremessa",
                     "With the glove: tap twice to lift dynamite, let go to throw",
                     "Con el guante: dos toques levantan la dinamita, soltar la lanza"};

constexpr Tri kGoalTitle{"Objetivo da fase", "Stage goal", "Objetivo de la fase"};
constexpr Tri kGoalHint{"O objetivo e o que falta aparecem no alto da tela.",
                        "The goal and what's left show at the top of the screen.",
                        "El objetivo y lo que falta aparecen arriba de la pantalla."};
struct GoalRow {
    StepRow first, second;
    sprites::SpriteId icon;
};
// Indexed by objective number, 0 to 8, so the order is fixed. Each row gives an objective's first
// two steps, and goal_page adds the third by testing the number: row 4, the waves, ends at the
// elevator, and row 8, the boss, ends with the boss's life running out. The other seven share the
// exit.
constexpr GoalRow kGoals[] = {
    {{{"Bichos andam pela mina", "Critters roam the mine", "Los bichos andan por la mina"}},
     {{"Pegue todos eles na explosão", "Catch every one of them in a blast", "Atrápalos a todos en la explosión"}, true},
     2731},
    {{{"As chaves ficam escondidas nos caixotes", "The keys are hidden in crates",
       "Las llaves están escondidas en las cajas"}},
     {{"Exploda os caixotes e pegue as chaves", "Blow up the crates and grab the keys",
       "Vuela las cajas y recoge las llaves"}, true},
     2732},
    {{{"Acerte cada interruptor com o fogo", "Hit every switch with fire", "Alcanza cada interruptor con el fuego"}, true},
     {{"Verde é ligado; alguns desligam sozinhos", "Green means on; some switch back off",
       "Verde es encendido; algunos se apagan solos"}},
     2733},
    {{{"Pise nos mineiros presos para soltar", "Step on trapped miners to free them",
       "Pisa a los mineros atrapados para soltarlos"}},
     {{"Eles seguem você: leve todos à saída", "They follow you: lead them all to the exit",
       "Te siguen: llévalos a todos a la salida"}},
     2800},
    {{{"Os bichos chegam em ondas", "Critters come in waves", "Los bichos llegan en oleadas"}, true},
     {{"Aguente até o elevador chegar", "Hold out until the elevator arrives", "Aguanta hasta que llegue el ascensor"}},
     2801},
    {{{"Os alvos marcados precisam cair", "The marked targets must go down", "Los blancos marcados tienen que caer"}},
     {{"Exploda todos antes de o tempo acabar", "Blow them all up before time runs out",
       "Vuélalos todos antes de que acabe el tiempo"}, true},
     2802},
    {{{"Exploda os veios e pegue as pepitas", "Blow up the veins and grab the nuggets",
       "Vuela las vetas y recoge las pepitas"}, true},
     {{"Pare ao lado do vagonete para enchê-lo", "Stand next to the cart to fill it",
       "Ponte junto a la vagoneta para llenarla"}},
     2803},
    {{{"O gás avança de um lado", "Gas creeps in from one side", "El gas avanza por un lado"}},
     {{"Corra: no gás o fôlego acaba", "Run: gas drains your breath", "Corre: en el gas se acaba el aliento"}},
     2804},
    {{{"Todo golpe do chefe avisa no chão antes", "Every boss attack is marked on the floor first",
       "Todo golpe del jefe se avisa antes en el suelo"}},
     {{"Saia das células marcadas", "Get off the marked cells", "Sal de las casillas marcadas"}},
     2734},
};
// This and the next two are the closing steps that goal_page chooses from.
constexpr StepRow kElevator{{"Entre no elevador para descer", "Step into the elevator to go down",
                             "Entra en el ascensor para bajar"}};
constexpr StepRow kExit{{"A saída abre: pise nela para descer", "The exit opens: step on it to go down",
                         "La salida se abre: písala para bajar"}};
constexpr StepRow kBossHit{{"Acerte o chefe com a explosão até a vida acabar",
                            "Hit the boss with blasts until its life runs out",
                            "Golpea al jefe con explosiones hasta acabar su vida"},
                           true};

constexpr Tri kTeamTitle{"Em grupo", "Teamwork", "En equipo"};
constexpr Tri kTeamSteps[] = {
    {"As vidas são do grupo, num contador só", "Lives are shared by the whole group", "Las vidas son de todo el grupo"},
    {"Quem cai pode ser levantado: pare em cima", "A fallen ally can be helped up: stand on them",
     "A quien cae lo levantas: párate encima"},
    {"Os itens que você pega vão para a próxima fase", "The items you grab carry over to the next stage",
     "Los objetos que recoges pasan a la siguiente fase"},
};
constexpr Tri kTeamHint{"Sozinho, cada queda custa uma vida. Sem vidas, a fase recomeça.",
                        "Alone, every fall costs a life. Out of lives, the stage restarts.",
                        "Solo, cada caída cuesta una vida. Sin vidas, la fase vuelve a empezar."};

constexpr Tri kItemsTitle{"Itens", "Items", "Objetos"};
constexpr Tri kItemsCaption{"Saem dos caixotes: pegue para ficar mais forte",
                            "They pop out of crates: grab them to get stronger",
                            "Salen de las cajas: recógelos para hacerte más fuerte"};
constexpr Tri kOnThisMap{"Neste mapa", "On this map", "En este mapa"};
// Indexed by trick number, 0 to 8. trick_body in pages.cpp reaches the entries from 1 on by a
// formula, 4015 + 2 * (t - 1), so new ids here have to fit it or change it too.
constexpr sprites::SpriteId kTrickIcons[] = {2473, 4015, 4017, 4019, 4021, 4023, 4025, 4027, 4029};

// Turns a table row into a page step. A flagged row gets the cap at index 4, the one controls_page
// shows beside "Drop dynamite"; otherwise the key list stays empty and steps_column draws no
// chips.
PageStep step(const StepRow& row, Lang lang, const KeyHints& keys) {
    PageStep s{row.text.in(lang), {}};
    // A touch screen has no key to name: its red button is on the Controls page.
    if (row.bomb && keys.device != input::InputKind::Touch) s.keys.push_back(keys.caps[4]);
    return s;
}

// Taking the array by reference keeps its length in the type, so tables of three and four rows
// need no separate count. Table order is kept, which the step numbers on the page and steps[2]
// rely on.
template <std::size_t N>
std::vector<PageStep> steps(const StepRow (&rows)[N], Lang lang, const KeyHints& keys) {
    std::vector<PageStep> out;
    for (const StepRow& r : rows) out.push_back(step(r, lang, keys));
    return out;
}

// Asks which state the match holds, not which mode it is set to; controls_page needs both answers
// for its caption.
bool campaign_level(const session::Match& match) { return std::holds_alternative<core::LevelState>(match.game.mode_state); }

// Fills the page of one game mode from its table, then appends hints carrying the numbers of the
// current rules. kind is used directly as an index into the titles and icons, so it must be 0 to
// 4; the default case serves 4.
void mode_page(TutorialPageText& out, std::uint8_t kind, const session::Match& match, Lang lang,
               const KeyHints& keys, input::InputKind device) {
    const core::Rules& rules = match.game.rules;
    out.caption = kHowToPlay.in(lang);
    out.title = kModeTitles[kind].in(lang);
    out.icon = kModeIcons[kind];
    out.icon_size = 20;
    switch (kind) {
        case 0:
            out.steps = steps(kClassic, lang, keys);
            out.hints.push_back({fill(kClassicWins.in(lang), std::to_string(rules.wins_to_match)), {}});
            if (rules.sudden_death) out.hints.push_back({kSuddenDeath.in(lang), {}});
            break;
        case 1:
            out.steps = steps(kDeathmatch, lang, keys);
            // The table has been copied by now, so this edits the page's own string. A
            // respawn_secs of 3 gives "The fallen come back in 3 s".
            out.steps[2].text = fill(out.steps[2].text, std::to_string(rules.respawn_secs));
            // A time_secs of 180 gives "A 3 min match." and 150 gives "A 2:30 match."
            out.hints.push_back({fill(kDeathmatchEnd.in(lang), duration_text(rules.time_secs)), {}});
            break;
        case 2:
            out.steps = steps(kGoldRows, lang, keys);
            out.hints.push_back({kGoldEnd.in(lang), {}});
            break;
        case 3:
            out.steps = steps(kPaint, lang, keys);
            out.hints.push_back({fill(kPaintEnd.in(lang), duration_text(rules.time_secs)), {}});
            break;
        default:
            out.steps = steps(kRoyale, lang, keys);
            out.hints.push_back({kRoyaleZone.in(lang), {}});
            // The sentence needs a key to hold, so touch goes without it. Select and Tab are fixed
            // names, not looked up in the bindings as the pause key is.
            if (device != input::InputKind::Touch)
                out.hints.push_back(
                    {kRoyaleMap.in(lang), KeyCap::text(device == input::InputKind::Gamepad ? "Select" : "Tab")});
            break;
    }
}

// Shows how to move, drop and detonate on the device in use, then how to pause. In keys.caps,
// slots 0 to 3 are for moving, 4 for dropping and 5 for detonating; touch steps explain themselves
// in words and carry no caps.
void controls_page(TutorialPageText& out, const session::Match& match, const settings::Settings& settings,
                   Lang lang, const KeyHints& keys, input::InputKind device) {
    out.title = kControls.in(lang);
    const bool campaign = campaign_level(match) || match.game.mode == core::Mode::Campaign;
    const auto mode = static_cast<std::size_t>(match.game.mode);
    // The check for 5 and above has to come before the lookup, as kModeTitles ends at 4. Outside
    // the campaign, mode 1 gives "Deathmatch"; mode 5 or more gives "Campaign".
    out.caption = campaign || mode >= 5 ? kCampaign.in(lang) : kModeTitles[mode].in(lang);
    out.icon = 2479;
    out.icon_size = 12;
    const auto& k = keys.caps;
    const controls::SlotControls& p1 = settings.players[0];
    switch (device) {
        case input::InputKind::Gamepad:
            out.steps = {{kMovePad.in(lang), {}}, {kDrop.in(lang), {k[4]}}, {kDetonate.in(lang), {k[5]}}};
            // The pause binding is pad[2] here but keys[6] in the keyboard case: the two arrays do
            // not share their numbering.
            out.hints.push_back({kPauseHint.in(lang), KeyCap::text(pad_button_name(p1.pad[2]))});
            break;
        case input::InputKind::Touch:
            out.steps = {{kMoveTouch.in(lang), {}}, {kDropTouch.in(lang), {}}, {kDetonateTouch.in(lang), {}}};
            out.hints.push_back({kPauseTouch.in(lang), {}});
            break;
        default:
            // The move caps go in the order 0, 2, 1, 3, as in players_block, so both places show
            // the same arrangement.
            out.steps = {{kMove.in(lang), {k[0], k[2], k[1], k[3]}}, {kDrop.in(lang), {k[4]}}, {kDetonate.in(lang), {k[5]}}};
            out.hints.push_back({kPauseHint.in(lang), KeyCap::text(menu::binding_label(lang, p1.keys[6]))});
            break;
    }
    const core::Rules& rules = match.game.rules;
    // The glove is mentioned only where it can matter: items are on, the glove is not switched
    // off, and no campaign level is being played.
    if (rules.items != core::ItemAmount::None && !rules.items_off.contains(core::Item::Glove) && !campaign_level(match))
        out.hints.push_back({kGlove.in(lang), {}});
}

// Makes the three-step page of a campaign objective. Without a stage the caption stays empty and
// the rest of the page is filled all the same.
void goal_page(TutorialPageText& out, std::uint8_t objective, Lang lang, const KeyHints& keys, LevelInfo level) {
    out.title = kGoalTitle.in(lang);
    if (level.stage) {
        std::string title = campaign::node_title(lang, *level.stage, level.heart_known);
        // A title may hold line breaks; each becomes a middle dot between spaces to keep the
        // caption on one line. The separator is four bytes in UTF-8, so at + 3 is its closing
        // space and the search always moves on: "A\nB" breaks at 1, and the next search starts at
        // 4.
        for (std::size_t at = title.find('\n'); at != std::string::npos; at = title.find('\n', at + 3))
            title.replace(at, 1, " · ");
        out.caption = std::move(title);
    }
    // A number of 9 or more takes row 0, while the closing step below tests the raw number, so 12
    // gives the critters' steps and the exit.
    const GoalRow& row = kGoals[objective < 9 ? objective : 0];
    out.steps = {step(row.first, lang, keys), step(row.second, lang, keys),
                 step(objective == 4 ? kElevator : objective == 8 ? kBossHit : kExit, lang, keys)};
    out.hints.push_back({kGoalHint.in(lang), {}});
    out.icon = row.icon;
    out.icon_size = 12;
}

}  // namespace

// The remainder picks the form: 150 leaves 30 and gives "2:30", 125 gives "2:05" through the
// two-digit padding, and 180 leaves none and gives "3 min". Zero gives "0 min", and with no hour
// form 3600 gives "60 min".
std::string duration_text(std::uint32_t seconds) {
    if (seconds % 60 != 0) return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
    return fmt::format("{} min", seconds / 60);
}

// topic.arg means the objective for Goal and the trick for MapTrick, and level is used by Goal
// alone. Items gets no steps or hints, because items_body draws its list from the match.
TutorialPageText tutorial_page_text(pause::HelpTopic topic, const session::Match& match,
                                    const settings::Settings& settings, input::InputKind device, LevelInfo level) {
    const Lang lang = settings.lang;
    const KeyHints keys = key_hints(lang, settings, device);
    TutorialPageText out;
    switch (pause::topic_kind(topic)) {
        case pause::HelpTopicKind::Controls:
            controls_page(out, match, settings, lang, keys, device);
            break;
        case pause::HelpTopicKind::Goal:
            goal_page(out, topic.arg, lang, keys, level);
            break;
        case pause::HelpTopicKind::Team:
            out.title = kTeamTitle.in(lang);
            out.caption = kCampaign.in(lang);
            for (const Tri& t : kTeamSteps) out.steps.push_back({t.in(lang), {}});
            out.hints.push_back({kTeamHint.in(lang), {}});
            out.icon = 2480;
            out.icon_size = 12;
            break;
        case pause::HelpTopicKind::Items:
            out.title = kItemsTitle.in(lang);
            out.caption = kItemsCaption.in(lang);
            out.icon = 41;
            out.icon_size = 16;
            break;
        case pause::HelpTopicKind::MapTrick:
            out.title = std::string(trick_name(lang, topic.arg));
            out.caption = kOnThisMap.in(lang);
            out.icon = kTrickIcons[topic.arg < 9 ? topic.arg : 0];
            out.icon_size = 12;
            break;
        // A kind without a case above is taken for a game mode and its number becomes a table
        // index, so a new non-mode topic needs its own case.
        default:
            mode_page(out, topic.kind, match, lang, keys, device);
            break;
    }
    return out;
}

}  // namespace kestrova::client::tutorial
