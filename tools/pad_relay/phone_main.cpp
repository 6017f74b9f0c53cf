// kestrova-phone: a phone's pad in a terminal. It joins the room of a pad
// address as its QR code carries it, plays a script of presses and prints
// each message the relay sends, one a line, until the link ends.
//   kestrova-phone http://HOST:PORT/c/CODE [--script STEPS]
// STEPS: "hold:B", "tap:B", "ev:NAME", "wait:MS", "cut", "rejoin", "leave",
// separated by commas. KESTROVA_CA_FILE names an authority to trust beside
// the system's (a relay started with --tls).

#include <cstdlib>
#include <iostream>
#include <thread>

#include "engine/net/worker_thread.hpp"
#include "pad_relay/phone.hpp"

namespace pr = kestrova::pad_relay;
namespace pad = kestrova::protocol::pad;

namespace {

const char* kUsage = "uso: kestrova-phone http://HOST:PORTA/c/CÓDIGO [--script PASSOS]\n"
                     "  PASSOS: hold:B, tap:B, ev:NOME, wait:MS, cut, rejoin, leave, separados por vírgulas\n";

// What arrived so far, printed; the haptic cues too.
void print_until_quiet(pr::PadPhone& phone, std::size_t& haptics_seen) {
    for (;;) {
        try {
            const pad::PadServerMsg msg = phone.next_msg();
            std::cout << pad::to_json(msg) << std::endl;
        } catch (const pr::ScriptError&) {
            break;
        }
        while (haptics_seen < phone.haptics().size())
            std::cout << pad::pad_haptic_json(phone.haptics()[haptics_seen++]) << std::endl;
    }
}

int play(const pr::PadAddress& address, const std::vector<pr::PhoneStep>& steps, const pr::ScriptOptions& o);

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::cerr << kUsage;
        return 2;
    }
    const auto address = pr::parse_pad_address(argv[1]);
    if (!address) {
        std::cerr << "kestrova-phone: não é um endereço de almofada: " << argv[1] << "\n" << kUsage;
        return 2;
    }
    std::vector<pr::PhoneStep> steps;
    if (argc == 4) {
        if (std::string_view(argv[2]) != "--script") {
            std::cerr << kUsage;
            return 2;
        }
        std::string error;
        auto parsed = pr::parse_phone_script(argv[3], error);
        if (!parsed) {
            std::cerr << "kestrova-phone: " << error << "\n";
            return 2;
        }
        steps = std::move(*parsed);
    }
    pr::ScriptOptions o;
    if (const char* ca = std::getenv("KESTROVA_CA_FILE")) o.ca_file = ca;
    const int status = play(*address, steps, o);
    // No worker may still log or sit in the TLS library while the process
    // tears its globals down.
    kestrova::engine::net::wait_for_workers(std::chrono::seconds(10));
    return status;
}

namespace {

int play(const pr::PadAddress& address, const std::vector<pr::PhoneStep>& steps, const pr::ScriptOptions& o) {
    try {
        pr::PadPhone phone(address.relay_url, o);
        const pad::PadServerMsg first = phone.join(address.code);
        std::cout << pad::to_json(first) << std::endl;
        if (std::holds_alternative<pad::pad_server::Err>(first)) return 1;
        for (const pr::PhoneStep& s : steps) {
            switch (s.kind) {
                case pr::PhoneStep::Kind::Hold: phone.hold(std::uint8_t(s.value)); break;
                case pr::PhoneStep::Kind::Tap: phone.tap(std::uint8_t(s.value)); break;
                case pr::PhoneStep::Kind::Event: phone.event(s.name); break;
                case pr::PhoneStep::Kind::Wait:
                    std::this_thread::sleep_for(std::chrono::milliseconds(s.value));
                    break;
                case pr::PhoneStep::Kind::Cut: phone.cut(); break;
                case pr::PhoneStep::Kind::Rejoin:
                    std::cout << pad::to_json(phone.rejoin()) << std::endl;
                    break;
                case pr::PhoneStep::Kind::Leave: phone.leave(); break;
            }
        }
        // What the relay still says, until the link ends (after "leave") or
        // it stays quiet for the patience.
        std::size_t haptics_seen = 0;
        print_until_quiet(phone, haptics_seen);
    } catch (const pr::ScriptError& e) {
        std::cerr << "kestrova-phone: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace
