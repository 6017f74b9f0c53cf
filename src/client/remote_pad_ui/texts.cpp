/*
 * Turns the states of the pairing modal and the local pad screen into display text in Portuguese,
 * English or Spanish. A fixed table holds the words, and pad_text picks the row by PadText and the
 * column by language. The label and status builders choose a PadText from the state they are
 * given, fetch its words through pad_text and add seat numbers, failure codes or ping times.
 * Nothing here keeps state between calls.
 */
#include "client/remote_pad_ui/texts.hpp"

#include <array>

namespace kestrova::client::remote_pad_ui {

namespace {

// The table rows are filled by position, so this field order is also the order of the strings in a
// row.
struct Words {
    std::string_view pt, en, es;
};

// Rows stand in PadText order, because the enum value is the index. The size is one past Lost, 28
// rows; a value added after Lost has to move that bound. A row left out still compiles, but shifts
// every later text.
constexpr std::array<Words, static_cast<std::size_t>(PadText::Lost) + 1> kWords = {{
    {"CONTROLES DE CELULAR", "PHONE CONTROLLERS", "MANDOS MÓVILES"},
    {"Conectando…", "Connecting…", "Conectando…"},
    {"Abrindo sessão…", "Opening session…", "Abriendo sesión…"},
    {"Aponte a câmera ou digite o código", "Scan QR or type the code", "Escanea el QR o escribe el código"},
    {"Reconectando…", "Reconnecting…", "Reconectando…"},
    {"Erro", "Error", "Error"},
    {"Menu", "Menu", "Menú"},
    {"Conectado", "Connected", "Conectado"},
    {"Reconectando…", "Reconnecting…", "Reconectando…"},
    {"Livre", "Open", "Libre"},
    {"Tirar", "Kick", "Quitar"},
    {"Usar este aparelho como controle", "Use this device as controller", "Usar este dispositivo como mando"},
    {"Desconectar todos", "Disconnect all", "Desconectar todos"},
    {"Fechar", "Close", "Cerrar"},
    {"MODO CONTROLE", "CONTROLLER MODE", "MODO MANDO"},
    {"Digite o código de 4 letras da tela:", "Type the 4-letter code on screen:", "Escribe el código de 4 letras:"},
    {"Voltar", "Back", "Volver"},
    {"Conectando em", "Connecting to", "Conectando a"},
    {"Cancelar", "Cancel", "Cancelar"},
    {"Use WASD/Setas, Espaço/Enter, Q/E ou seu controle", "Use WASD/Arrows, Space/Enter, Q/E or gamepad",
     "Usa WASD/Flechas, Espacio/Enter, Q/E o mando"},
    {"Desconectar", "Disconnect", "Desconectar"},
    {"Host reconectando…", "Host reconnecting…", "Host reconectando…"},
    {"Aguardando partida local", "Waiting for local match", "Esperando partida local"},
    {"Partida ativa", "Match active", "Partida activa"},
    {"Pausado", "Paused", "Pausado"},
    {"Sem conexão", "No connection", "Sin conexión"},
    {"Não foi possível conectar ao servidor. Feche e abra de novo para tentar outra vez.",
     "Could not connect to the server. Close and open again to try once more.",
     "No se pudo conectar al servidor. Cierra y abre de nuevo para intentarlo otra vez."},
    {"A conexão caiu. Feche e abra de novo para tentar outra vez.",
     "Connection lost. Close and open again to try once more.",
     "Se perdió la conexión. Cierra y abre de nuevo para intentarlo otra vez."},
}};

}  // namespace

// Portuguese is the fallback for a language that is neither En nor Es. The view points at a string
// literal, so it stays valid for the whole run.
std::string_view pad_text(Lang lang, PadText text) {
    const Words& w = kWords[static_cast<std::size_t>(text)];
    return lang == Lang::En ? w.en : lang == Lang::Es ? w.es : w.pt;
}

std::string seat_label(Lang lang, std::uint8_t seat) {
    if (seat == 0) return "J1 (" + std::string(pad_text(lang, PadText::Menu)) + ")";
    // Seats count from zero: seat 3 reads J4.
    return "J" + std::to_string(seat + 1);
}

std::string status_line(Lang lang, const remote_pad::HostLinkState& state) {
    namespace hs = remote_pad::host_state;
    if (std::holds_alternative<hs::Hosted>(state)) return std::string(pad_text(lang, PadText::ScanOrType));
    if (std::holds_alternative<hs::Reconnecting>(state)) return std::string(pad_text(lang, PadText::Reconnecting));
    if (const auto* f = std::get_if<hs::Failed>(&state)) {
        // The two reasons the host link gives itself; the rest come from the
        // relay or the link and are shown as they are.
        if (f->reason == "unreachable") return std::string(pad_text(lang, PadText::Unreachable));
        if (f->reason == "lost") return std::string(pad_text(lang, PadText::Lost));
        // In English a reason of "full" gives "Error (full)".
        return std::string(pad_text(lang, PadText::Error)) + " (" + f->reason + ")";
    }
    // Every state not tested above ends here.
    return std::string(pad_text(lang, PadText::OpeningSession));
}

std::string seat_status_line(Lang lang, const remote_pad::local_state::Joined& seat) {
    // The first match wins: a host that is away hides everything else, and the screen name counts
    // only while the seat is active. An unknown screen name reads as Menu. An online, active seat
    // on "pause" with a ping of 42 gives "Paused · 42 ms" in English.
    const PadText status = !seat.host_online         ? PadText::HostReconnecting
                           : !seat.active            ? PadText::WaitingForMatch
                           : seat.screen == "match" ? PadText::MatchActive
                           : seat.screen == "pause" ? PadText::Paused
                                                    : PadText::Menu;
    // The test is for presence, so a measured ping of zero still prints as "0 ms".
    const std::string ping = seat.ping_ms ? std::to_string(*seat.ping_ms) + " ms" : std::string("-- ms");
    return std::string(pad_text(lang, status)) + " · " + ping;
}

std::string seat_badge(const remote_pad::local_state::Joined& seat) {
    return "J" + std::to_string(seat.slot + 1) + " · " + seat.code;
}

}  // namespace kestrova::client::remote_pad_ui
