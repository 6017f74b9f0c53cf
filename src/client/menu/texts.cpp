#include "client/menu/texts.hpp"

#include <array>

#include "base/check.hpp"

namespace kestrova::client::menu {

namespace {

constexpr std::array<Tri, kMenuTextCount> kMenu{{
    {"Jogadores", "Players", "Jugadores"},
    {"Bots (CPU)", "Bots (CPU)", "Bots (CPU)"},
    {"Jogar", "Play", "Jugar"},
    {"Opções", "Options", "Opciones"},
    {"Sair", "Quit", "Salir"},
    {"Idioma", "Language", "Idioma"},
    {"Música", "Music", "Música"},
    {"Efeitos", "Sound effects", "Efectos"},
    {"Controles", "Controls", "Controles"},
    {"Teste de som", "Sound test", "Prueba de sonido"},
    {"Voltar", "Back", "Volver"},  // 10
    {"Restaurar padrão", "Restore defaults", "Restaurar valores"},
    {"Controle", "Gamepad", "Mando"},
    {"nenhum", "none", "ninguno"},
    {"Aperte uma tecla…", "Press a key…", "Pulsa una tecla…"},
    {"Aperte um botão no controle…", "Press a gamepad button…", "Pulsa un botón del mando…"},
    {"(clique ou espere 5 s para cancelar)", "(click or wait 5 s to cancel)",
     "(haz clic o espera 5 s para cancelar)"},
    {"Setas: escolher/mudar   Enter: confirmar   Esc: voltar",
     "Arrows: select/change   Enter: confirm   Esc: back",
     "Flechas: elegir/cambiar   Enter: confirmar   Esc: volver"},
    {"Enter: trocar a tecla/botão   Esc: voltar", "Enter: change key/button   Esc: back",
     "Enter: cambiar tecla/botón   Esc: volver"},
    {"PERIGO!", "DANGER!", "¡PELIGRO!"},
    {"VAI!", "GO!", "¡YA!"},  // 20
    {"Empate!", "Draw!", "¡Empate!"},
    {"PAUSADO", "PAUSED", "PAUSA"},
    {"por", "by", "por"},
    {"Continuar", "Resume", "Continuar"},
    {"Como jogar", "How to play", "Cómo jugar"},
    {"Sair para o menu", "Quit to menu", "Salir al menú"},
    {"CPU", "CPU", "CPU"},
    {"(controle)", "(gamepad)", "(mando)"},
    {"Nova partida", "New match", "Nueva partida"},
    {"Modo", "Mode", "Modo"},  // 30
    {"Mapa", "Map", "Mapa"},
    {"Regras", "Rules", "Reglas"},
    {"Começar", "Start", "Empezar"},
    {"Vitórias para ganhar", "Wins to take the match", "Victorias para ganar"},
    {"Tempo", "Time", "Tiempo"},
    {"Morte súbita", "Sudden death", "Muerte súbita"},
    {"Renascer em", "Respawn after", "Reaparecer en"},
    {"Itens", "Items", "Objetos"},
    {"Maldições", "Curses", "Maldiciones"},
    {"Arsenal (tudo no máximo)", "Arsenal (start maxed out)", "Arsenal (todo al máximo)"},  // 40
    {"Sim", "Yes", "Sí"},
    {"Não", "No", "No"},
    {"TEMPO!", "TIME!", "¡TIEMPO!"},
    {"PRORROGAÇÃO!", "OVERTIME!", "¡PRÓRROGA!"},
    {"Jogar de novo", "Play again", "Jugar otra vez"},
    {"pontos", "points", "puntos"},
    {"vitórias", "wins", "victorias"},
    {"abates", "KOs", "bajas"},
    {"mortes", "deaths", "muertes"},
    {"autoabates", "self-KOs", "autobajas"},  // 50
    {"fim", "final", "fin"},
    {"Esconder placar no fim", "Hide score at the end", "Ocultar marcador al final"},
    {"PLACAR OCULTO!", "SCORE HIDDEN!", "¡MARCADOR OCULTO!"},
    {"células", "tiles", "casillas"},
    {"CORRIDA DO OURO!", "GOLD RUSH!", "¡FIEBRE DEL ORO!"},
    {"pepitas", "nuggets", "pepitas"},
    {"na bolsa", "in bag", "en la bolsa"},
    {"coletadas", "picked", "recogidas"},
    {"derrubadas", "spilled", "derramadas"},
    {"Vagas", "Slots", "Plazas"},  // 60
    {"VIVOS", "ALIVE", "VIVOS"},
    {"GÁS EM", "GAS IN", "GAS EN"},
    {"GÁS FECHANDO", "GAS CLOSING IN", "GAS CERRANDO"},
    {"ZONA FINAL", "FINAL ZONE", "ZONA FINAL"},
    {"RADAR", "RADAR", "RADAR"},
    {"AO VIVO", "LIVE", "EN VIVO"},
    {"FÔLEGO", "BREATH", "ALIENTO"},
    {"TRÉGUA", "TRUCE", "TREGUA"},
    {"NOVA ZONA!", "NEW ZONE!", "¡NUEVA ZONA!"},
    {"O GÁS ESTÁ FECHANDO!", "THE GAS IS CLOSING IN!", "¡EL GAS SE ESTÁ CERRANDO!"},  // 70
    {"ASSISTINDO", "WATCHING", "OBSERVANDO"},
    {"bomba / detonar: trocar", "bomb / detonate: switch", "bomba / detonar: cambiar"},
    {"Sair agora conta como derrota", "Leaving now counts as a loss", "Salir ahora cuenta como derrota"},
    {"Sair mesmo assim", "Leave anyway", "Salir igual"},
    {"Tab: mapa", "Tab: map", "Tab: mapa"},
    {"escolher", "select", "elegir"},
    {"mudar", "change", "cambiar"},
    {"confirmar", "confirm", "confirmar"},
    {"voltar", "back", "volver"},
    {"trocar tecla/botão", "change key/button", "cambiar tecla/botón"},  // 80
    {"trocar parte", "switch tab", "cambiar parte"},
    {"trocar ranking", "switch board", "cambiar ranking"},
    {"modo", "mode", "modo"},
    {"seção", "section", "sección"},
    {"tocar", "play", "reproducir"},
    {"Tremor da tela", "Screen shake", "Temblor de pantalla"},
    {"Clarões", "Flashes", "Destellos"},
    {"Efeitos visuais", "Visual effects", "Efectos visuales"},
    {"Provocações dos outros", "Others' taunts", "Provocaciones de otros"},
    {"todas", "all", "todas"},  // 90
    {"só de amigos", "friends only", "solo de amigos"},
    {"nenhuma", "none", "ninguna"},
    {"mínimos", "minimal", "mínimos"},
    {"leves", "light", "ligeros"},
    {"completos", "full", "completos"},
    {"Resolução", "Resolution", "Resolución"},
    {"alta", "high", "alta"},
    {"média", "medium", "media"},
    {"baixa", "low", "baja"},
    {"Online", "Online", "En línea"},  // 100
    {"Reconectando…", "Reconnecting…", "Reconectando…"},
    {"Voltar para a sala", "Back to room", "Volver a la sala"},
    {"Voltar para o grupo", "Back to the group", "Volver al grupo"},
    {"Sair da sala", "Leave room", "Salir de la sala"},
    {"Conectando…", "Connecting…", "Conectando…"},
    {"Seu nome", "Your name", "Tu nombre"},
    {"Criar sala", "Create room", "Crear sala"},
    {"Entrar com código", "Join with code", "Entrar con código"},
    {"Servidor", "Server", "Servidor"},
    {"Código da sala", "Room code", "Código de sala"},  // 110
    {"Bots nas vagas livres", "Bots in empty slots", "Bots en plazas libres"},
    {"Pronto", "Ready", "Listo"},
    {"anfitrião", "host", "anfitrión"},
    {"pronto", "ready", "listo"},
    {"esperando", "waiting", "esperando"},
    {"só leitura", "read only", "solo lectura"},
    {"Partida em andamento…", "Match in progress…", "Partida en curso…"},
    {"Digite o texto   Enter: confirmar   Esc: cancelar", "Type the text   Enter: confirm   Esc: cancel",
     "Escribe el texto   Enter: confirmar   Esc: cancelar"},
    {"Quais itens", "Which items", "Qué objetos"},
}};

constexpr std::array<Tri, kAccountTextCount> kAccount{{
    {"Entrar", "Sign in", "Entrar"},
    {"Ranqueada", "Ranked", "Clasificatoria"},
    {"Entre para jogar a Ranqueada", "Sign in to play Ranked", "Inicia sesión para jugar la Clasificatoria"},
    {"Ranking", "Leaderboard", "Ranking"},
    {"Conta", "Account", "Cuenta"},
    {"E-mail", "Email", "Correo"},
    {"Enviar código", "Send code", "Enviar código"},
    {"Código", "Code", "Código"},
    {"Reenviar código", "Resend code", "Reenviar código"},
    {"Usar outro e-mail", "Use another email", "Usar otro correo"},
    {"Apelido", "Nickname", "Apodo"},  // 10
    {"Ano de nascimento", "Birth year", "Año de nacimiento"},
    {"Clã", "Clan", "Clan"},
    {"Jogue com seu grupo: a meta semanal recompensa todos que ajudam",
     "Play with your group: the weekly goal rewards everyone who helps",
     "Juega con tu grupo: la meta semanal premia a todos los que ayudan"},
    {"Ano de nascimento salvo", "Birth year saved", "Año de nacimiento guardado"},
    {"Criar conta", "Create account", "Crear cuenta"},
    {"Digite seu e-mail: mandamos um código de 6 dígitos para entrar ou criar a conta",
     "Enter your email: we send a 6-digit code to sign in or create your account",
     "Escribe tu correo: te enviamos un código de 6 dígitos para entrar o crear la cuenta"},
    {"Primeira vez por aqui! Escolha um apelido de 3 a 16 letras: ele é único e os outros o veem",
     "First time here! Pick a nickname of 3 to 16 letters: it is unique and others see it",
     "¡Primera vez por aquí! Elige un apodo de 3 a 16 letras: es único y los demás lo ven"},
    {"Enviando…", "Sending…", "Enviando…"},
    {"Verificando…", "Checking…", "Verificando…"},
    {"Buscar partida", "Find match", "Buscar partida"},  // 20
    {"Qualquer modo", "Any mode", "Cualquier modo"},
    {"Escolha pelo menos um modo", "Pick at least one mode", "Elige al menos un modo"},
    {"Escolhido", "Selected", "Elegido"},
    {"Escolher", "Select", "Elegir"},
    {"Buscar esquadrão", "Find a squad", "Buscar escuadrón"},
    {"Carregando…", "Loading…", "Cargando…"},
    {"Temporada", "Season", "Temporada"},
    {"atual", "current", "actual"},
    {"Procurando partida…", "Looking for a match…", "Buscando partida…"},
    {"Tempo de espera", "Waiting time", "Tiempo de espera"},  // 30
    {"Cancelar", "Cancel", "Cancelar"},
    {"Partida encontrada", "Match found", "Partida encontrada"},
    {"Começando…", "Starting…", "Empezando…"},
    {"Sair (conta como abandono)", "Leave (counts as abandoning)", "Salir (cuenta como abandono)"},
    {"Sair da partida ranqueada conta como abandono: último lugar",
     "Leaving a ranked match counts as abandoning: last place",
     "Salir de una partida clasificatoria cuenta como abandono: último lugar"},
    {"Total", "Total", "Total"},
    {"você", "you", "tú"},
    {"Página", "Page", "Página"},
    {"Ninguém aqui ainda", "Nobody here yet", "Todavía no hay nadie"},
    {"Ver perfil", "View profile", "Ver perfil"},  // 40
    {"pico", "peak", "máximo"},
    {"Temporadas passadas", "Past seasons", "Temporadas pasadas"},
    {"Nenhuma temporada encerrada ainda", "No finished seasons yet", "Todavía no hay temporadas terminadas"},
    {"Partidas", "Games", "Partidas"},
    {"Total", "Total", "Total"},
    {"sem partidas", "no games yet", "sin partidas"},
    {"Sair deste aparelho", "Sign out of this device", "Cerrar sesión en este dispositivo"},
    {"Sair de todos os aparelhos", "Sign out of all devices", "Cerrar sesión en todos los dispositivos"},
    {"Excluir conta", "Delete account", "Eliminar cuenta"},
    {"Apelido alterado", "Nickname changed", "Apodo cambiado"},  // 50
    {"E-mail alterado", "Email changed", "Correo cambiado"},
    {"Conta excluída", "Account deleted", "Cuenta eliminada"},
    {"Você saiu da conta", "You signed out", "Cerraste sesión"},
    {"calculando pontos…", "calculating points…", "calculando puntos…"},
    {"pontos indisponíveis", "points unavailable", "puntos no disponibles"},
    {"O escudo segurou sua queda", "The shield held your fall", "El escudo frenó tu caída"},
    {"Você abandonou a partida: último lugar", "You abandoned the match: last place",
     "Abandonaste la partida: último lugar"},
    {"de", "of", "de"},
    {"pontos", "points", "puntos"},
    {"Amigos", "Friends", "Amigos"},  // 60
    {"Adicionar amigo", "Add friend", "Añadir amigo"},
    {"Convites", "Invites", "Invitaciones"},
    {"Pedidos de amizade", "Friend requests", "Solicitudes de amistad"},
    {"Amigos", "Friends", "Amigos"},
    {"Pedidos enviados", "Sent requests", "Solicitudes enviadas"},
    {"Aceitar", "Accept", "Aceptar"},
    {"Recusar", "Decline", "Rechazar"},
    {"Remover", "Remove", "Quitar"},
    {"Entrar", "Join", "Unirse"},
    {"Convidar", "Invite", "Invitar"},  // 70
    {"Convidado", "Invited", "Invitado"},
    {"Dispensar", "Dismiss", "Descartar"},
    {"pedido enviado", "request sent", "solicitud enviada"},
    {"quer ser seu amigo", "wants to be friends", "quiere ser tu amigo"},
    {"Você ainda não tem amigos. Digite o apelido de alguém acima e mande um pedido.",
     "You have no friends yet. Type someone's nickname above and send a request.",
     "Todavía no tienes amigos. Escribe arriba el apodo de alguien y envía una solicitud."},
    {"Online", "Online", "En línea"},
    {"Offline", "Offline", "Desconectado"},
    {"Na sua sala", "In your room", "En tu sala"},
    {"cheia", "full", "llena"},
    {"Não achamos ninguém com esse apelido", "We could not find anyone with that nickname",
     "No encontramos a nadie con ese apodo"},  // 80
    {"Convidar amigos", "Invite friends", "Invitar amigos"},
    {"Adicionar aos amigos", "Add to friends", "Añadir a amigos"},
    {"Vocês são amigos", "You are friends", "Son amigos"},
    {"Pedido de amizade enviado", "Friend request sent", "Solicitud de amistad enviada"},
    {"termine a partida para entrar", "finish the match to join", "termina la partida para entrar"},
    {"saia da fila para entrar", "leave the queue to join", "sal de la cola para entrar"},
}};

constexpr std::array<Tri, kHintTextCount> kHint{{
    {"Contra bots ou amigos no mesmo PC", "Against bots or friends on one PC",
     "Contra bots o amigos en un PC"},
    {"Você contra os bots", "You against the bots", "Tú contra los bots"},
    {"Suba de liga em 4 modos", "Climb the leagues in 4 modes", "Sube de liga en 4 modos"},
    {"Entre na conta para jogar", "Sign in to play", "Inicia sesión para jugar"},
    {"Com amigos", "With friends", "Con amigos"},
    {"Crie uma sala e mande o link", "Create a room, send the link", "Crea una sala y manda el enlace"},
    {"Sala aberta", "Open room", "Sala abierta"},
    {"Jogo livre", "Free play", "Juego libre"},
    {"LOCAL", "LOCAL", "LOCAL"},
    {"ONLINE", "ONLINE", "EN LÍNEA"},
    {"Seu nome", "Your name", "Tu nombre"},  // 10
    {"Código da sala", "Room code", "Código de sala"},
    {"Endereço do servidor", "Server address", "Dirección del servidor"},
    {"Seu e-mail", "Your email", "Tu correo"},
    {"Código de 6 dígitos", "6-digit code", "Código de 6 dígitos"},
    {"Apelido", "Nickname", "Apodo"},
    {"Ano de nascimento", "Birth year", "Año de nacimiento"},
    {"Nome do clã", "Clan name", "Nombre del clan"},
    {"Buscar um clã", "Find a clan", "Buscar un clan"},
    {"Apelido do amigo", "Friend's nickname", "Apodo del amigo"},
    {"Convidado", "Guest", "Invitado"},  // 20
    {"Entre ou cadastre-se", "Sign in or sign up", "Inicia sesión o regístrate"},
    {"Conta (offline)", "Account (offline)", "Cuenta (sin conexión)"},
    {"Início", "Home", "Inicio"},
    {"Jogar com amigos", "Play with friends", "Jugar con amigos"},
    {"Sala privada", "Private room", "Sala privada"},
    {"mande para os amigos", "share it with friends", "compártela con amigos"},
    {"Compartilhar convite", "Share invitation", "Compartir invitación"},
    {"Link copiado!", "Link copied!", "¡Enlace copiado!"},
    {"Convite enviado!", "Invitation sent!", "¡Invitación enviada!"},
    {"Copie o link lá em cima", "Copy the link at the top", "Copia el enlace de arriba"},  // 30
    {"Não deu para copiar o link", "Could not copy the link", "No se pudo copiar el enlace"},
    {"Kestrova", "Kestrova", "Kestrova"},
    {"Vem jogar Kestrova comigo! O link já entra na sala:",
     "Come play Kestrova with me! This link takes you to my room:",
     "¡Ven a jugar Kestrova conmigo! El enlace te lleva a mi sala:"},
    {"Quem abrir o link entra nesta sala", "Whoever opens the link joins this room",
     "Quien abra el enlace entra en esta sala"},
    {"Vagas da partida: as vazias viram bots", "Match slots: empty ones become bots",
     "Plazas de la partida: las vacías son bots"},
    {"Seu time", "Your team", "Tu equipo"},
    {"Buscar partida ranqueada", "Find ranked match", "Buscar partida clasificatoria"},
    {"Cancelar busca", "Cancel search", "Cancelar búsqueda"},
    {"Procurando adversários", "Looking for opponents", "Buscando rivales"},
    {"Para buscar: todos com conta e prontos, até 4", "To search: everyone signed in and ready, up to 4",
     "Para buscar: todos con sesión y listos, hasta 4"},  // 40
    {"Esquadrões do Battle Royale", "Battle Royale squads", "Escuadrones de Battle Royale"},
    {"Sozinho: completa um time com outras pessoas. Com amigos: crie uma sala em esquadrão",
     "Alone: joins a team with others. With friends: create a squads room",
     "Solo: se une a un equipo con otros. Con amigos: crea una sala en escuadrón"},
    {"BR", "BR", "BR"},
    {"Em qual time você joga (as vagas vazias são bots)", "Which team you play on (empty places are bots)",
     "En qué equipo juegas (las plazas vacías son bots)"},
    {"Time", "Team", "Equipo"},
    {"pessoas", "people", "personas"},
    {"pessoa", "person", "persona"},
    {"Jogo", "Game", "Juego"},
    {"Áudio", "Audio", "Audio"},
    {"Vídeo", "Video", "Vídeo"},  // 50
    {"Online", "Online", "En línea"},
    {"Prévia", "Preview", "Vista previa"},
    {"Teclado", "Keyboard", "Teclado"},
    {"Controle", "Gamepad", "Mando"},
    {"Enter numa linha e aperte a tecla nova. Uma tecla só faz uma coisa: ligar uma tecla tira ela de onde "
     "estava.",
     "Press Enter on a row, then the new key. A key does one thing only: binding it removes it from where it "
     "was.",
     "Enter en una fila y pulsa la tecla nueva. Una tecla hace una sola cosa: asignarla la quita de donde "
     "estaba."},
    {"Volta as teclas e os controles de todos os jogadores ao padrão",
     "Puts every player's keys and gamepad back to the defaults",
     "Vuelve las teclas y mandos de todos los jugadores a los valores por defecto"},
    {"Música", "Music", "Música"},
    {"Efeitos sonoros", "Sound effects", "Efectos de sonido"},
    {"Tocando:", "Playing:", "Sonando:"},
    {"Só o ano. Menor de 18 tem um limite de compras por mês",
     "Just the year. Under 18 has a monthly purchase limit",
     "Solo el año. Menores de 18 tienen un límite de compras por mes"},  // 60
    {"Como os outros veem você; dá para trocar uma vez a cada 30 dias",
     "How others see you; you can change it once every 30 days",
     "Cómo te ven los demás; puedes cambiarlo una vez cada 30 días"},
    {"Onde chega o código de entrada; trocar pede um código no e-mail novo",
     "Where the sign-in code arrives; changing it asks for a code at the new email",
     "Donde llega el código para entrar; cambiarlo pide un código en el correo nuevo"},
    {"Suas ligas, estatísticas e temporadas passadas", "Your ranks, stats and past seasons",
     "Tus ligas, estadísticas y temporadas pasadas"},
    {"Mandamos um código de 6 dígitos para ele", "We send a 6-digit code to it",
     "Le enviamos un código de 6 dígitos"},
    // 65..70 are kept free so the keys after them keep their numbers.
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},  // 70
    {"Trocar e-mail", "Change email", "Cambiar correo"},
    {"Digite o código que chegou no e-mail novo para confirmar a troca",
     "Type the code that arrived at the new email to confirm the change",
     "Escribe el código que llegó al correo nuevo para confirmar el cambio"},
    {"Isto exclui a conta: o e-mail, os pontos, os diamantes e o passe. Não dá para desfazer.",
     "This deletes the account: the email, points, diamonds and pass. It cannot be undone.",
     "Esto elimina la cuenta: el correo, los puntos, los diamantes y el pase. No se puede deshacer."},
    {"Entre ou crie sua conta", "Sign in or create your account", "Inicia sesión o crea tu cuenta"},
    {"Ranqueada em 4 modos, com ligas e temporadas", "Ranked in 4 modes, with leagues and seasons",
     "Clasificatoria en 4 modos, con ligas y temporadas"},
    {"Amigos e convites para as suas salas", "Friends and invitations to your rooms",
     "Amigos e invitaciones a tus salas"},
    {"Moedas, visuais e o Passe da Temporada", "Coins, looks and the Season Pass",
     "Monedas, aspectos y el Pase de Temporada"},
    {"Sem senha: basta um código por e-mail", "No password: a code by email is enough",
     "Sin contraseña: basta un código por correo"},
    {"Esquadrão", "Squad", "Escuadrón"},
    {"Pessoas jogando neste computador, cada uma com seus controles",
     "People playing on this computer, each with their own controls",
     "Personas jugando en este ordenador, cada una con sus controles"},  // 80
    {"Mineiros controlados pelo computador", "Miners controlled by the computer",
     "Mineros controlados por el ordenador"},
    {"Mineiros na partida; as vagas livres viram bots",
     "Miners in the match; free slots are filled with bots",
     "Mineros en la partida; las plazas libres son bots"},
    {"Times", "Teams", "Equipos"},
    {"Solo", "Solo", "Solo"},
    {"Duplas", "Duos", "Dúos"},
    {"Esquadrões", "Squads", "Escuadrones"},
    {"Aliados não se ferem, ajudam quem cai e vencem juntos",
     "Allies cannot hurt each other, help whoever falls and win together",
     "Los aliados no se hieren, ayudan a quien cae y ganan juntos"},
    {"TIMES", "TEAMS", "EQUIPOS"},
    {"CAÍDO", "DOWN", "CAÍDO"},
    {"FORA", "OUT", "FUERA"},  // 90
    {"Tempo, itens, morte súbita e mais", "Time, items, sudden death and more",
     "Tiempo, objetos, muerte súbita y más"},
    {"Idioma dos textos do jogo", "Language of the game texts", "Idioma de los textos del juego"},
    {"Volume da música", "Music volume", "Volumen de la música"},
    {"Volume dos efeitos sonoros", "Sound effects volume", "Volumen de los efectos de sonido"},
    {"Quanto a tela treme nas explosões", "How much the screen shakes on explosions",
     "Cuánto tiembla la pantalla en las explosiones"},
    {"Clarão na tela quando alguém cai (desligue se a luz incomoda)",
     "Screen flash when someone falls (turn off if it bothers you)",
     "Destello en pantalla cuando alguien cae (apágalo si molesta)"},
    {"Na partida online, de quem aparecem os balões de provocação (os seus aparecem sempre)",
     "In online matches, whose taunt balloons show (yours always do)",
     "En la partida online, de quién aparecen los globos de provocación (los tuyos siempre)"},
    {"Partículas e luzes: mínimos, leves ou completos", "Particles and lights: minimal, light or full",
     "Partículas y luces: mínimos, ligeros o completos"},
    {"Menos resolução deixa o jogo mais leve no celular",
     "Lower resolution makes the game lighter on the phone",
     "Menos resolución hace el juego más ligero en el móvil"},
    {"Teclas e controle de cada jogador", "Keys and gamepad of each player",
     "Teclas y mando de cada jugador"},  // 100
    {"Ouça as músicas e os sons do jogo", "Listen to the game's music and sounds",
     "Escucha la música y los sonidos del juego"},
    {"Endereço do servidor online", "Address of the online server", "Dirección del servidor en línea"},
    {"Rodadas que alguém precisa vencer para levar a partida", "Rounds someone must win to take the match",
     "Rondas que alguien debe ganar para llevarse la partida"},
    {"Duração de cada rodada", "Length of each round", "Duración de cada ronda"},
    {"Paredes fecham a arena quando o tempo está acabando", "Walls close in on the arena as time runs out",
     "Las paredes cierran la arena cuando se acaba el tiempo"},
    {"Tempo para voltar depois de cair", "Time to come back after falling",
     "Tiempo para volver después de caer"},
    {"Quantos itens saem dos caixotes", "How many items come out of the crates",
     "Cuántos objetos salen de las cajas"},
    {"Quais itens aparecem (abra para ver a lista)", "Which items show up (open it to see the list)",
     "Qué objetos aparecen (ábrelo para ver la lista)"},
    {"Nível dos bots", "Bot level", "Nivel de los bots"},
    {"Quão bem os bots jogam, do Novato ao Difícil", "How well the bots play, from Rookie to Hard",
     "Qué tan bien juegan los bots, del Novato al Difícil"},  // 110
    {"Novato", "Rookie", "Novato"},
    {"Fácil", "Easy", "Fácil"},
    {"Normal", "Normal", "Normal"},
    {"Difícil", "Hard", "Difícil"},
    {"Todos começam com tudo no máximo", "Everyone starts fully powered up",
     "Todos empiezan con todo al máximo"},
    {"Esconde o placar nos últimos 15 segundos", "Hides the score in the last 15 seconds",
     "Oculta el marcador en los últimos 15 segundos"},
    {"Volta às regras padrão deste modo", "Back to this mode's default rules",
     "Vuelve a las reglas por defecto de este modo"},
    {"Cria uma sala privada: mande o código para os amigos",
     "Creates a private room: share the code with friends",
     "Crea una sala privada: comparte el código con amigos"},
    {"Digite o código de 4 letras que um amigo passou", "Type the 4-letter code a friend gave you",
     "Escribe el código de 4 letras que te dio un amigo"},
    {"Como os outros veem você (sem conta)", "How others see you (without an account)",
     "Cómo te ven los demás (sin cuenta)"},  // 120
    {"Bots ocupam as vagas vazias", "Bots fill the empty slots", "Los bots ocupan las plazas vacías"},
    {"Avise a todos que você está pronto", "Let everyone know you are ready",
     "Avisa a todos que estás listo"},
    {"Começa quando todos estiverem prontos", "Starts when everyone is ready",
     "Empieza cuando todos estén listos"},
    {"Marque os modos que você topa jogar", "Tick the modes you are willing to play",
     "Marca los modos que quieres jugar"},
    {"Aceitar qualquer modo acha partida mais rápido", "Accepting any mode finds a match faster",
     "Aceptar cualquier modo encuentra partida más rápido"},
}};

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

constexpr std::array<Tri, 6> kModes{{
    {"Clássico", "Classic", "Clásico"},
    {"Mata-mata", "Deathmatch", "A muerte"},
    {"Garimpo", "Gold Rush", "Fiebre del oro"},
    {"Pintura", "Paint", "Pintura"},
    {"Battle Royale", "Battle Royale", "Battle Royale"},
    {"Campanha", "Campaign", "Campaña"},
}};

constexpr std::array<Tri, 4> kColours{{
    {"Vermelho", "Red", "Rojo"},
    {"Azul", "Blue", "Azul"},
    {"Verde", "Green", "Verde"},
    {"Roxo", "Purple", "Morado"},
}};

template <std::size_t N>
std::string_view keyed(const std::array<Tri, N>& table, Lang lang, std::uint8_t key, const char* what) {
    KESTROVA_CHECK(key < N, what);
    return table[key].pick(lang);
}

}  // namespace

std::string_view menu_text(Lang lang, std::uint8_t key) {
    return keyed(kMenu, lang, key, "menu text key out of range");
}
std::string_view account_text(Lang lang, std::uint8_t key) {
    return keyed(kAccount, lang, key, "account text key out of range");
}
std::string_view hint_text(Lang lang, std::uint8_t key) {
    return keyed(kHint, lang, key, "hint text key out of range");
}

std::string_view action_name(Lang lang, std::uint8_t action) {
    return keyed(kActions, lang, action, "control action out of range");
}

std::string player_label(Lang lang, std::uint64_t number) {
    std::string out{Tri{"Jogador", "Player", "Jugador"}.pick(lang)};
    out += ' ';
    out += std::to_string(number);
    return out;
}

std::string pad_action_label(Lang lang, std::uint8_t action) {
    KESTROVA_CHECK(action < 4, "gamepad action out of range");
    std::string out{action_name(lang, static_cast<std::uint8_t>(action + 4))};
    out += ' ';
    out += menu_text(lang, 28);
    return out;
}

std::string_view yes_no(Lang lang, bool yes) { return menu_text(lang, yes ? 41 : 42); }

std::string_view mode_name(Lang lang, std::uint8_t mode) {
    return keyed(kModes, lang, mode, "mode out of range");
}

std::string_view slot_colour(Lang lang, std::uint64_t slot) {
    return kColours[slot < 3 ? slot : 3].pick(lang);
}

}  // namespace kestrova::client::menu
