/*
 * Turns the program's arguments into a RelayCommand, or into a Portuguese message about the first
 * argument it cannot use. An option left out keeps the struct's default, and a repeated one keeps
 * its last value.
 */
#include "pad_relay/command_line.hpp"

#include <charconv>

namespace kestrova::pad_relay {

Result<RelayCommand, std::string> parse_relay_command(const std::vector<std::string>& args) {
    RelayCommand c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            c.help = true;
            continue;
        }
        if (a != "--port" && a != "--bind" && a != "--tls") return Err("opção desconhecida: " + a);
        if (i + 1 >= args.size()) return Err(a + " pede um valor");
        // Steps past the value, so that the loop does not read it as an option next.
        const std::string& v = args[++i];
        if (a == "--port") {
            unsigned port = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), port);
            // The whole text must be a number: "80x" stops before its end and "65536" is over the
            // range, so both are refused.
            if (ec != std::errc() || end != v.data() + v.size() || port > 65535) return Err("porta inválida: " + v);
            c.port = static_cast<std::uint16_t>(port);
        } else if (a == "--bind") {
            if (v.empty()) return Err("--bind pede um endereço");
            c.bind = v;
        } else {
            if (v.empty()) return Err("--tls pede uma pasta");
            c.tls_dir = v;
        }
    }
    return c;
}

const char* relay_usage() {
    return "uso: kestrova-pad-relay [opções]\n"
           "  --port N      a porta (7879); 0 toma uma livre, mostrada ao começar\n"
           "  --bind ADDR   o endereço onde ouvir (127.0.0.1; 0.0.0.0 para um telefone na rede)\n"
           "  --tls DIR     wss com uma autoridade nova, escrita em DIR/ca.pem\n";
}

}  // namespace kestrova::pad_relay
