/*
 * Turns a key and a language into the words the campaign screens show, and a stage into its title.
 * The interface texts sit in one table indexed by the key's numeric value, so the table and the
 * CampaignText enum have to keep the same order. A stage takes two routes: its name comes from the
 * stage's own data, except for one level that can appear under a disguise, and its objective line
 * comes from the table through the index of its objective. The title joins the two. Apart from the
 * title, the texts are returned by reference and not copied.
 */
#include "client/campaign/campaign_texts.hpp"

#include <array>

#include "core/campaign/stages/stage.hpp"

namespace kestrova::client::campaign {

namespace {

using enum CampaignText;

// The table is a static inside a function, so it is built on the first call and exists before any
// caller reads it, even one that runs during static initialization. Each row holds Portuguese,
// English and Spanish, in that order, and its position is its key: Title is row 0 and BossByBoss
// is row 112, which makes the 113 of kCampaignTextCount. A new key needs its row at the same
// position and the count raised. The trailing name on each row is only a comment, so the compiler
// does not notice two rows swapped. A missing row would leave an empty entry at the end and shift
// the texts after the gap.
const std::array<Names, kCampaignTextCount>& table() {
    static const std::array<Names, kCampaignTextCount> kTexts{{
        {"Campanha", "Campaign", "Campaña"},  // Title
        {"Local e online com amigos", "Local & online with friends", "Local y en línea con amigos"},  // Subtitle
        {"Jogos salvos", "Saved games", "Partidas guardadas"},  // SavedGames
        {"Espaço", "Slot", "Espacio"},  // Slot
        {"vazio: novo jogo", "empty: new game", "vacío: partida nueva"},  // EmptySlot
        {"Novo jogo", "New game", "Partida nueva"},  // NewGame
        {"Dificuldade", "Difficulty", "Dificultad"},  // DifficultyLabel
        {"Fácil", "Easy", "Fácil"},  // Easy
        {"Normal", "Normal", "Normal"},  // Normal
        {"Difícil", "Hard", "Difícil"},  // Hard
        {"Fogo amigo", "Friendly fire", "Fuego amigo"},  // FriendlyFire
        {"o fogo dos aliados também machuca", "allies' fire also hurts", "el fuego de los aliados también daña"},  // FriendlyFireHint
        {"Começar", "Start", "Empezar"},  // Start
        {"Voltar", "Back", "Volver"},  // Back
        {"Apagar", "Delete", "Borrar"},  // Delete
        {"Apagar mesmo?", "Really delete?", "¿Borrar de verdad?"},  // ConfirmDelete
        {"Descer", "Go down", "Bajar"},  // GoDown
        {"Personagem", "Character", "Personaje"},  // Character
        {"Pessoas", "People", "Personas"},  // People
        {"Bots", "Bots", "Bots"},  // Bots
        {"ainda fechada", "still locked", "aún cerrada"},  // StillLocked
        {"elimine todos os inimigos", "defeat every enemy", "elimina a todos los enemigos"},  // GoalHunt
        {"ache as chaves", "find the keys", "encuentra las llaves"},  // GoalKeys
        {"acerte os interruptores com fogo", "hit the switches with fire", "acierta los interruptores con fuego"},  // GoalSwitches
        {"inimigos", "enemies", "enemigos"},  // Enemies
        {"chaves", "keys", "llaves"},  // Keys
        {"interruptores", "switches", "interruptores"},  // Switches
        {"solte os mineiros e leve-os à saída", "free the miners, take them out", "libera a los mineros y sácalos"},  // GoalRescue
        {"aguente até o elevador chegar", "hold out until the elevator arrives", "aguanta hasta que llegue el ascensor"},  // GoalSurvive
        {"destrua todos os alvos marcados", "blow up every marked target", "destruye todos los blancos marcados"},  // GoalTargets
        {"encha o vagonete de pepitas", "fill the cart with nuggets", "llena la vagoneta de pepitas"},  // GoalNuggets
        {"corra para a saída antes do gás", "run for the exit before the gas", "corre a la salida antes del gas"},  // GoalEscape
        {"mineiros", "miners", "mineros"},  // Miners
        {"ondas", "waves", "oleadas"},  // Waves
        {"alvos", "targets", "blancos"},  // Targets
        {"pepitas", "nuggets", "pepitas"},  // Nuggets
        {"gás em", "gas in", "gas en"},  // GasIn
        {"fuja!", "run!", "¡corre!"},  // RunShort
        {"LEVE-OS À SAÍDA!", "TAKE THEM TO THE EXIT!", "¡LLÉVALOS A LA SALIDA!"},  // TakeThemOut
        {"ONDA CHEGANDO!", "WAVE INCOMING!", "¡LLEGA UNA OLEADA!"},  // WaveIncoming
        {"O ELEVADOR ESTÁ CHEGANDO!", "THE ELEVATOR IS COMING!", "¡EL ASCENSOR ESTÁ LLEGANDO!"},  // ElevatorComing
        {"O GÁS ESTÁ AVANÇANDO!", "THE GAS IS ADVANCING!", "¡EL GAS AVANZA!"},  // GasAdvancing
        {"CORRA PARA A SAÍDA!", "RUN FOR THE EXIT!", "¡CORRE A LA SALIDA!"},  // RunForExit
        {"derrube o chefe", "bring down the boss", "derriba al jefe"},  // GoalBoss
        {"Vidas", "Lives", "Vidas"},  // Lives
        {"Tempo", "Time", "Tiempo"},  // Time
        {"abates", "kills", "bajas"},  // Kills
        {"mortes", "deaths", "muertes"},  // Deaths
        {"FASE CONCLUÍDA!", "LEVEL CLEARED!", "¡FASE COMPLETADA!"},  // LevelCleared
        {"SEM VIDAS", "OUT OF LIVES", "SIN VIDAS"},  // OutOfLives
        {"Mapa da mina", "Mine map", "Mapa de la mina"},  // MineMap
        {"Continuar", "Continue", "Continuar"},  // Continue
        {"concluída", "cleared", "completada"},  // Cleared
        {"no tempo", "on time", "a tiempo"},  // OnTime
        {"Amostra", "Sample", "Muestra"},  // Sample
        {"SAÍDA ABERTA!", "EXIT OPEN!", "¡SALIDA ABIERTA!"},  // ExitOpen
        {"A MINA ESTÁ FECHANDO!", "THE MINE IS CLOSING!", "¡LA MINA SE ESTÁ CERRANDO!"},  // MineClosing
        {"sem vidas: levante quem caiu", "no lives left: revive the fallen", "sin vidas: levanta a los caídos"},  // NoLivesHint
        {"sem Continuar: volta ao início da Profundidade", "no Continues left: back to the start of the Depth", "sin Continuar: vuelves al inicio de la Profundidad"},  // NoContinuesHint
        {"Seguir", "Go on", "Seguir"},  // GoOn
        {"Fechar", "Close", "Cerrar"},  // Close
        {"Pular", "Skip", "Saltar"},  // Skip
        {"Diário", "Journal", "Diario"},  // Journal
        {"Diário da Mina", "Mine Journal", "Diario de la Mina"},  // MineJournal
        {"Ainda não descoberta", "Not discovered yet", "Aún sin descubrir"},  // NotDiscovered
        {"Desça pela mina para registrar cenas no diário.", "Go down the mine to record scenes in the journal.", "Baja por la mina para registrar escenas en el diario."},  // JournalHint
        {"Rever", "Replay", "Rever"},  // Replay
        {"Final do ouro de tolo", "The fool's gold ending", "Final del oro de tontos"},  // FoolsGoldEnding
        {"Final verdadeiro", "The true ending", "Final verdadero"},  // TrueEnding
        {"Um jogo de", "A game by", "Un juego de"},  // GameBy
        {"Feito com", "Made with", "Hecho con"},  // MadeWith
        {"O jogo, as fases e os chefes", "The game, levels and bosses", "El juego, las fases y los jefes"},  // CreditsGame
        {"Escrito em C++20, com bibliotecas livres", "Written in C++20, with free libraries", "Escrito en C++20, con bibliotecas libres"},  // CreditsTools
        {"A arte em pixel", "The pixel art", "El arte en píxeles"},  // CreditsArt
        {"desenhada por código", "drawn by code", "dibujada por código"},  // CreditsArtHow
        {"A trilha sonora e os efeitos", "The soundtrack and sound effects", "La banda sonora y los efectos"},  // CreditsSound
        {"sintetizados por código", "synthesized by code", "sintetizados por código"},  // CreditsSoundHow
        {"Obrigado por descer a mina.", "Thanks for going down the mine.", "Gracias por bajar a la mina."},  // Thanks
        {"A mina continua aberta.", "The mine stays open.", "La mina sigue abierta."},  // MineStaysOpen
        {"Escolher", "Choose", "Elegir"},  // Choose
        {"Mudar", "Change", "Cambiar"},  // Change
        {"Opções", "Options", "Opciones"},  // Options
        {"Mapa", "Map", "Mapa"},  // Map
        {"Por enquanto, a mina termina aqui.", "For now, the mine ends here.", "Por ahora, la mina termina aquí."},  // MineEndsHere
        {"falta vencer:", "defeat first:", "falta vencer:"},  // DefeatFirst
        {"saída verdadeira", "true exit", "salida verdadera"},  // TrueExit
        {"Com amigos", "With friends", "Con amigos"},  // WithFriends
        {"Convidar", "Invite", "Invitar"},  // Invite
        {"Sair da sala", "Leave room", "Salir de la sala"},  // LeaveRoom
        {"O anfitrião escolhe", "The host chooses", "El anfitrión elige"},  // HostChooses
        {"Receber o crédito em", "Get the credit in", "Recibir el crédito en"},  // CreditIn
        {"As fases deste grupo contam para o seu jogo, sem mudar a sua rota.", "This group's levels count for your game, without changing your route.", "Las fases de este grupo cuentan para tu partida, sin cambiar tu ruta."},  // CreditInHint
        {"Jogo novo", "New game", "Partida nueva"},  // NewGameShort
        {"Não foi possível conectar ao servidor", "Could not connect to the server",
         "No se pudo conectar al servidor"},  // CouldNotConnect, as the online pages say it
        {"A campanha online está desligada neste servidor.", "Online campaign is off on this server.", "La campaña en línea está apagada en este servidor."},  // CoopOff
        {"O servidor recusou este jogo salvo.", "The server refused this saved game.", "El servidor rechazó esta partida guardada."},  // SaveRefused
        {"As fases deste jogo não são as do servidor. Atualize o jogo.", "This game's levels differ from the server's. Update the game.", "Las fases de este juego no son las del servidor. Actualiza el juego."},  // LevelsDiffer
        {"Sala", "Room", "Sala"},  // Room
        {"Corrida de Chefes", "Boss Rush", "Carrera de Jefes"},  // BossRushTitle
        {"Chefes", "Bosses", "Jefes"},  // Bosses
        {"Vença um final para destravar a Corrida de Chefes.", "Beat an ending to unlock the Boss Rush.", "Vence un final para desbloquear la Carrera de Jefes."},  // RushLocked
        {"Os chefes que vocês já venceram, em sequência, com um contador de vidas só.", "Every boss you have beaten, back to back, with one shared life counter.", "Todos los jefes que ya vencieron, seguidos, con un solo contador de vidas."},  // RushHint
        {"Chefe", "Boss", "Jefe"},  // Boss
        {"vencido", "beaten", "vencido"},  // Beaten
        {"Próximo chefe", "Next boss", "Siguiente jefe"},  // NextBoss
        {"Sair da corrida", "Leave the rush", "Salir de la carrera"},  // LeaveRush
        {"Corrida completa!", "Rush complete!", "¡Carrera completa!"},  // RushComplete
        {"Tempo total", "Total time", "Tiempo total"},  // TotalTime
        {"Recorde", "Record", "Récord"},  // RecordLabel
        {"Novo recorde!", "New record!", "¡Nuevo récord!"},  // NewRecord
        {"Melhor", "Best", "Mejor"},  // Best
        {"Continuar usados", "Continues used", "Continuar usados"},  // ContinuesUsed
        {"Chefe a chefe", "Boss by boss", "Jefe a jefe"},  // BossByBoss
    }};
    // The reference stays good for the rest of the program, which lets campaign_text hand out
    // references into the table.
    return kTexts;
}

// By objective kind, in the kinds' order.
constexpr std::array<CampaignText, 9> kObjectiveLines{GoalHunt,    GoalKeys,    GoalSwitches,
                                                      GoalBoss,    GoalRescue,  GoalSurvive,
                                                      GoalTargets, GoalNuggets, GoalEscape};

// The name shown in place of the false heart's own. It sits outside the table because it replaces
// a level's name and has no key. The columns follow the table's order: Portuguese, English,
// Spanish.
const Names kDisguise{"Coração Dourado", "Golden Heart", "Corazón Dorado"};

// Stage names come as core::Names, a different type from the Names of the table, so they are
// chosen here and not by pick. The result refers into `names` and is valid only as long as the
// stage that owns it.
const std::string& pick_name(const core::Names& names, Lang lang) {
    switch (lang) {
        case Lang::Pt:
            return names.pt;
        case Lang::Es:
            return names.es;
        // English leaves the switch to reach the return below. With no default label, a compiler
        // that checks enum switches can point here when a language is added.
        case Lang::En:
            break;
    }
    // English also serves as the fallback for a value that matches none of the cases, so every
    // path returns a name.
    return names.en;
}

}  // namespace

// The key is used directly as the row number, with no range check. A byte holding 255 for "no key"
// must be filtered out by the caller before it is cast and passed here, since the last valid row
// is 112.
const std::string& campaign_text(Lang lang, CampaignText key) {
    return pick(table()[static_cast<std::size_t>(key)], lang);
}

// Goes through two tables: the objective's index chooses a key in kObjectiveLines, and the key
// chooses the row. For example, index 3 gives GoalBoss, which is key 43, and in English that reads
// "bring down the boss". The two orders differ, GoalBoss being far from the other goals in the
// enum, so the index can't be turned into a key by adding an offset.
const std::string& objective_line(Lang lang, const core::Stage& stage) {
    // kObjectiveLines has nine entries, for indexes 0 to 8, in the order of the objective's
    // alternatives. A new kind, or a change in their order, has to be matched there, because this
    // lookup is unchecked.
    return campaign_text(lang, kObjectiveLines[stage.objective.index()]);
}

// Returns a reference to either the fixed disguise or the name inside `stage`, so a caller should
// treat it as valid only while the stage lives and copy it to keep it longer.
const std::string& level_name(Lang lang, const core::Stage& stage, bool heart_known) {
    // The match is on the stage's id, which is the same in every language, not on its displayed
    // name. For any other stage `heart_known` has no effect. If the content renames this id, the
    // disguise stops applying and the level's own name shows from the start.
    const bool disguised = stage.id == "falso-coracao" && !heart_known;
    return disguised ? pick(kDisguise, lang) : pick_name(stage.nome, lang);
}

// Builds a new string, so unlike level_name the result doesn't depend on the stage staying alive.
// `heart_known` changes only the first line: the objective line is the stage's real one even under
// the disguise. With the disguise on and an objective at index 3, English gives "Golden Heart", a
// line break, then "bring down the boss".
std::string node_title(Lang lang, const core::Stage& stage, bool heart_known) {
    return level_name(lang, stage, heart_known) + "\n" + objective_line(lang, stage);
}

}  // namespace kestrova::client::campaign
