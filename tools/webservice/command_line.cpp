/*
 * Turns the shared command-line options into a running service and the line that starts a game
 * against it. The caller's argument loop fills a ServiceArgs through take_service_option, and
 * prepare_service then opens the store, seeds it, sets the faults and, unless plain, prepares TLS
 * with the authority from kept_authority. Failures that these steps detect come back as Portuguese
 * messages for the person at the terminal.
 */
#include "webservice/command_line.hpp"

#include <charconv>

#include "base/log.hpp"
#include "engine/os/files.hpp"

namespace kestrova::webservice {

Result<bool, std::string> take_service_option(const std::vector<std::string>& args, std::size_t& i,
                                              ServiceArgs& out) {
    const std::string& a = args[i];
    if (a == "--demo") {
        out.demo = true;
        return true;
    }
    if (a == "--plain") {
        out.plain = true;
        return true;
    }
    if (a == "--no-ads") {
        out.no_ads = true;
        return true;
    }
    // Unknown options must leave before the check for a value, so that one standing last yields
    // false and not a missing-value error.
    if (a != "--port" && a != "--folder" && a != "--fault" && a != "--publish-wait") return false;
    if (i + 1 >= args.size()) return Err(a + " precisa de um valor");
    // Leaves i on the value, so the caller's own increment steps past both.
    const std::string& v = args[++i];
    if (a == "--port") {
        std::uint16_t port = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), port);
        // The whole text must be the number: "80x" stops early, "70000" overflows 16 bits, and
        // both are refused, while "0" passes as a request for a free port.
        if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return Err("--port: valor inválido: " + v);
        out.port = port;
    } else if (a == "--folder") {
        out.folder = v;
    } else if (a == "--publish-wait") {
        std::int64_t secs = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), secs);
        // Parsed as signed, so "-5" reads as a number and needs its own test; 0 is accepted.
        if (ec != std::errc() || end != v.data() + v.size() || v.empty() || secs < 0)
            return Err("--publish-wait: valor inválido: " + v);
        out.publish_wait = secs;
    } else {
        auto rule = parse_fault(v);
        if (!rule) return Err("--fault: " + rule.error());
        out.faults.push_back(std::move(*rule));
    }
    return true;
}

// The defaults 7878 and 86400 are written out in the text, so a change to the constants must be
// repeated here.
std::string service_options_usage() {
    return "  --port N            porta (0: uma livre, mostrada ao abrir); 7878 se omitida\n"
           "  --folder PASTA      banco, caixa de correio e ca.pem; $XDG_DATA_HOME/kestrova-server se omitida\n"
           "  --demo              temporadas e jogadores inventados para ver as classificações\n"
           "  --plain             http e ws em vez de https e wss (só neste computador)\n"
           "  --no-ads            sem anúncios premiados\n"
           "  --publish-wait S    idade mínima da conta para publicar mapas, em segundos; 86400 se omitida\n"
           "  --fault TIPO:CAMINHO[:VALOR]\n"
           "                      falha de propósito nos pedidos cujo caminho começa assim: slow:MS,\n"
           "                      status[:5xx], malformed, oversized[:MiB], expired-token, closed,\n"
           "                      refuse:CODE\n";
}

Result<ServiceSetup, std::string> prepare_service(const ServiceArgs& args) {
    ServiceSetup setup;
    setup.folder = args.folder.value_or(default_folder());
    try {
        WebServiceOptions o;
        o.folder = setup.folder;
        o.ads_enabled = !args.no_ads;
        // Without the option the field keeps the default WebServiceOptions gives it.
        if (args.publish_wait) o.new_account_secs = *args.publish_wait;
        setup.service = std::make_unique<WebService>(std::move(o));
    } catch (const std::exception& e) {
        return Err(std::string("o banco não abriu: ") + e.what());
    }
    if (args.demo) setup.service->seed_demo(kDemoPlayers);
    // A new player finds levels to open (once per store).
    setup.service->seed_levels();
    for (const FaultRule& rule : args.faults) setup.service->set_fault(rule.path_prefix, rule.fault);
    if (!args.plain) {
        auto ca = kept_authority(setup.folder);
        if (!ca) return Err(ca.error());
        // The authority is moved into the setup first, because the certificate is then issued
        // through setup.ca.
        setup.ca = std::move(*ca);
        setup.tls = setup.ca->issue_loopback();
        // Set only on the TLS path; game_start_line takes its presence as the sign of wss.
        setup.ca_file = setup.folder / "ca.pem";
    }
    return setup;
}

Result<std::unique_ptr<peer::TestCa>, std::string> kept_authority(const std::filesystem::path& folder) {
    const auto cert_file = folder / "ca.pem", key_file = folder / "ca-key.pem";
    auto cert = engine::os::read_file(cert_file);
    auto key = engine::os::read_file(key_file);
    // Both halves must be there and load together; a lone certificate or key leads to a new pair.
    if (cert && key)
        if (auto kept = peer::TestCa::load(*cert, *key, kServerCertDays)) return kept;
    // Silent on a first start, when neither file could be read.
    if (cert || key) log::info("{}: a autoridade guardada não serve mais; uma nova a substitui", folder.string());
    auto made = std::make_unique<peer::TestCa>("Kestrova Local Server CA", kAuthorityDays, kServerCertDays);
    // Beside the store, and like every file there its owner's alone; the
    // key first, so a ca.pem on disk always has its key.
    for (const auto& [file, text] : {std::pair{key_file, made->key_pem()}, std::pair{cert_file, made->cert_pem()}})
        if (auto w = engine::os::write_file_atomic(file, text, {0600}); !w)
            return Err(file.string() + ": " + w.error().message);
    return made;
}

std::string game_start_line(const ServiceSetup& setup, std::uint16_t port) {
    const std::string scheme = setup.ca_file ? "wss" : "ws";
    std::string line = "KESTROVA_SERVER=" + scheme + "://localhost:" + std::to_string(port) + "/ws";
    if (setup.ca_file) line += " KESTROVA_CA_FILE=" + setup.ca_file->string();
    return line + " ./run.sh";
}

}  // namespace kestrova::webservice
