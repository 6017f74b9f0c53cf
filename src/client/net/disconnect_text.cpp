/*
 * Turns the reason a connection ended or a request was refused into one sentence in Portuguese,
 * English or Spanish. disconnect_text settles the language column once, then picks the row: a
 * fixed one for a plain reason, a table row for a close kind or a server error. server_text fills
 * in the values that some rows ask for and gets the suspension notice from a helper. The tables
 * are constants addressed by enum value, so the order of their rows is part of their meaning.
 */
#include <fmt/format.h>

#include <array>

#include "client/net/net.hpp"
#include "client/service_texts.hpp"

namespace kestrova::client::net {
namespace {

using Row = std::array<const char*, 3>;  // Portuguese, English, Spanish

constexpr Row kUnreachable{"Não foi possível conectar ao servidor", "Could not connect to the server",
                           "No se pudo conectar al servidor"};
// Also stands in for a close kind that has no row in kClosed.
constexpr Row kLost{"A conexão caiu", "Connection lost", "Se perdió la conexión"};
constexpr Row kSeatLost{"Você demorou a voltar e perdeu a vaga", "You took too long to return and lost your seat",
                        "Tardaste en volver y perdiste tu plaza"};
constexpr Row kMapRejected{"Não foi possível carregar o mapa da sala", "The room's map could not be loaded",
                           "No se pudo cargar el mapa de la sala"};

// Indexed by the numeric value of the close reason, so a new row belongs at its enum position.
// Kind 5 reads the last row; kind 6 or more is past the end, and disconnect_text checks for that
// before indexing.
constexpr std::array<Row, 6> kClosed{{
    {"Versão do jogo diferente da do servidor", "Game version differs from the server's",
     "La versión del juego no es la del servidor"},
    {"Conexão encerrada por inatividade", "Connection closed due to inactivity", "Conexión cerrada por inactividad"},
    {"Conexão encerrada: mensagens demais", "Connection closed: too many messages",
     "Conexión cerrada: demasiados mensajes"},
    {"Sua sessão foi aberta em outro lugar", "Your session was opened somewhere else",
     "Tu sesión se abrió en otro lugar"},
    {"Conexão lenta demais para acompanhar", "Connection too slow to keep up", "Conexión demasiado lenta"},
    {"O servidor foi desligado", "The server was shut down", "El servidor se apagó"},
}};

// The Banned row is the account-suspension notice, made apart.
constexpr std::array<Row, protocol::kServerErrorCount> kServer{{
    {"Versão incompatível (servidor {}, jogo {})", "Incompatible version (server {}, game {})",
     "Versión incompatible (servidor {}, juego {})"},
    {"Nome inválido", "Invalid name", "Nombre no válido"},
    {"O servidor não entendeu o pedido", "The server did not understand", "El servidor no entendió"},
    {"Sala não encontrada", "Room not found", "Sala no encontrada"},
    {"A sala está cheia", "The room is full", "La sala está llena"},
    {"A sala está no meio de uma partida", "The room is in the middle of a match", "La sala está en plena partida"},
    {"O servidor está com salas demais", "The server has too many rooms", "El servidor tiene demasiadas salas"},
    {"Você já está numa sala", "You are already in a room", "Ya estás en una sala"},
    {"Você não está numa sala", "You are not in a room", "No estás en una sala"},
    {"Só o anfitrião pode fazer isso", "Only the host can do that", "Solo el anfitrión puede hacerlo"},
    {"Falta alguém ficar pronto, ou um adversário", "Someone is not ready yet, or there is no opponent",
     "Falta alguien listo, o un rival"},
    {"A Ranqueada não pode ser pausada", "Ranked matches cannot be paused", "La Clasificatoria no se puede pausar"},
    {"O tempo para voltar à partida acabou", "Time to return to the match ran out",
     "Se acabó el tiempo para volver a la partida"},
    {"Entre na sua conta para jogar a Ranqueada", "Sign in to play Ranked",
     "Inicia sesión para jugar la Clasificatoria"},
    {"Sua sessão expirou: entre de novo", "Your session expired: sign in again", "Tu sesión expiró: entra de nuevo"},
    {"O bilhete da partida venceu", "The match ticket expired", "El boleto de la partida venció"},
    {"Fila bloqueada por abandonos recentes. Tente de novo em {}",
     "Queue blocked for recent abandons. Try again in {}",
     "Cola bloqueada por abandonos recientes. Prueba de nuevo en {}"},
    {nullptr, nullptr, nullptr},
    {"Esse nome é de uma conta: escolha outro", "That name belongs to an account: pick another",
     "Ese nombre es de una cuenta: elige otro"},
    {"Este servidor está sem contas nem Ranqueada", "This server has no accounts or Ranked",
     "Este servidor no tiene cuentas ni Clasificatoria"},
    {"Essa pessoa não é sua amiga", "That person is not your friend", "Esa persona no es tu amiga"},
    {"Seu amigo não está conectado", "Your friend is not online", "Tu amigo no está conectado"},
    {"A campanha online está desligada neste servidor", "Online campaign is off on this server",
     "La campaña en línea está apagada en este servidor"},
    {"O servidor recusou este jogo salvo", "The server refused this saved game",
     "El servidor rechazó esta partida guardada"},
    {"O servidor recusou este mapa: ele tem erros ou não cabe na sala",
     "The server refused this map: it has errors or doesn't fit the room",
     "El servidor rechazó este mapa: tiene errores o no cabe en la sala"},
    {"Esse mapa não existe ou foi despublicado", "That map doesn't exist or was unpublished",
     "Ese mapa no existe o fue despublicado"},
    {"Rascunho de Battle Royale não vai para sala: publique o mapa antes",
     "A Battle Royale draft can't go to a room: publish the map first",
     "Un borrador de Battle Royale no va a una sala: publica el mapa antes"},
}};

// The kind's number is its row in kServer, so the rows must keep the order of ServerErrorKind.
// `lang` and `column` carry the same language: the tables want the number, the text helpers want
// the enum.
std::string server_text(Lang lang, std::size_t column, const protocol::ServerError& e) {
    using K = protocol::ServerErrorKind;
    const auto index = static_cast<std::size_t>(e.kind);
    // Comes before any lookup, since indexing past a std::array is undefined. A kind number beyond
    // the table is told as BadMessage.
    if (index >= kServer.size()) return kServer[static_cast<std::size_t>(K::BadMessage)][column];
    switch (e.kind) {
    case K::VersionMismatch:
        // The row is known only at run time, so fmt::runtime gives up the compile-time check of
        // the format string. Each translation must keep both placeholders in this order: with 7
        // from the server and 6 here, the English text ends "(server 7, game 6)".
        return fmt::format(fmt::runtime(kServer[index][column]), e.server, protocol::kProtocolVersion);
    case K::QueueCooldown:
        return fmt::format(fmt::runtime(kServer[index][column]), duration_text(lang, e.secs));
    // Must not fall to the default: this row holds null pointers, and a std::string cannot be
    // built from one.
    case K::Banned: return account_suspended_text(lang, e.until);
    default: return kServer[index][column];
    }
}

}  // namespace

// The cases are positions in the DisconnectReason variant. Reordering its alternatives still
// compiles, but shows the wrong sentences and makes the std::get calls of cases 2 and 3 throw.
std::string disconnect_text(std::uint8_t lang, const DisconnectReason& reason) {
    // Keeps the column within a Row for every input: 0 and 1 pass through, while 2 or, say, 7
    // becomes 2, Spanish.
    const std::size_t column = lang <= 1 ? lang : 2;
    const Lang as_lang = static_cast<Lang>(column);
    switch (reason.index()) {
    case 0: return kUnreachable[column];
    case 1: return kLost[column];
    case 2: return server_text(as_lang, column, std::get<reason::Server>(reason).error);
    case 3: {
        const auto kind = static_cast<std::size_t>(std::get<reason::Closed>(reason).kind);
        return kind < kClosed.size() ? kClosed[kind][column] : kLost[column];
    }
    case 4: return kSeatLost[column];
    // An alternative added to the variant later lands here too, and reads as a rejected map until
    // it gets its own case.
    default: return kMapRejected[column];
    }
}

// Relies on Lang being numbered in the column order of Row.
std::string disconnect_text(Lang lang, const DisconnectReason& reason) {
    return disconnect_text(static_cast<std::uint8_t>(lang), reason);
}

}  // namespace kestrova::client::net
