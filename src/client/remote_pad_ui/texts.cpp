#include "client/remote_pad_ui/texts.hpp"

#include <array>

namespace kestrova::client::remote_pad_ui {

namespace {

struct Words {
    std::string_view pt, en, es;
};

constexpr std::array<Words, 14> kWords = {{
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
}};

}  // namespace

std::string_view pad_text(Lang lang, PadText text) {
    const Words& w = kWords[static_cast<std::size_t>(text)];
    return lang == Lang::En ? w.en : lang == Lang::Es ? w.es : w.pt;
}

std::string seat_label(Lang lang, std::uint8_t seat) {
    if (seat == 0) return "J1 (" + std::string(pad_text(lang, PadText::Menu)) + ")";
    return "J" + std::to_string(seat + 1);
}

std::string status_line(Lang lang, const remote_pad::HostLinkState& state) {
    namespace hs = remote_pad::host_state;
    if (std::holds_alternative<hs::Hosted>(state)) return std::string(pad_text(lang, PadText::ScanOrType));
    if (std::holds_alternative<hs::Reconnecting>(state)) return std::string(pad_text(lang, PadText::Reconnecting));
    if (const auto* f = std::get_if<hs::Failed>(&state))
        return std::string(pad_text(lang, PadText::Error)) + " (" + f->reason + ")";
    return std::string(pad_text(lang, PadText::OpeningSession));
}

}  // namespace kestrova::client::remote_pad_ui
