/*
 * Checks the sentence shown to the player for each way a connection can end or a server can refuse
 * a request. Rows with a fixed text are held in two tables, one for the reasons the client or a
 * close notice gives and one for server errors, and each row is compared in Portuguese, English
 * and Spanish. Texts that carry a version, a waiting time or a date are checked apart, since the
 * numbers have to be rounded or formatted for the language. The last test covers language numbers
 * outside the known three. The texts are compared whole, so a change of wording must be made here
 * as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/net/net.hpp"

namespace kestrova::client::net {
namespace {

using protocol::CloseReason;
using protocol::ServerError;
using K = protocol::ServerErrorKind;

// Wraps the error as a disconnect reason and takes the language as a bare number: 0 is Portuguese,
// 1 English and 2 Spanish.
std::string server(std::uint8_t lang, ServerError e) { return disconnect_text(lang, reason::Server{e}); }

TEST(DisconnectText, EveryRowInTheThreeLanguages) {
    // One reason with its sentence in each language; the reason is a variant, so local failures
    // and close notices share the table.
    struct Case {
        DisconnectReason reason;
        const char *pt, *en, *es;
    };
    const Case cases[] = {
        {reason::Unreachable{}, "Não foi possível conectar ao servidor", "Could not connect to the server",
         "No se pudo conectar al servidor"},
        {reason::Lost{}, "A conexão caiu", "Connection lost", "Se perdió la conexión"},
        {reason::SeatLost{}, "Você demorou a voltar e perdeu a vaga",
         "You took too long to return and lost your seat", "Tardaste en volver y perdiste tu plaza"},
        {reason::MapRejected{}, "Não foi possível carregar o mapa da sala", "The room's map could not be loaded",
         "No se pudo cargar el mapa de la sala"},
        {reason::Closed{CloseReason::VersionMismatch}, "Versão do jogo diferente da do servidor",
         "Game version differs from the server's", "La versión del juego no es la del servidor"},
        {reason::Closed{CloseReason::Timeout}, "Conexão encerrada por inatividade",
         "Connection closed due to inactivity", "Conexión cerrada por inactividad"},
        {reason::Closed{CloseReason::Flood}, "Conexão encerrada: mensagens demais",
         "Connection closed: too many messages", "Conexión cerrada: demasiados mensajes"},
        {reason::Closed{CloseReason::Replaced}, "Sua sessão foi aberta em outro lugar",
         "Your session was opened somewhere else", "Tu sesión se abrió en otro lugar"},
        {reason::Closed{CloseReason::TooSlow}, "Conexão lenta demais para acompanhar",
         "Connection too slow to keep up", "Conexión demasiado lenta"},
        {reason::Closed{CloseReason::ServerShutdown}, "O servidor foi desligado", "The server was shut down",
         "El servidor se apagó"},
    };
    for (const Case& c : cases) {
        // The expected text is a C string and the actual one is compared with it by content,
        // accents included, so this file and the source of the texts must use the same encoding.
        EXPECT_EQ(disconnect_text(Lang::Pt, c.reason), c.pt);
        EXPECT_EQ(disconnect_text(Lang::En, c.reason), c.en);
        EXPECT_EQ(disconnect_text(Lang::Es, c.reason), c.es);
    }

    // Kinds whose sentence depends on the kind alone. The kinds that need a number as well are
    // left to the next test.
    struct ErrorCase {
        K kind;
        const char *pt, *en, *es;
    };
    const ErrorCase errors[] = {
        {K::BadName, "Nome inválido", "Invalid name", "Nombre no válido"},
        {K::BadMessage, "O servidor não entendeu o pedido", "The server did not understand", "El servidor no entendió"},
        {K::RoomNotFound, "Sala não encontrada", "Room not found", "Sala no encontrada"},
        {K::RoomFull, "A sala está cheia", "The room is full", "La sala está llena"},
        {K::MatchInProgress, "A sala está no meio de uma partida", "The room is in the middle of a match",
         "La sala está en plena partida"},
        {K::TooManyRooms, "O servidor está com salas demais", "The server has too many rooms",
         "El servidor tiene demasiadas salas"},
        {K::AlreadyInRoom, "Você já está numa sala", "You are already in a room", "Ya estás en una sala"},
        {K::NotInRoom, "Você não está numa sala", "You are not in a room", "No estás en una sala"},
        {K::NotHost, "Só o anfitrião pode fazer isso", "Only the host can do that", "Solo el anfitrión puede hacerlo"},
        {K::NotReady, "Falta alguém ficar pronto, ou um adversário", "Someone is not ready yet, or there is no opponent",
         "Falta alguien listo, o un rival"},
        {K::PauseNotAllowed, "A Ranqueada não pode ser pausada", "Ranked matches cannot be paused",
         "La Clasificatoria no se puede pausar"},
        {K::ResumeExpired, "O tempo para voltar à partida acabou", "Time to return to the match ran out",
         "Se acabó el tiempo para volver a la partida"},
        {K::NeedAccount, "Entre na sua conta para jogar a Ranqueada", "Sign in to play Ranked",
         "Inicia sesión para jugar la Clasificatoria"},
        {K::BadToken, "Sua sessão expirou: entre de novo", "Your session expired: sign in again",
         "Tu sesión expiró: entra de nuevo"},
        {K::TicketInvalid, "O bilhete da partida venceu", "The match ticket expired", "El boleto de la partida venció"},
        {K::NickTaken, "Esse nome é de uma conta: escolha outro", "That name belongs to an account: pick another",
         "Ese nombre es de una cuenta: elige otro"},
        {K::Unavailable, "Este servidor está sem contas nem Ranqueada", "This server has no accounts or Ranked",
         "Este servidor no tiene cuentas ni Clasificatoria"},
        {K::NotFriends, "Essa pessoa não é sua amiga", "That person is not your friend", "Esa persona no es tu amiga"},
        {K::FriendOffline, "Seu amigo não está conectado", "Your friend is not online", "Tu amigo no está conectado"},
        {K::CampaignOff, "A campanha online está desligada neste servidor", "Online campaign is off on this server",
         "La campaña en línea está apagada en este servidor"},
        {K::BadCampaign, "O servidor recusou este jogo salvo", "The server refused this saved game",
         "El servidor rechazó esta partida guardada"},
        {K::BadMap, "O servidor recusou este mapa: ele tem erros ou não cabe na sala",
         "The server refused this map: it has errors or doesn't fit the room",
         "El servidor rechazó este mapa: tiene errores o no cabe en la sala"},
        {K::MapNotFound, "Esse mapa não existe ou foi despublicado", "That map doesn't exist or was unpublished",
         "Ese mapa no existe o fue despublicado"},
        {K::MapNotAllowed, "Rascunho de Battle Royale não vai para sala: publique o mapa antes",
         "A Battle Royale draft can't go to a room: publish the map first",
         "Un borrador de Battle Royale no va a una sala: publica el mapa antes"},
    };
    for (const ErrorCase& c : errors) {
        // Only the kind is given, so the error's other fields keep their defaults and must not
        // show in the text.
        EXPECT_EQ(server(0, {c.kind}), c.pt);
        EXPECT_EQ(server(1, {c.kind}), c.en);
        EXPECT_EQ(server(2, {c.kind}), c.es);
    }
}

// Three kinds read a further field of the error: the server's version, the seconds left to wait,
// or the time a ban ends.
TEST(DisconnectText, TheRowsThatCarryAFigure) {
    // 23 is the version the server reports. The 24 in the sentences is not passed in, as it is the
    // game's own protocol version, so these rows change whenever that number does.
    const ServerError version{K::VersionMismatch, 23};
    EXPECT_EQ(server(0, version), "Versão incompatível (servidor 23, jogo 24)");
    EXPECT_EQ(server(1, version), "Incompatible version (server 23, game 24)");
    EXPECT_EQ(server(2, version), "Versión incompatible (servidor 23, juego 24)");

    // A wait is shown in its largest fitting unit and rounded up, so the player is never told to
    // come back too early: 61 s becomes 2 min, 86399 s becomes 24 h, and 90000 s, a little over a
    // day, becomes 2 days. The pairs sit on both sides of each change of unit, and one day also
    // needs the singular.
    const std::pair<std::uint32_t, const char*> waits[] = {
        {59, "59 s"}, {60, "1 min"}, {61, "2 min"}, {3600, "1 h"}, {86399, "24 h"}, {86400, "1 dia"}, {90000, "2 dias"},
    };
    for (const auto& [secs, tail] : waits) {
        ServerError e{K::QueueCooldown};
        e.secs = secs;
        EXPECT_EQ(server(0, e), std::string("Fila bloqueada por abandonos recentes. Tente de novo em ") + tail) << secs;
    }
    ServerError one_day{K::QueueCooldown};
    // One second past a day already counts as two, which tests the rounding and the plural in the
    // other two languages.
    one_day.secs = 86401;
    EXPECT_EQ(server(1, one_day), "Queue blocked for recent abandons. Try again in 2 days");
    EXPECT_EQ(server(2, one_day), "Cola bloqueada por abandonos recientes. Prueba de nuevo en 2 días");

    ServerError banned{K::Banned};
    // The time is in seconds since the start of 1970. Zero is a real date here and does not mean
    // that no end is set. The date has to be worked out in UTC, or a machine west of it would show
    // 31 December 1969.
    banned.until = 0;
    EXPECT_EQ(server(0, banned), "Conta suspensa até 01/01/1970");
    EXPECT_EQ(server(1, banned), "Account suspended until 01/01/1970");
    EXPECT_EQ(server(2, banned), "Cuenta suspendida hasta 01/01/1970");
    banned.until = 1700000000;  // 14 November 2023
    EXPECT_EQ(server(0, banned), "Conta suspensa até 14/11/2023");
    // English puts the month first, which the date in January could not show, since its day and
    // month are equal.
    EXPECT_EQ(server(1, banned), "Account suspended until 11/14/2023");
}

TEST(DisconnectText, AnyOtherLanguageIsSpanishAndTheTwoSessionNoticesDiffer) {
    // Spanish is the fallback, so 7 and 255 read the same as 2 and no number leaves the text
    // empty. The cast in the message makes a failure print the language as a number and not as a
    // character.
    for (const std::uint8_t lang : {2, 7, 255})
        EXPECT_EQ(disconnect_text(lang, reason::Lost{}), "Se perdió la conexión") << int(lang);
    // A session opened elsewhere and an expired one are close in wording but ask different things
    // of the player, so each keeps its own sentence.
    EXPECT_EQ(disconnect_text(Lang::Pt, reason::Closed{CloseReason::Replaced}), "Sua sessão foi aberta em outro lugar");
    EXPECT_EQ(server(0, {K::BadToken}), "Sua sessão expirou: entre de novo");
}

}  // namespace
}  // namespace kestrova::client::net
