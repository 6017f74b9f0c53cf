/*
 * Turns the program's arguments into a serve, dev-account or help command, or into a Portuguese
 * error text for the first argument that does not fit. The parser walks the list once with an
 * index that its value helper also moves, so a flag and its value are consumed together. Raw text
 * goes through small converters that return nothing on bad input, and the parser turns that into
 * an error naming the flag. Values land in a command struct whose defaults stand for whatever was
 * not given. A check that depends on two flags waits until the whole list has been read.
 */
#include "server/command_line.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

#include "server/room.hpp"

namespace kestrova::server {
namespace {

// Strict conversion: the whole text must be the number. from_chars skips no blanks and takes no
// leading plus, and for an unsigned T it refuses a minus sign too, so " 5", "+5" and "" all give
// nothing.
template <typename T>
std::optional<T> number(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value too large for T sets ec, while trailing characters leave end short of the text's
    // end: "64x" parses 64 and stops at the x, so it is refused rather than read as 64.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> probability(std::string_view text) {
    auto p = number<double>(text);
    // Written as a negated range test because from_chars accepts "nan": every comparison with NaN
    // is false, so this form refuses it, where p < 0 || p > 1 would let it through.
    if (!p || !(*p >= 0.0 && *p <= 1.0)) return std::nullopt;
    return p;
}

// "A" or "A:B", split at the first colon.
std::pair<std::string_view, std::optional<std::string_view>> split(std::string_view text) {
    const auto colon = text.find(':');
    // No colon gives no second part, but a colon at the very end gives an empty one. Callers rely
    // on the difference: "50" takes the default for the second part, while "50:" fails in
    // number().
    if (colon == std::string_view::npos) return {text, std::nullopt};
    return {text.substr(0, colon), text.substr(colon + 1)};
}

// The words --close accepts. They are matched exactly, case included, and usage_text() lists them
// again by hand, so a new reason goes in both places.
constexpr std::pair<std::string_view, protocol::CloseReason> kReasons[] = {
    {"version-mismatch", protocol::CloseReason::VersionMismatch},
    {"timeout", protocol::CloseReason::Timeout},
    {"flood", protocol::CloseReason::Flood},
    {"replaced", protocol::CloseReason::Replaced},
    {"too-slow", protocol::CloseReason::TooSlow},
    {"server-shutdown", protocol::CloseReason::ServerShutdown},
};

// Reads REASON[:N]. "flood:10" gives the Flood reason after 10 state messages, "flood" alone the
// same after 0, which means at once. A bad count refuses the whole text, whatever the word before
// it.
std::optional<CloseKnob> close_knob(std::string_view text) {
    const auto [what, after] = split(text);
    CloseKnob knob;
    if (after) {
        auto n = number<std::uint32_t>(*after);
        if (!n) return std::nullopt;
        knob.after = *n;
    }
    // A cut is the knob with its reason left empty, so it returns before the table is searched.
    if (what == "cut") return knob;
    for (const auto& [name, reason] : kReasons) {
        if (name != what) continue;
        knob.reason = reason;
        return knob;
    }
    return std::nullopt;
}

// Whether only this computer reaches an address: plain ws and http carry
// codes, tokens and addresses in the clear.
bool loopback(const std::string& address) {
    // Names are compared, never resolved: any host name other than localhost counts as not local.
    if (address == "localhost" || address == "::1") return true;
    in_addr v4{};
    return inet_pton(AF_INET, address.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

}  // namespace

// The defaults in parentheses are typed by hand and repeat those of ServeCommand; changing one
// there means changing it here.
std::string usage_text() {
    return "uso: kestrova-server [opções]              serve o jogo em wss://localhost:7878/ws e o serviço\n"
           "                                           web em https://localhost:7878/api/\n"
           "     kestrova-server dev-account APELIDO [--folder PASTA] [--friend APELIDO]... [--cooldown]\n"
           "                                         [--ban SEGUNDOS] [--coins N] [--diamonds N] [--pass-xp N]\n"
           "                                         [--trophies N]\n"
           "                                           cria uma conta de desenvolvimento e mostra seu token\n"
           "opções:\n" +
           webservice::service_options_usage() +
           "  --bind ENDEREÇO     endereço de escuta; 127.0.0.1 se omitido\n"
           "  --max-rooms N       salas ao mesmo tempo, contadas como salas de quatro: uma batalha real\n"
           "                      de 32 conta 8 (64)\n"
           "  --max-links N       ligações ao mesmo tempo (256)\n"
           "  --max-rooms-per-address N\n"
           "                      salas de um mesmo endereço, contadas assim (16)\n"
           "  --max-links-per-address N\n"
           "                      ligações de um mesmo endereço (64)\n"
           "  --step-threads N    linhas em que as salas passam; 0, uma por núcleo menos uma (0)\n"
           "  --campaign-pilot    bots jogam pelas pessoas nas fases da campanha em grupo\n"
           "  --no-campaign       recusa as salas de campanha\n"
           "  --campaign-fingerprint N\n"
           "                      a impressão das fases que os estados da campanha levam\n"
           "  --ranked-size N     pessoas na fila que fazem uma partida ranqueada (2)\n"
           "  --redirect-to URL   o servidor onde as partidas ranqueadas são jogadas, se não este\n"
           "  --level CÓDIGO=ARQUIVO  um nível da comunidade que as salas podem jogar pelo código\n"
           "                      (o mapa do arquivo; o nome do arquivo é o do nível); repetível\n"
           "falhas de propósito, em cada ligação (mensagens de estado: Snapshot, Update, Delta):\n"
           "  --drop P            perde cada mensagem de estado com probabilidade P\n"
           "  --delay MS[:VAR]    atrasa cada mensagem MS ms mais até VAR ms, mantendo a ordem\n"
           "  --reorder K         troca cada K-ésimo par de mensagens de estado seguidas\n"
           "  --duplicate P       manda cada mensagem de estado duas vezes com probabilidade P\n"
           "  --malformed N       troca cada N-ésima mensagem de estado por bytes que não se leem\n"
           "  --bad-frame N       depois de N mensagens de estado, um quadro de opcode reservado\n"
           "  --oversized N       depois de N mensagens de estado, uma mensagem de 300 KiB\n"
           "  --silent N          depois de N mensagens de estado, nada mais sai nem entra\n"
           "  --close MOTIVO[:N]  depois de N mensagens de estado, Closing com o motivo e fecha;\n"
           "                      motivos: version-mismatch timeout flood replaced too-slow\n"
           "                      server-shutdown, ou cut (corta sem aviso)\n"
           "  --stall             aceita ligações e nunca responde ao aperto de mão\n"
           "  --fault-seed N      semente dos sorteios das falhas (0)\n";
}

Result<Command, std::string> parse_command_line(const std::vector<std::string>& args) {
    std::size_t i = 0;
    // Takes the argument after the flag and leaves i on it, so the loop's own ++i then moves to
    // the next flag. The value is taken as it stands, even when it starts with dashes.
    auto value = [&](const std::string& flag) -> Result<std::string, std::string> {
        if (i + 1 >= args.size()) return Err(flag + " precisa de um valor");
        return args[++i];
    };
    // Recognised only as the first argument; anywhere else the word is read as part of a serve
    // command line.
    if (!args.empty() && args[0] == "dev-account") {
        DevAccountCommand c;
        for (i = 1; i < args.size(); ++i) {
            // A reference to the element, not to the index: it still names the flag after value()
            // has moved i, which the comparisons and error texts below need.
            const std::string& a = args[i];
            if (a == "--folder" || a == "--friend" || a == "--ban" || a == "--diamonds" || a == "--pass-xp" ||
                a == "--coins" || a == "--trophies") {
                auto v = value(a);
                if (!v) return Err(v.error());
                if (a == "--folder") {
                    c.folder = *v;
                } else if (a == "--friend") {
                    // Friends add up over repeated flags; for the other valued flags the last one
                    // given wins.
                    c.friends.push_back(*v);
                } else if (a == "--diamonds") {
                    // Signed, and with no check on the sign, unlike the trophies below: a negative
                    // balance is accepted.
                    auto n = number<std::int32_t>(*v);
                    if (!n) return Err("--diamonds: valor inválido: " + *v);
                    c.diamonds = *n;
                } else if (a == "--coins") {
                    auto n = number<std::uint32_t>(*v);
                    if (!n) return Err("--coins: valor inválido: " + *v);
                    c.coins = *n;
                } else if (a == "--trophies") {
                    auto n = number<std::int32_t>(*v);
                    if (!n || *n < 0) return Err("--trophies: valor inválido: " + *v);
                    c.trophies = *n;
                } else if (a == "--pass-xp") {
                    auto n = number<std::uint32_t>(*v);
                    if (!n) return Err("--pass-xp: valor inválido: " + *v);
                    c.pass_xp = *n;
                } else {
                    auto n = number<std::uint32_t>(*v);
                    if (!n || *n == 0) return Err("--ban: valor inválido: " + *v);
                    c.ban_secs = *n;
                }
            } else if (a == "--cooldown") {
                c.cooldown = true;
            } else if (c.nick.empty() && !a.starts_with("--")) {
                c.nick = a;
            } else {
                return Err("argumento desconhecido: " + a);
            }
        }
        if (c.nick.empty()) return Err("dev-account precisa de um apelido");
        return Command{c};
    }

    ServeCommand c;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Ends the parse at once, so later arguments are not looked at, though a bad one before it
        // has already returned its error.
        if (a == "--help" || a == "-h") return Command{HelpCommand{}};
        if (a == "--stall") {
            c.faults.stall = true;
            continue;
        }
        if (a == "--campaign-pilot") {
            c.campaign_pilot = true;
            continue;
        }
        if (a == "--no-campaign") {
            c.no_campaign = true;
            continue;
        }
        // Asked before the list below, which does not hold the web service's flags and would call
        // them unknown. An error ends the parse, true means the argument was dealt with, and false
        // leaves it to the code that follows.
        auto shared = webservice::take_service_option(args, i, c.service);
        if (!shared) return Err(shared.error());
        if (*shared) continue;
        // Checked before a value is taken, so an unknown flag at the end is reported as unknown,
        // not as lacking a value. A new valued flag needs an entry here and a branch below; with
        // the entry alone it would be swallowed along with its value and do nothing.
        static constexpr std::string_view kValued[] = {
            "--bind",      "--max-rooms", "--max-links", "--level", "--max-rooms-per-address",
            "--max-links-per-address", "--step-threads",
            "--drop",    "--duplicate", "--delay",     "--reorder",  "--malformed", "--bad-frame",
            "--oversized", "--silent",  "--close",     "--fault-seed", "--campaign-fingerprint",
            "--ranked-size", "--redirect-to"};
        if (std::find(std::begin(kValued), std::end(kValued), a) == std::end(kValued))
            return Err("argumento desconhecido: " + a);
        auto v = value(a);
        if (!v) return Err(v.error());
        const std::string& text = *v;
        auto bad = [&] { return Err(a + ": valor inválido: " + text); };
        if (a == "--bind") {
            c.bind = text;
        } else if (a == "--redirect-to") {
            if (text.empty()) return bad();
            c.redirect_to = text;
        } else if (a == "--ranked-size") {
            auto n = number<std::size_t>(text);
            if (!n || *n == 0 || *n > kMaxMembers) return bad();
            c.ranked_size = *n;
        } else if (a == "--level") {
            const auto eq = text.find('=');
            // Neither side may be empty. Only the first equals sign splits, so "AB=maps/x=1" gives
            // the code "AB" and the path "maps/x=1".
            if (eq == 0 || eq == std::string::npos || eq + 1 == text.size()) return bad();
            c.levels.emplace_back(text.substr(0, eq), text.substr(eq + 1));
        } else if (a == "--max-rooms" || a == "--max-links" || a == "--max-rooms-per-address" ||
                   a == "--max-links-per-address") {
            auto n = number<std::size_t>(text);
            if (!n || *n == 0) return bad();
            (a == "--max-rooms"               ? c.max_rooms
             : a == "--max-links"             ? c.max_links
             : a == "--max-rooms-per-address" ? c.max_rooms_per_address
                                              : c.max_links_per_address) = *n;
        } else if (a == "--step-threads") {
            auto n = number<std::size_t>(text);
            // Zero is let through here, unlike in the limits above, because it asks for a number
            // chosen from the machine's cores at start.
            if (!n || *n > 256) return bad();
            c.step_threads = *n;
        } else if (a == "--drop" || a == "--duplicate") {
            auto p = probability(text);
            if (!p) return bad();
            (a == "--drop" ? c.faults.drop : c.faults.duplicate) = *p;
        } else if (a == "--delay") {
            const auto [ms, jitter] = split(text);
            auto d = number<std::uint32_t>(ms);
            // "50:20" gives a delay of 50 ms and a jitter of 20, and "50" a jitter of 0. A jitter
            // that is present but unreadable leaves j empty and is refused, not taken as 0.
            auto j = jitter ? number<std::uint32_t>(*jitter) : std::optional<std::uint32_t>(0);
            if (!d || !j) return bad();
            c.faults.delay = std::chrono::milliseconds(*d);
            c.faults.jitter = std::chrono::milliseconds(*j);
        } else if (a == "--reorder" || a == "--malformed") {
            auto n = number<std::uint32_t>(text);
            // Zero is the fields' own value for never, so it cannot be asked for by flag; leaving
            // the flag out does that.
            if (!n || *n == 0) return bad();
            (a == "--reorder" ? c.faults.reorder : c.faults.malformed) = *n;
        } else if (a == "--bad-frame" || a == "--oversized" || a == "--silent") {
            auto n = number<std::uint32_t>(text);
            // Zero is valid here and means at once; these fields are optionals, so never is the
            // empty state instead.
            if (!n) return bad();
            (a == "--bad-frame" ? c.faults.bad_frame : a == "--oversized" ? c.faults.oversized : c.faults.silent) = *n;
        } else if (a == "--close") {
            auto knob = close_knob(text);
            if (!knob) return bad();
            c.faults.close = *knob;
        } else if (a == "--fault-seed" || a == "--campaign-fingerprint") {
            // Only the chosen side of the conditional below is evaluated, so emplace() runs for
            // --campaign-fingerprint alone and a seed leaves the fingerprint empty. It also lets a
            // fingerprint of 0 differ from none given.
            auto n = number<std::uint64_t>(text);
            if (!n) return bad();
            (a == "--fault-seed" ? c.fault_seed : c.campaign_fingerprint.emplace()) = *n;
        }
    }
    // Tested after the loop because --plain and --bind may come in either order. The default
    // address is loopback, so --plain alone passes.
    if (c.service.plain && !loopback(c.bind))
        return Err("--plain serve só neste computador: --bind " + c.bind + " não é um endereço local (127.0.0.1, ::1)");
    return Command{c};
}

}  // namespace kestrova::server
