/*
 * Gives the menu its words in Portuguese, English and Spanish. The three large tables pair each
 * text with its enum name, and in_order proves at compile time that a name's number is its row,
 * which is what lets named fetch a text by plain indexing. Lists that go by a small number, such
 * as the actions, are read through keyed. The public functions choose a table and pass the
 * language on, and the label functions join such texts into a new string. All data is constant and
 * no language is remembered, so the calls need no order.
 */
#include "client/menu/texts.hpp"

#include <array>

#include "base/check.hpp"

namespace kestrova::client::menu {

namespace {

// A table's texts beside their names, in the names' order.
template <typename Id>
struct Words {
    // Read by in_order during compilation and not by named, so the id guards the order of the rows
    // but takes no part in a lookup.
    Id id;
    // Portuguese, English and Spanish, in this order in each row. A text put in the wrong place
    // shows in the wrong language, and no check here notices, because in_order looks at the ids
    // and not at the words.
    Tri words;
};
// Takes the table as a reference to an array, so N is the true number of rows and not a value to
// keep up to date by hand. It relies on an enum numbered from 0 without gaps and closed by Count;
// a name given a number out of sequence makes the check fail.
template <typename Id, std::size_t N>
constexpr bool in_order(const Words<Id> (&table)[N]) {
    // Each id must equal its position. With BotsCpu and Play swapped, position 1 would hold Play,
    // whose number is 2, and the result is false. A doubled row fails in the same way, since its
    // second copy stands one place later than its id says.
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(table[i].id) != i) return false;
    // The loop alone cannot see a name missing from the end: without the last row, the rows before
    // it still match. Comparing N with Count catches that, so a name added just before Count needs
    // its row before the build passes.
    return N == static_cast<std::size_t>(Id::Count);
}

// Words of the menus, the match display and the results. WinsTheMatch and TeamWins hold one {} and
// YourTeamPlaced two, the place before the total; menu_text returns the braces as they are and
// leaves filling them to the caller, so a translation must keep their number and order. Numbers
// inside the words are plain text: the 5 s of CaptureCancel does not follow the time limit if that
// changes. Point, Win and Nugget are the singulars of Points, Wins and Nuggets, and the caller has
// to choose by the count.
constexpr Words<MenuText> kMenu[] = {
    {MenuText::Players, {"Jogadores", "Players", "Jugadores"}},
    {MenuText::BotsCpu, {"Bots (CPU)", "Bots (CPU)", "Bots (CPU)"}},
    {MenuText::Play, {"Jogar", "Play", "Jugar"}},
    {MenuText::Options, {"Opções", "Options", "Opciones"}},
    {MenuText::Quit, {"Sair", "Quit", "Salir"}},
    {MenuText::Language, {"Idioma", "Language", "Idioma"}},
    {MenuText::Music, {"Música", "Music", "Música"}},
    {MenuText::SoundEffects, {"Efeitos", "Sound effects", "Efectos"}},
    {MenuText::Controls, {"Controles", "Controls", "Controles"}},
    {MenuText::SoundTest, {"Teste de som", "Sound test", "Prueba de sonido"}},
    {MenuText::Back, {"Voltar", "Back", "Volver"}},
    {MenuText::RestoreDefaults, {"Restaurar padrão", "Restore defaults", "Restaurar valores"}},
    {MenuText::Gamepad, {"Controle", "Gamepad", "Mando"}},
    {MenuText::NoPad, {"nenhum", "none", "ninguno"}},
    {MenuText::PressKey, {"Aperte uma tecla…", "Press a key…", "Pulsa una tecla…"}},
    {MenuText::PressPadButton, {"Aperte um botão no controle…", "Press a gamepad button…", "Pulsa un botón del mando…"}},
    {MenuText::CaptureCancel, {"(clique ou espere 5 s para cancelar)", "(click or wait 5 s to cancel)", "(haz clic o espera 5 s para cancelar)"}},
    {MenuText::KeysAndArrows, {"Setas: escolher/mudar   Enter: confirmar   Esc: voltar", "Arrows: select/change   Enter: confirm   Esc: back", "Flechas: elegir/cambiar   Enter: confirmar   Esc: volver"}},
    {MenuText::BindingKeys, {"Enter: trocar a tecla/botão   Esc: voltar", "Enter: change key/button   Esc: back", "Enter: cambiar tecla/botón   Esc: volver"}},
    {MenuText::Danger, {"PERIGO!", "DANGER!", "¡PELIGRO!"}},
    {MenuText::Go, {"VAI!", "GO!", "¡YA!"}},
    {MenuText::Draw, {"Empate!", "Draw!", "¡Empate!"}},
    {MenuText::Paused, {"PAUSADO", "PAUSED", "PAUSA"}},
    {MenuText::By, {"por", "by", "por"}},
    {MenuText::Resume, {"Continuar", "Resume", "Continuar"}},
    {MenuText::HowToPlay, {"Como jogar", "How to play", "Cómo jugar"}},
    {MenuText::QuitToMenu, {"Sair para o menu", "Quit to menu", "Salir al menú"}},
    {MenuText::Cpu, {"CPU", "CPU", "CPU"}},
    {MenuText::GamepadNote, {"(controle)", "(gamepad)", "(mando)"}},
    {MenuText::NewMatch, {"Nova partida", "New match", "Nueva partida"}},
    {MenuText::Mode, {"Modo", "Mode", "Modo"}},
    {MenuText::Map, {"Mapa", "Map", "Mapa"}},
    {MenuText::Rules, {"Regras", "Rules", "Reglas"}},
    {MenuText::Start, {"Começar", "Start", "Empezar"}},
    {MenuText::WinsToMatch, {"Vitórias para ganhar", "Wins to take the match", "Victorias para ganar"}},
    {MenuText::Time, {"Tempo", "Time", "Tiempo"}},
    {MenuText::SuddenDeath, {"Morte súbita", "Sudden death", "Muerte súbita"}},
    {MenuText::RespawnAfter, {"Renascer em", "Respawn after", "Reaparecer en"}},
    {MenuText::Items, {"Itens", "Items", "Objetos"}},
    {MenuText::Curses, {"Maldições", "Curses", "Maldiciones"}},
    {MenuText::Arsenal, {"Arsenal (tudo no máximo)", "Arsenal (start maxed out)", "Arsenal (todo al máximo)"}},
    {MenuText::Yes, {"Sim", "Yes", "Sí"}},
    {MenuText::No, {"Não", "No", "No"}},
    {MenuText::TimeUp, {"TEMPO!", "TIME!", "¡TIEMPO!"}},
    {MenuText::Overtime, {"PRORROGAÇÃO!", "OVERTIME!", "¡PRÓRROGA!"}},
    {MenuText::PlayAgain, {"Jogar de novo", "Play again", "Jugar otra vez"}},
    {MenuText::Points, {"pontos", "points", "puntos"}},
    {MenuText::Wins, {"vitórias", "wins", "victorias"}},
    {MenuText::Kos, {"abates", "KOs", "bajas"}},
    {MenuText::Deaths, {"mortes", "deaths", "muertes"}},
    {MenuText::SelfKos, {"autoexpl.", "self-KOs", "autoexpl."}},
    {MenuText::Final, {"fim", "final", "fin"}},
    {MenuText::HideScore, {"Esconder placar no fim", "Hide score at the end", "Ocultar marcador al final"}},
    {MenuText::ScoreHidden, {"PLACAR OCULTO!", "SCORE HIDDEN!", "¡MARCADOR OCULTO!"}},
    {MenuText::Tiles, {"células", "tiles", "casillas"}},
    {MenuText::GoldRush, {"CORRIDA DO OURO!", "GOLD RUSH!", "¡FIEBRE DEL ORO!"}},
    {MenuText::Nuggets, {"pepitas", "nuggets", "pepitas"}},
    {MenuText::InBag, {"no saco", "in bag", "en la bolsa"}},
    {MenuText::Picked, {"pegas", "picked", "recogidas"}},
    {MenuText::Spilled, {"derramadas", "spilled", "perdidas"}},
    {MenuText::Slots, {"Vagas", "Slots", "Plazas"}},
    {MenuText::Alive, {"VIVOS", "ALIVE", "VIVOS"}},
    {MenuText::GasIn, {"GÁS EM", "GAS IN", "GAS EN"}},
    {MenuText::GasClosingIn, {"GÁS FECHANDO", "GAS CLOSING IN", "GAS CERRANDO"}},
    {MenuText::FinalZone, {"ZONA FINAL", "FINAL ZONE", "ZONA FINAL"}},
    {MenuText::Radar, {"RADAR", "RADAR", "RADAR"}},
    {MenuText::Live, {"AO VIVO", "LIVE", "EN VIVO"}},
    {MenuText::Breath, {"FÔLEGO", "BREATH", "ALIENTO"}},
    {MenuText::Truce, {"TRÉGUA", "TRUCE", "TREGUA"}},
    {MenuText::NewZone, {"NOVA ZONA!", "NEW ZONE!", "¡NUEVA ZONA!"}},
    {MenuText::GasIsClosingIn, {"O GÁS ESTÁ FECHANDO!", "THE GAS IS CLOSING IN!", "¡EL GAS SE ESTÁ CERRANDO!"}},
    {MenuText::Watching, {"ASSISTINDO", "WATCHING", "OBSERVANDO"}},
    {MenuText::SwitchSpectated, {"bomba / detonar: trocar", "bomb / detonate: switch", "bomba / detonar: cambiar"}},
    {MenuText::LeavingCountsAsLoss, {"Sair agora conta como derrota", "Leaving now counts as a loss", "Salir ahora cuenta como derrota"}},
    {MenuText::LeaveAnyway, {"Sair mesmo assim", "Leave anyway", "Salir igual"}},
    {MenuText::TabMap, {"Tab: mapa", "Tab: map", "Tab: mapa"}},
    {MenuText::HintSelect, {"escolher", "select", "elegir"}},
    {MenuText::HintChange, {"mudar", "change", "cambiar"}},
    {MenuText::HintConfirm, {"confirmar", "confirm", "confirmar"}},
    {MenuText::HintBack, {"voltar", "back", "volver"}},
    {MenuText::HintChangeBinding, {"trocar tecla/botão", "change key/button", "cambiar tecla/botón"}},
    {MenuText::HintSwitchTab, {"trocar parte", "switch tab", "cambiar parte"}},
    {MenuText::HintSwitchBoard, {"trocar ranking", "switch board", "cambiar ranking"}},
    {MenuText::HintMode, {"modo", "mode", "modo"}},
    {MenuText::HintSection, {"seção", "section", "sección"}},
    {MenuText::HintPlay, {"tocar", "play", "reproducir"}},
    {MenuText::ScreenShake, {"Tremor da tela", "Screen shake", "Temblor de pantalla"}},
    {MenuText::Flashes, {"Clarões", "Flashes", "Destellos"}},
    {MenuText::VisualEffects, {"Efeitos visuais", "Visual effects", "Efectos visuales"}},
    {MenuText::OthersTaunts, {"Provocações dos outros", "Others' taunts", "Provocaciones de otros"}},
    {MenuText::TauntsAll, {"todas", "all", "todas"}},
    {MenuText::TauntsFriends, {"só de amigos", "friends only", "solo de amigos"}},
    {MenuText::TauntsNone, {"nenhuma", "none", "ninguna"}},
    {MenuText::EffectsMinimal, {"mínimos", "minimal", "mínimos"}},
    {MenuText::EffectsLight, {"leves", "light", "ligeros"}},
    {MenuText::EffectsFull, {"completos", "full", "completos"}},
    {MenuText::Resolution, {"Resolução", "Resolution", "Resolución"}},
    {MenuText::ResolutionHigh, {"alta", "high", "alta"}},
    {MenuText::ResolutionMedium, {"média", "medium", "media"}},
    {MenuText::ResolutionLow, {"baixa", "low", "baja"}},
    {MenuText::Online, {"Online", "Online", "En línea"}},
    {MenuText::Reconnecting, {"Reconectando…", "Reconnecting…", "Reconectando…"}},
    {MenuText::BackToRoom, {"Voltar para a sala", "Back to room", "Volver a la sala"}},
    {MenuText::BackToGroup, {"Voltar para o grupo", "Back to the group", "Volver al grupo"}},
    {MenuText::LeaveRoom, {"Sair da sala", "Leave room", "Salir de la sala"}},
    {MenuText::Connecting, {"Conectando…", "Connecting…", "Conectando…"}},
    {MenuText::YourName, {"Seu nome", "Your name", "Tu nombre"}},
    {MenuText::CreateRoom, {"Criar sala", "Create room", "Crear sala"}},
    {MenuText::JoinWithCode, {"Entrar com código", "Join with code", "Entrar con código"}},
    {MenuText::Server, {"Servidor", "Server", "Servidor"}},
    {MenuText::RoomCode, {"Código da sala", "Room code", "Código de sala"}},
    {MenuText::BotsInEmptySlots, {"Bots nas vagas livres", "Bots in empty slots", "Bots en plazas libres"}},
    {MenuText::Ready, {"Pronto", "Ready", "Listo"}},
    {MenuText::Host, {"anfitrião", "host", "anfitrión"}},
    {MenuText::ReadyMark, {"pronto", "ready", "listo"}},
    {MenuText::Waiting, {"esperando", "waiting", "esperando"}},
    {MenuText::ReadOnly, {"só leitura", "read only", "solo lectura"}},
    {MenuText::MatchInProgress, {"Partida em andamento…", "Match in progress…", "Partida en curso…"}},
    {MenuText::Typing, {"Digite o texto   Enter: confirmar   Esc: cancelar", "Type the text   Enter: confirm   Esc: cancel", "Escribe el texto   Enter: confirmar   Esc: cancelar"}},
    {MenuText::WhichItems, {"Quais itens", "Which items", "Qué objetos"}},
    {MenuText::BackToEditor, {"Voltar ao editor", "Back to the editor", "Volver al editor"}},
    {MenuText::BackToMaps, {"Voltar aos mapas", "Back to the maps", "Volver a los mapas"}},
    {MenuText::Point, {"ponto", "point", "punto"}},
    {MenuText::Win, {"vitória", "win", "victoria"}},
    {MenuText::Nugget, {"pepita", "nugget", "pepita"}},
    {MenuText::YouWin, {"Você venceu!", "You win!", "¡Ganaste!"}},
    {MenuText::WinsTheMatch, {"{} venceu a partida!", "{} wins the match!", "¡{} gana la partida!"}},
    {MenuText::YourTeamWins, {"Seu time venceu!", "Your team wins!", "¡Tu equipo gana!"}},
    {MenuText::TeamWins, {"O time de {} venceu!", "{}'s team wins!", "¡El equipo de {} gana!"}},
    {MenuText::YourTeamPlaced, {"Seu time ficou em {} de {}", "Your team placed {} of {}", "Tu equipo quedó {} de {}"}},
};
// Stops the build when a row of kMenu is missing, doubled or out of place. Without it the code
// would still compile and menu_text would return another name's words, since the lookup goes by
// position alone. A new text needs its name in the enum and its row in the table at the same
// place.
static_assert(in_order(kMenu));

// Words about the account, ranked play, the leaderboard and friends. Some texts repeat: Points
// stands here and in kMenu, Friends and FriendsList read the same, and so do Total and GamesTotal.
// Each is a row of its own, so a change to one leaves the others as they were. Rules quoted in the
// sentences, such as the 6-digit code and nicknames of 3 to 16 letters, are fixed words and must
// be edited in all three languages when the rule changes.
constexpr Words<AccountText> kAccount[] = {
    {AccountText::SignIn, {"Entrar", "Sign in", "Entrar"}},
    {AccountText::Ranked, {"Ranqueada", "Ranked", "Clasificatoria"}},
    {AccountText::SignInForRanked, {"Entre para jogar a Ranqueada", "Sign in to play Ranked", "Inicia sesión para jugar la Clasificatoria"}},
    {AccountText::Leaderboard, {"Ranking", "Leaderboard", "Ranking"}},
    {AccountText::Account, {"Conta", "Account", "Cuenta"}},
    {AccountText::Email, {"E-mail", "Email", "Correo"}},
    {AccountText::SendCode, {"Enviar código", "Send code", "Enviar código"}},
    {AccountText::Code, {"Código", "Code", "Código"}},
    {AccountText::ResendCode, {"Reenviar código", "Resend code", "Reenviar código"}},
    {AccountText::UseAnotherEmail, {"Usar outro e-mail", "Use another email", "Usar otro correo"}},
    {AccountText::Nickname, {"Apelido", "Nickname", "Apodo"}},
    {AccountText::BirthYear, {"Ano de nascimento", "Birth year", "Año de nacimiento"}},
    {AccountText::Clan, {"Clã", "Clan", "Clan"}},
    {AccountText::ClanWeeklyGoal, {"Jogue com seu grupo: a meta semanal recompensa todos que ajudam", "Play with your group: the weekly goal rewards everyone who helps", "Juega con tu grupo: la meta semanal premia a todos los que ayudan"}},
    {AccountText::BirthYearSaved, {"Ano de nascimento salvo", "Birth year saved", "Año de nacimiento guardado"}},
    {AccountText::CreateAccount, {"Criar conta", "Create account", "Crear cuenta"}},
    {AccountText::EnterEmail, {"Digite seu e-mail: mandamos um código de 6 dígitos para entrar ou criar a conta", "Enter your email: we send a 6-digit code to sign in or create your account", "Escribe tu correo: te enviamos un código de 6 dígitos para entrar o crear la cuenta"}},
    {AccountText::PickNickname, {"Primeira vez por aqui! Escolha um apelido de 3 a 16 letras: ele é único e os outros o veem", "First time here! Pick a nickname of 3 to 16 letters: it is unique and others see it", "¡Primera vez por aquí! Elige un apodo de 3 a 16 letras: es único y los demás lo ven"}},
    {AccountText::Sending, {"Enviando…", "Sending…", "Enviando…"}},
    {AccountText::Checking, {"Verificando…", "Checking…", "Verificando…"}},
    {AccountText::FindMatch, {"Buscar partida", "Find match", "Buscar partida"}},
    {AccountText::AnyMode, {"Qualquer modo", "Any mode", "Cualquier modo"}},
    {AccountText::PickAMode, {"Escolha pelo menos um modo", "Pick at least one mode", "Elige al menos un modo"}},
    {AccountText::Selected, {"Escolhido", "Selected", "Elegido"}},
    {AccountText::Select, {"Escolher", "Select", "Elegir"}},
    {AccountText::FindSquad, {"Buscar esquadrão", "Find a squad", "Buscar escuadrón"}},
    {AccountText::Loading, {"Carregando…", "Loading…", "Cargando…"}},
    {AccountText::Season, {"Temporada", "Season", "Temporada"}},
    {AccountText::Current, {"atual", "current", "actual"}},
    {AccountText::LookingForMatch, {"Procurando partida…", "Looking for a match…", "Buscando partida…"}},
    {AccountText::WaitingTime, {"Tempo de espera", "Waiting time", "Tiempo de espera"}},
    {AccountText::Cancel, {"Cancelar", "Cancel", "Cancelar"}},
    {AccountText::MatchFound, {"Partida encontrada", "Match found", "Partida encontrada"}},
    {AccountText::Starting, {"Começando…", "Starting…", "Empezando…"}},
    {AccountText::LeaveAbandons, {"Sair (conta como abandono)", "Leave (counts as abandoning)", "Salir (cuenta como abandono)"}},
    {AccountText::LeavingRankedAbandons, {"Sair da partida ranqueada conta como abandono: último lugar", "Leaving a ranked match counts as abandoning: last place", "Salir de una partida clasificatoria cuenta como abandono: último lugar"}},
    {AccountText::Total, {"Total", "Total", "Total"}},
    {AccountText::You, {"você", "you", "tú"}},
    {AccountText::Page, {"Página", "Page", "Página"}},
    {AccountText::NobodyHereYet, {"Ninguém aqui ainda", "Nobody here yet", "Todavía no hay nadie"}},
    {AccountText::ViewProfile, {"Ver perfil", "View profile", "Ver perfil"}},
    {AccountText::Peak, {"pico", "peak", "máximo"}},
    {AccountText::PastSeasons, {"Temporadas passadas", "Past seasons", "Temporadas pasadas"}},
    {AccountText::NoFinishedSeasons, {"Nenhuma temporada encerrada ainda", "No finished seasons yet", "Todavía no hay temporadas terminadas"}},
    {AccountText::Games, {"Partidas", "Games", "Partidas"}},
    {AccountText::GamesTotal, {"Total", "Total", "Total"}},
    {AccountText::NoGamesYet, {"sem partidas", "no games yet", "sin partidas"}},
    {AccountText::SignOutHere, {"Sair deste aparelho", "Sign out of this device", "Cerrar sesión en este dispositivo"}},
    {AccountText::SignOutEverywhere, {"Sair de todos os aparelhos", "Sign out of all devices", "Cerrar sesión en todos los dispositivos"}},
    {AccountText::DeleteAccount, {"Excluir conta", "Delete account", "Eliminar cuenta"}},
    {AccountText::NicknameChanged, {"Apelido alterado", "Nickname changed", "Apodo cambiado"}},
    {AccountText::EmailChanged, {"E-mail alterado", "Email changed", "Correo cambiado"}},
    {AccountText::AccountDeleted, {"Conta excluída", "Account deleted", "Cuenta eliminada"}},
    {AccountText::SignedOut, {"Você saiu da conta", "You signed out", "Cerraste sesión"}},
    {AccountText::CalculatingPoints, {"calculando pontos…", "calculating points…", "calculando puntos…"}},
    {AccountText::PointsUnavailable, {"pontos indisponíveis", "points unavailable", "puntos no disponibles"}},
    {AccountText::ShieldHeld, {"O escudo segurou sua queda", "The shield held your fall", "El escudo frenó tu caída"}},
    {AccountText::AbandonedLastPlace, {"Você abandonou a partida: último lugar", "You abandoned the match: last place", "Abandonaste la partida: último lugar"}},
    {AccountText::Of, {"de", "of", "de"}},
    {AccountText::Points, {"pontos", "points", "puntos"}},
    {AccountText::Friends, {"Amigos", "Friends", "Amigos"}},
    {AccountText::AddFriend, {"Adicionar amigo", "Add friend", "Añadir amigo"}},
    {AccountText::Invites, {"Convites", "Invites", "Invitaciones"}},
    {AccountText::FriendRequests, {"Pedidos de amizade", "Friend requests", "Solicitudes de amistad"}},
    {AccountText::FriendsList, {"Amigos", "Friends", "Amigos"}},
    {AccountText::SentRequests, {"Pedidos enviados", "Sent requests", "Solicitudes enviadas"}},
    {AccountText::Accept, {"Aceitar", "Accept", "Aceptar"}},
    {AccountText::Decline, {"Recusar", "Decline", "Rechazar"}},
    {AccountText::Remove, {"Remover", "Remove", "Quitar"}},
    {AccountText::Join, {"Entrar", "Join", "Unirse"}},
    {AccountText::Invite, {"Convidar", "Invite", "Invitar"}},
    {AccountText::Invited, {"Convidado", "Invited", "Invitado"}},
    {AccountText::Dismiss, {"Ignorar", "Dismiss", "Ignorar"}},
    {AccountText::RequestSent, {"pedido enviado", "request sent", "solicitud enviada"}},
    {AccountText::WantsToBeFriends, {"quer sua amizade", "wants to be friends", "quiere ser tu amigo"}},
    {AccountText::NoFriendsYet, {"Você ainda não tem amigos. Digite o apelido de alguém acima e mande um pedido.", "You have no friends yet. Type someone's nickname above and send a request.", "Todavía no tienes amigos. Escribe arriba el apodo de alguien y envía una solicitud."}},
    {AccountText::Online, {"Online", "Online", "En línea"}},
    {AccountText::Offline, {"Offline", "Offline", "Desconectado"}},
    {AccountText::InYourRoom, {"Na sua sala", "In your room", "En tu sala"}},
    {AccountText::Full, {"cheia", "full", "llena"}},
    {AccountText::NicknameNotFound, {"Não achamos ninguém com esse apelido", "We could not find anyone with that nickname", "No encontramos a nadie con ese apodo"}},
    {AccountText::InviteFriends, {"Convidar amigos", "Invite friends", "Invitar amigos"}},
    {AccountText::AddToFriends, {"Adicionar aos amigos", "Add to friends", "Añadir a amigos"}},
    {AccountText::AreFriends, {"Vocês são amigos", "You are friends", "Son amigos"}},
    {AccountText::FriendRequestSent, {"Pedido de amizade enviado", "Friend request sent", "Solicitud de amistad enviada"}},
    {AccountText::FinishMatchToJoin, {"termine a partida para entrar", "finish the match to join", "termina la partida para entrar"}},
    {AccountText::LeaveQueueToJoin, {"saia da fila para entrar", "leave the queue to join", "sal de la cola para entrar"}},
};
// AccountText numbers its names from 0 again and has a Count of its own, so kAccount needs its own
// check; the one on kMenu says nothing about these rows.
static_assert(in_order(kAccount));

// Sentences that explain a row or a page, together with short labels, section titles and the names
// of the bot levels. They quote limits as plain text, among them 4 modes, 30 days between nickname
// changes, the last 15 seconds and a 4-letter room code, and nothing here keeps those in step with
// the real values. InviteMessage ends in a colon and holds no link, so the link has to follow it.
// GameName reads the same in each language but still fills all three places, because it is picked
// by language like the other rows.
constexpr Words<HintText> kHint[] = {
    {HintText::AgainstBotsOrFriends, {"Contra bots ou amigos no mesmo PC", "Against bots or friends on one PC", "Contra bots o amigos en un PC"}},
    {HintText::YouAgainstBots, {"Você contra os bots", "You against the bots", "Tú contra los bots"}},
    {HintText::ClimbTheLeagues, {"Suba de liga em 4 modos", "Climb the leagues in 4 modes", "Sube de liga en 4 modos"}},
    {HintText::SignInToPlay, {"Entre na conta para jogar", "Sign in to play", "Inicia sesión para jugar"}},
    {HintText::WithFriends, {"Com amigos", "With friends", "Con amigos"}},
    {HintText::CreateRoomSendLink, {"Crie uma sala e mande o link", "Create a room, send the link", "Crea una sala y manda el enlace"}},
    {HintText::OpenRoom, {"Sala aberta", "Open room", "Sala abierta"}},
    {HintText::Local, {"LOCAL", "LOCAL", "LOCAL"}},
    {HintText::OnlineTag, {"ONLINE", "ONLINE", "EN LÍNEA"}},
    {HintText::YourName, {"Seu nome", "Your name", "Tu nombre"}},
    {HintText::RoomCode, {"Código da sala", "Room code", "Código de sala"}},
    {HintText::ServerAddress, {"Endereço do servidor", "Server address", "Dirección del servidor"}},
    {HintText::YourEmail, {"Seu e-mail", "Your email", "Tu correo"}},
    {HintText::SixDigitCode, {"Código de 6 dígitos", "6-digit code", "Código de 6 dígitos"}},
    {HintText::Nickname, {"Apelido", "Nickname", "Apodo"}},
    {HintText::BirthYear, {"Ano de nascimento", "Birth year", "Año de nacimiento"}},
    {HintText::ClanName, {"Nome do clã", "Clan name", "Nombre del clan"}},
    {HintText::FindClan, {"Buscar um clã", "Find a clan", "Buscar un clan"}},
    {HintText::FriendNickname, {"Apelido do amigo", "Friend's nickname", "Apodo del amigo"}},
    {HintText::Guest, {"Convidado", "Guest", "Invitado"}},
    {HintText::SignInOrUp, {"Entre ou cadastre-se", "Sign in or sign up", "Inicia sesión o regístrate"}},
    {HintText::AccountOffline, {"Conta (offline)", "Account (offline)", "Cuenta (sin conexión)"}},
    {HintText::Home, {"Início", "Home", "Inicio"}},
    {HintText::PlayWithFriends, {"Jogar com amigos", "Play with friends", "Jugar con amigos"}},
    {HintText::PrivateRoom, {"Sala privada", "Private room", "Sala privada"}},
    {HintText::ShareWithFriends, {"mande para os amigos", "share it with friends", "compártela con amigos"}},
    {HintText::ShareInvitation, {"Compartilhar convite", "Share invitation", "Compartir invitación"}},
    {HintText::LinkCopied, {"Link copiado!", "Link copied!", "¡Enlace copiado!"}},
    {HintText::InvitationSent, {"Convite enviado!", "Invitation sent!", "¡Invitación enviada!"}},
    {HintText::CopyLinkAtTop, {"Copie o link lá em cima", "Copy the link at the top", "Copia el enlace de arriba"}},
    {HintText::CouldNotCopyLink, {"Não deu para copiar o link", "Could not copy the link", "No se pudo copiar el enlace"}},
    {HintText::GameName, {"Kestrova", "Kestrova", "Kestrova"}},
    {HintText::InviteMessage, {"Vem jogar Kestrova comigo! O link já entra na sala:", "Come play Kestrova with me! This link takes you to my room:", "¡Ven a jugar Kestrova conmigo! El enlace te lleva a mi sala:"}},
    {HintText::AboutShareInvite, {"Quem abrir o link entra nesta sala", "Whoever opens the link joins this room", "Quien abra el enlace entra en esta sala"}},
    {HintText::AboutRoomSlots, {"Vagas da partida: as vazias viram bots", "Match slots: empty ones become bots", "Plazas de la partida: las vacías son bots"}},
    {HintText::YourTeam, {"Seu time", "Your team", "Tu equipo"}},
    {HintText::FindRankedMatch, {"Buscar partida ranqueada", "Find ranked match", "Buscar partida clasificatoria"}},
    {HintText::CancelSearch, {"Cancelar busca", "Cancel search", "Cancelar búsqueda"}},
    {HintText::LookingForOpponents, {"Procurando adversários", "Looking for opponents", "Buscando rivales"}},
    {HintText::AboutTeamSearch, {"Para buscar: todos com conta e prontos, até 4", "To search: everyone signed in and ready, up to 4", "Para buscar: todos con sesión y listos, hasta 4"}},
    {HintText::BattleRoyaleSquads, {"Esquadrões do Battle Royale", "Battle Royale squads", "Escuadrones de Battle Royale"}},
    {HintText::AboutSquads, {"Sozinho: completa um time com outras pessoas. Com amigos: crie uma sala em esquadrão", "Alone: joins a team with others. With friends: create a squads room", "Solo: se une a un equipo con otros. Con amigos: crea una sala en escuadrón"}},
    {HintText::RoyaleTag, {"BR", "BR", "BR"}},
    {HintText::AboutRoomTeam, {"Em qual time você joga (as vagas vazias são bots)", "Which team you play on (empty places are bots)", "En qué equipo juegas (las plazas vacías son bots)"}},
    {HintText::Team, {"Time", "Team", "Equipo"}},
    {HintText::People, {"pessoas", "people", "personas"}},
    {HintText::Person, {"pessoa", "person", "persona"}},
    {HintText::SectionGame, {"Jogo", "Game", "Juego"}},
    {HintText::SectionAudio, {"Áudio", "Audio", "Audio"}},
    {HintText::SectionVideo, {"Vídeo", "Video", "Vídeo"}},
    {HintText::SectionOnline, {"Online", "Online", "En línea"}},
    {HintText::Preview, {"Prévia", "Preview", "Vista previa"}},
    {HintText::Keyboard, {"Teclado", "Keyboard", "Teclado"}},
    {HintText::Gamepad, {"Controle", "Gamepad", "Mando"}},
    {HintText::AboutBinding, {"Enter numa linha e aperte a tecla nova. Uma tecla só faz uma coisa: ligar uma tecla tira ela de onde estava.", "Press Enter on a row, then the new key. A key does one thing only: binding it removes it from where it was.", "Enter en una fila y pulsa la tecla nueva. Una tecla hace una sola cosa: asignarla la quita de donde estaba."}},
    {HintText::AboutRestoreControls, {"Volta as teclas e os controles de todos os jogadores ao padrão", "Puts every player's keys and gamepad back to the defaults", "Vuelve las teclas y mandos de todos los jugadores a los valores por defecto"}},
    {HintText::Music, {"Música", "Music", "Música"}},
    {HintText::SoundEffects, {"Efeitos sonoros", "Sound effects", "Efectos de sonido"}},
    {HintText::Playing, {"Tocando:", "Playing:", "Sonando:"}},
    {HintText::AboutBirthYear, {"Só o ano. Menor de 18 tem um limite de compras por mês", "Just the year. Under 18 has a monthly purchase limit", "Solo el año. Menores de 18 tienen un límite de compras por mes"}},
    {HintText::AboutNickname, {"Como os outros veem você; dá para trocar uma vez a cada 30 dias", "How others see you; you can change it once every 30 days", "Cómo te ven los demás; puedes cambiarlo una vez cada 30 días"}},
    {HintText::AboutEmail, {"Onde chega o código de entrada; trocar pede um código no e-mail novo", "Where the sign-in code arrives; changing it asks for a code at the new email", "Donde llega el código para entrar; cambiarlo pide un código en el correo nuevo"}},
    {HintText::AboutProfile, {"Suas ligas, estatísticas e temporadas passadas", "Your ranks, stats and past seasons", "Tus ligas, estadísticas y temporadas pasadas"}},
    {HintText::AboutSendCode, {"Mandamos um código de 6 dígitos para ele", "We send a 6-digit code to it", "Le enviamos un código de 6 dígitos"}},
    {HintText::ChangeEmail, {"Trocar e-mail", "Change email", "Cambiar correo"}},
    {HintText::AboutEmailCode, {"Digite o código que chegou no e-mail novo para confirmar a troca", "Type the code that arrived at the new email to confirm the change", "Escribe el código que llegó al correo nuevo para confirmar el cambio"}},
    {HintText::AboutDeleteAccount, {"Isto exclui a conta: o e-mail, os pontos, os diamantes e o passe. Não dá para desfazer.", "This deletes the account: the email, points, diamonds and pass. It cannot be undone.", "Esto elimina la cuenta: el correo, los puntos, los diamantes y el pase. No se puede deshacer."}},
    {HintText::SignInOrCreate, {"Entre ou crie sua conta", "Sign in or create your account", "Inicia sesión o crea tu cuenta"}},
    {HintText::AboutRanked, {"Ranqueada em 4 modos, com ligas e temporadas", "Ranked in 4 modes, with leagues and seasons", "Clasificatoria en 4 modos, con ligas y temporadas"}},
    {HintText::AboutFriends, {"Amigos e convites para as suas salas", "Friends and invitations to your rooms", "Amigos e invitaciones a tus salas"}},
    {HintText::AboutShop, {"Moedas, visuais e o Passe da Temporada", "Coins, looks and the Season Pass", "Monedas, aspectos y el Pase de Temporada"}},
    {HintText::AboutSignIn, {"Sem senha: basta um código por e-mail", "No password: a code by email is enough", "Sin contraseña: basta un código por correo"}},
    {HintText::Squad, {"Esquadrão", "Squad", "Escuadrón"}},
    {HintText::AboutHumans, {"Pessoas jogando neste computador, cada uma com seus controles", "People playing on this computer, each with their own controls", "Personas jugando en este ordenador, cada una con sus controles"}},
    {HintText::AboutBots, {"Mineiros controlados pelo computador", "Miners controlled by the computer", "Mineros controlados por el ordenador"}},
    {HintText::AboutSlots, {"Mineiros na partida; as vagas livres viram bots", "Miners in the match; free slots are filled with bots", "Mineros en la partida; las plazas libres son bots"}},
    {HintText::Teams, {"Times", "Teams", "Equipos"}},
    {HintText::Solo, {"Solo", "Solo", "Solo"}},
    {HintText::Duos, {"Duplas", "Duos", "Dúos"}},
    {HintText::Squads, {"Esquadrões", "Squads", "Escuadrones"}},
    {HintText::AboutTeams, {"Aliados não se ferem, ajudam quem cai e vencem juntos", "Allies cannot hurt each other, help whoever falls and win together", "Los aliados no se hieren, ayudan a quien cae y ganan juntos"}},
    {HintText::TeamsTag, {"TIMES", "TEAMS", "EQUIPOS"}},
    {HintText::Down, {"CAÍDO", "DOWN", "CAÍDO"}},
    {HintText::Out, {"FORA", "OUT", "FUERA"}},
    {HintText::AboutRules, {"Tempo, itens, morte súbita e mais", "Time, items, sudden death and more", "Tiempo, objetos, muerte súbita y más"}},
    {HintText::AboutLanguage, {"Idioma dos textos do jogo", "Language of the game texts", "Idioma de los textos del juego"}},
    {HintText::AboutMusicVolume, {"Volume da música", "Music volume", "Volumen de la música"}},
    {HintText::AboutSfxVolume, {"Volume dos efeitos sonoros", "Sound effects volume", "Volumen de los efectos de sonido"}},
    {HintText::AboutShake, {"Quanto a tela treme nas explosões", "How much the screen shakes on explosions", "Cuánto tiembla la pantalla en las explosiones"}},
    {HintText::AboutFlashes, {"Clarão na tela quando alguém cai (desligue se a luz incomoda)", "Screen flash when someone falls (turn off if it bothers you)", "Destello en pantalla cuando alguien cae (apágalo si molesta)"}},
    {HintText::AboutTaunts, {"Na partida online, de quem aparecem os balões de provocação (os seus aparecem sempre)", "In online matches, whose taunt balloons show (yours always do)", "En la partida online, de quién aparecen los globos de provocación (los tuyos siempre)"}},
    {HintText::AboutEffects, {"Partículas e luzes: mínimos, leves ou completos", "Particles and lights: minimal, light or full", "Partículas y luces: mínimos, ligeros o completos"}},
    {HintText::AboutResolution, {"Menos resolução deixa o jogo mais leve no celular", "Lower resolution makes the game lighter on the phone", "Menos resolución hace el juego más ligero en el móvil"}},
    {HintText::AboutControls, {"Teclas e controle de cada jogador", "Keys and gamepad of each player", "Teclas y mando de cada jugador"}},
    {HintText::AboutSoundTest, {"Ouça as músicas e os sons do jogo", "Listen to the game's music and sounds", "Escucha la música y los sonidos del juego"}},
    {HintText::AboutServer, {"Endereço do servidor online", "Address of the online server", "Dirección del servidor en línea"}},
    {HintText::AboutWinsToMatch, {"Rodadas que alguém precisa vencer para levar a partida", "Rounds someone must win to take the match", "Rondas que alguien debe ganar para llevarse la partida"}},
    {HintText::AboutRoundTime, {"Duração de cada rodada", "Length of each round", "Duración de cada ronda"}},
    {HintText::AboutSuddenDeath, {"Paredes fecham a arena quando o tempo está acabando", "Walls close in on the arena as time runs out", "Las paredes cierran la arena cuando se acaba el tiempo"}},
    {HintText::AboutRespawn, {"Tempo para voltar depois de cair", "Time to come back after falling", "Tiempo para volver después de caer"}},
    {HintText::AboutItems, {"Quantos itens saem dos caixotes", "How many items come out of the crates", "Cuántos objetos salen de las cajas"}},
    {HintText::AboutWhichItems, {"Quais itens aparecem (abra para ver a lista)", "Which items show up (open it to see the list)", "Qué objetos aparecen (ábrelo para ver la lista)"}},
    {HintText::BotLevel, {"Nível dos bots", "Bot level", "Nivel de los bots"}},
    {HintText::AboutBotLevel, {"Quão bem os bots jogam, do Novato ao Difícil", "How well the bots play, from Rookie to Hard", "Qué tan bien juegan los bots, del Novato al Difícil"}},
    {HintText::BotRookie, {"Novato", "Rookie", "Novato"}},
    {HintText::BotEasy, {"Fácil", "Easy", "Fácil"}},
    {HintText::BotNormal, {"Normal", "Normal", "Normal"}},
    {HintText::BotHard, {"Difícil", "Hard", "Difícil"}},
    {HintText::AboutArsenal, {"Todos começam com tudo no máximo", "Everyone starts fully powered up", "Todos empiezan con todo al máximo"}},
    {HintText::AboutHideScore, {"Esconde o placar nos últimos 15 segundos", "Hides the score in the last 15 seconds", "Oculta el marcador en los últimos 15 segundos"}},
    {HintText::AboutRestoreRules, {"Volta às regras padrão deste modo", "Back to this mode's default rules", "Vuelve a las reglas por defecto de este modo"}},
    {HintText::AboutCreateRoom, {"Cria uma sala privada: passe o código aos amigos", "Creates a private room: share the code with friends", "Crea una sala privada: pasa el código a tus amigos"}},
    {HintText::AboutCodeField, {"Digite o código de 4 letras que um amigo passou", "Type the 4-letter code a friend gave you", "Escribe el código de 4 letras que te pasó un amigo"}},
    {HintText::AboutNameField, {"Como os outros veem você (sem conta)", "How others see you (without an account)", "Cómo te ven los demás (sin cuenta)"}},
    {HintText::AboutRoomBots, {"Bots ocupam as vagas vazias", "Bots fill the empty slots", "Los bots ocupan las plazas vacías"}},
    {HintText::AboutReady, {"Avise a todos que você está pronto", "Let everyone know you are ready", "Avisa a todos que estás listo"}},
    {HintText::AboutStartRoom, {"Começa quando todos estiverem prontos", "Starts when everyone is ready", "Empieza cuando todos estén listos"}},
    {HintText::AboutModes, {"Marque os modos que você aceita jogar", "Tick the modes you are willing to play", "Marca los modos que aceptas jugar"}},
    {HintText::AboutAnyMode, {"Aceitar qualquer modo acha partida mais rápido", "Accepting any mode finds a match faster", "Aceptar cualquier modo encuentra partida más rápido"}},
};
// A static_assert needs a constant expression, so the tables and in_order must stay usable at
// compile time; a text put together at run time could not be a row. In return the check costs
// nothing when the game runs.
static_assert(in_order(kHint));

// The position is the action's number: 0 to 3 are the directions, and 4 to 7 are bomb, detonate,
// pause and taunt. pad_action_label counts its four actions from the fifth row, so the directions
// must stay first and stay four. These rows have no ids and no order check, so the compiler does
// not notice a swap that gives two actions each other's names.
constexpr std::array<Tri, 8> kActions{{
    {"Cima", "Up", "Arriba"},
    {"Baixo", "Down", "Abajo"},
    {"Esquerda", "Left", "Izquierda"},
    {"Direita", "Right", "Derecha"},
    {"Bomba", "Bomb", "Bomba"},
    {"Detonar", "Detonate", "Detonar"},
    {"Pausa", "Pause", "Pausa"},
    {"Provocar", "Taunt", "Provocar"},
}};

// The position is the slot, so reordering the rows renames the slots. Purple serves twice: it is
// the name of slot 3 and of the slots after it. A fifth colour needs a larger array here and a new
// limit in slot_colour.
constexpr std::array<Tri, 4> kColours{{
    {"Vermelho", "Red", "Rojo"},
    {"Azul", "Blue", "Azul"},
    {"Verde", "Green", "Verde"},
    {"Roxo", "Purple", "Morado"},
}};

// Reads a row by its bare number from a table without ids. N is deduced from the array, so the
// accepted range follows the table's size without a second constant: 0 to 7 for kActions. The
// caller writes the message in what, so a failed check names the kind of number that was wrong and
// not this shared helper.
template <std::size_t N>
std::string_view keyed(const std::array<Tri, N>& table, Lang lang, std::uint8_t key, const char* what) {
    // Must come before the indexing, because the [] of std::array does not look at the range and
    // reading past the last row is undefined. With the eight actions, 7 passes and 8 fails. The
    // key is unsigned, so a test for negative numbers is not needed.
    KESTROVA_CHECK(key < N, what);
    return table[key].pick(lang);
}

// The counterpart of keyed for tables of Words. Id is deduced from both the table and the id
// argument, so asking kAccount for a MenuText does not compile. It gives right answers only for a
// table that has passed in_order: row k is taken to hold name k, without a search or a comparison
// of ids.
template <typename Id, std::size_t N>
std::string_view named(const Words<Id> (&table)[N], Lang lang, Id id, const char* what) {
    // The cast turns the name into its row: MenuText::Players is 0 and MenuText::Play is 2. A
    // value that matches no name, made by a cast elsewhere, also becomes a plain number here and
    // is left to the check below.
    const auto key = static_cast<std::size_t>(id);
    // The type alone does not keep id in range. Count is a value of the enum too, and because
    // in_order made N equal to Count, it is the first number refused here.
    KESTROVA_CHECK(key < N, what);
    // Reads the words without looking at the row's id, since their agreement was settled at
    // compile time.
    return table[key].words.pick(lang);
}

}  // namespace

// The text comes back as stored, with no placeholder filled and no letters changed: PAUSED is in
// capitals because its row is. The result is a view and the language is an argument, so a page
// takes on a new language by asking for its texts again.
std::string_view menu_text(Lang lang, MenuText text) { return named(kMenu, lang, text, "menu text key out of range"); }
// Points and Online stand in both MenuText and AccountText. The enum in front of the name decides
// which table is read, so the two functions can return different words for the same name once one
// of the rows is edited.
std::string_view account_text(Lang lang, AccountText text) {
    // The three text functions share the one check in named, so the message is what tells which
    // kind of text was asked for.
    return named(kAccount, lang, text, "account text key out of range");
}
// SoundEffects stands here and in MenuText with the same English but other words in Portuguese,
// Efeitos sonoros against Efeitos, and in Spanish. Replacing one function with the other can
// therefore look right in English and still change the other two languages, so compare whole rows
// before merging names.
std::string_view hint_text(Lang lang, HintText text) { return named(kHint, lang, text, "hint text key out of range"); }

// Takes the full action number, directions included: in English 0 is Up and 5 is Detonate. A
// number from the gamepad's own scale of 0 to 3 passes the check but means something else here: 1
// gives Down, where pad_action_label gives Detonate.
std::string_view action_name(Lang lang, std::uint8_t action) {
    return keyed(kActions, lang, action, "control action out of range");
}

// Joins the word and the number, as in Player 1 or Jogador 1. The number is printed as given, so a
// caller that counts players from 0 has to add one first, or the first label reads Player 0. The
// result is a string of its own and not a view, because the joined text stands in no table.
std::string player_label(Lang lang, std::uint64_t number) {
    // The words are written in place, since kMenu holds only the plural, Players. The Tri is a
    // temporary that is gone after this statement; by then its text has been copied into out, so
    // nothing refers back to it.
    std::string out{Tri{"Jogador", "Player", "Jugador"}.pick(lang)};
    // One plain space serves all three languages, and in each of them the number follows the word,
    // so a single order of joining is enough.
    out += ' ';
    // std::to_string writes bare digits, so a large number gets no thousands separator in any of
    // the languages.
    out += std::to_string(number);
    return out;
}

// Names a gamepad action, numbered 0 to 3 on a scale that leaves out the directions, and adds a
// note in brackets that tells it apart from the plain name of the same action. In English 0 gives
// Bomb (gamepad) and 3 gives Taunt (gamepad).
std::string pad_action_label(Lang lang, std::uint8_t action) {
    // Needed although action_name checks too, because the sum below is cut to eight bits: 252 + 4
    // = 256 becomes 0, a valid action, and the label would begin with Up. Numbers from 4 to 251
    // would still be refused there, but with a message about control actions and not gamepad ones.
    KESTROVA_CHECK(action < 4, "gamepad action out of range");
    // Moves the number to the scale of kActions: 1 becomes 5, Detonate. Adding to a uint8_t gives
    // an int, so the cast brings it back to the parameter's type; with action below 4 the sum is
    // at most 7 and nothing is lost. The words are copied into out, which can then grow.
    std::string out{action_name(lang, static_cast<std::uint8_t>(action + 4))};
    out += ' ';
    // GamepadNote brings its own brackets, so none are added here: the label ends in (gamepad) in
    // English and in (mando) in Spanish.
    out += menu_text(lang, MenuText::GamepadNote);
    return out;
}

// Takes both words from kMenu and keeps none of its own, so an edit to the Yes or No row reaches
// the callers of this function and of menu_text alike. In Portuguese true gives Sim and false
// gives Não.
std::string_view yes_no(Lang lang, bool yes) { return menu_text(lang, yes ? MenuText::Yes : MenuText::No); }

// The names stand in client::kModeNames, outside this table set, and only the range check and the
// choice of language are added here. The size of that array is the number of modes accepted, so a
// mode added there needs no edit here. The argument is a position in it: a number from a list in
// another order passes the check but gets another mode's name.
std::string_view mode_name(Lang lang, std::uint8_t mode) {
    return keyed(client::kModeNames, lang, mode, "mode out of range");
}

// Accepts any slot number, with no check to fail, unlike the lookups through keyed. Slots after
// the fourth share its name, Purple, so in a match with more than four slots the word alone does
// not identify one of them.
std::string_view slot_colour(Lang lang, std::uint64_t slot) {
    // Slots 0, 1 and 2 read their own rows, slot 3 gets row 3 from the second branch, and slot 9
    // gets row 3 as well. The limit is written as a number and not taken from kColours, so it has
    // to be raised by hand when the table grows.
    return kColours[slot < 3 ? slot : 3].pick(lang);
}

}  // namespace kestrova::client::menu
