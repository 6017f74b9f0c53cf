/*
 * Feeds argument lists to parse_command_line and checks what comes back, without starting a
 * server. A good list gives one of three commands held in a variant: serving, making a development
 * account, or help. A bad one gives an error text. The first test covers the values each option
 * sets and the defaults left when it is absent; the second compares the refusals word for word.
 */
#include "server/command_line.hpp"

#include <gtest/gtest.h>

namespace kestrova::server {
namespace {

using std::chrono::milliseconds;

TEST(CommandLine, ReadsServingOptionsAndFaultKnobs) {
    // For lists that should give a ServeCommand. A refusal is recorded as a failure with its text,
    // and a default command is returned so that the remaining checks still run.
    auto parse = [](std::vector<std::string> args) {
        auto c = parse_command_line(args);
        EXPECT_TRUE(c) << (c ? "" : c.error());
        return c ? std::get<ServeCommand>(*c) : ServeCommand{};
    };
    // No arguments at all is a valid list and means serving with the defaults.
    const ServeCommand defaults = parse({});
    EXPECT_EQ(defaults.service.port, 7878);
    EXPECT_EQ(defaults.bind, "127.0.0.1");
    EXPECT_FALSE(defaults.service.folder);
    EXPECT_FALSE(defaults.service.plain) << "wss and https unless told";
    EXPECT_FALSE(defaults.service.demo);
    EXPECT_EQ(defaults.max_rooms, 64u);
    EXPECT_EQ(defaults.max_links, 256u);
    EXPECT_EQ(defaults.max_rooms_per_address, 16u);
    EXPECT_EQ(defaults.max_links_per_address, 64u);
    EXPECT_EQ(defaults.step_threads, 0u);
    EXPECT_EQ(defaults.faults, FaultKnobs{});
    EXPECT_FALSE(defaults.campaign_pilot);

    // Nearly every serving option at once, so that one option disturbing another would show. Port
    // 0 is accepted here, although the limits on rooms refuse 0.
    const ServeCommand c = parse({"--port", "0", "--bind", "::1", "--folder", "/tmp/t", "--plain", "--demo",
                                  "--fault", "slow:/api/me:20",
                                  "--max-rooms", "3", "--max-links", "9", "--drop", "0.2", "--delay", "150:50",
                                  "--reorder", "4", "--duplicate", "0.3", "--malformed", "20", "--bad-frame", "7",
                                  "--oversized", "8", "--silent", "9", "--close", "flood:30", "--stall",
                                  "--fault-seed", "42", "--campaign-pilot", "--no-campaign",
                                  "--campaign-fingerprint", "7", "--ranked-size", "3", "--redirect-to",
                                  "wss://127.0.0.1:7001/ws", "--max-rooms-per-address", "5",
                                  "--max-links-per-address", "6", "--step-threads", "2"});
    EXPECT_EQ(c.max_rooms_per_address, 5u);
    EXPECT_EQ(c.max_links_per_address, 6u);
    EXPECT_EQ(c.step_threads, 2u);
    EXPECT_EQ(c.ranked_size, 3u);
    EXPECT_EQ(c.redirect_to, "wss://127.0.0.1:7001/ws");
    EXPECT_EQ(c.service.port, 0);
    EXPECT_EQ(c.bind, "::1");
    EXPECT_EQ(c.service.folder, std::filesystem::path("/tmp/t"));
    EXPECT_TRUE(c.service.plain);
    EXPECT_TRUE(c.service.demo);
    // The fault text splits at its colons into a kind, a path and a number: slow, /api/me and 20.
    EXPECT_EQ(c.service.faults,
              (std::vector<webservice::FaultRule>{{"/api/me", {webservice::FaultKind::Slow, 20}}}));
    EXPECT_EQ(c.max_rooms, 3u);
    EXPECT_EQ(c.max_links, 9u);
    // Built by hand and compared as a whole, so a knob set by the wrong option fails the test as
    // surely as one left unset. Two options fill two fields each: 150:50 gives delay and jitter,
    // and flood:30 gives the close reason and its count.
    FaultKnobs k;
    k.drop = 0.2;
    k.delay = milliseconds(150);
    k.jitter = milliseconds(50);
    k.reorder = 4;
    k.duplicate = 0.3;
    k.malformed = 20;
    k.bad_frame = 7;
    k.oversized = 8;
    k.silent = 9;
    k.close = CloseKnob{protocol::CloseReason::Flood, 30};
    k.stall = true;
    EXPECT_EQ(c.faults, k);
    EXPECT_EQ(c.fault_seed, 42u);
    EXPECT_TRUE(c.campaign_pilot);
    // Plain ws and http on any address of this computer alone.
    for (const char* bind : {"127.0.0.1", "127.0.0.2", "::1", "localhost"})
        EXPECT_EQ(parse({"--plain", "--bind", bind}).bind, bind);
    EXPECT_TRUE(c.no_campaign);
    EXPECT_EQ(c.campaign_fingerprint, 7u);
    // Left out, the fingerprint is empty and not 0, so that any number given can be told from
    // none.
    EXPECT_FALSE(parse({}).campaign_fingerprint);

    // The option may be repeated and keeps its order. The text is cut at the first equals sign, so
    // AB=c=d gives the code AB and the path c=d.
    EXPECT_EQ(parse({"--level", "GRT7=maps/grota.toml", "--level", "AB=c=d"}).levels,
              (std::vector<std::pair<std::string, std::filesystem::path>>{{"GRT7", "maps/grota.toml"}, {"AB", "c=d"}}));
    // The part after the colon is optional, and jitter is zero without it.
    EXPECT_EQ(parse({"--delay", "80"}).faults.jitter, milliseconds(0));
    // A cut is a close without a reason, and a missing count is 0. Compare the next case, where
    // the word names a reason.
    EXPECT_EQ(parse({"--close", "cut"}).faults.close, (CloseKnob{std::nullopt, 0}));
    EXPECT_EQ(parse({"--close", "server-shutdown"}).faults.close->reason, protocol::CloseReason::ServerShutdown);

    // The nickname stands alone after the command word, and each friend option adds one more name
    // in the order given.
    auto dev = parse_command_line(
        {"dev-account", "Ana", "--folder", "x", "--friend", "Bia", "--friend", "Caio", "--cooldown", "--ban", "60"});
    ASSERT_TRUE(dev);
    const auto& d = std::get<DevAccountCommand>(*dev);
    EXPECT_EQ(d.nick, "Ana");
    EXPECT_EQ(d.folder, std::filesystem::path("x"));
    EXPECT_EQ(d.friends, (std::vector<std::string>{"Bia", "Caio"}));
    EXPECT_TRUE(d.cooldown);
    EXPECT_EQ(d.ban_secs, 60u);
    // Diamonds are optional, so leaving them out differs from giving 0, while pass_xp is a plain
    // number that starts at 0.
    EXPECT_FALSE(d.diamonds);
    EXPECT_EQ(d.pass_xp, 0u);
    const auto pass = parse_command_line({"dev-account", "Bia", "--diamonds", "-20", "--pass-xp", "12340"});
    ASSERT_TRUE(pass);
    // Diamonds may be negative, unlike coins, trophies and pass points, whose negative values the
    // next test sees refused.
    EXPECT_EQ(std::get<DevAccountCommand>(*pass).diamonds, -20);
    EXPECT_EQ(std::get<DevAccountCommand>(*pass).pass_xp, 12340u);
    const auto rich = parse_command_line({"dev-account", "Caio", "--coins", "9000", "--trophies", "850"});
    ASSERT_TRUE(rich);
    EXPECT_EQ(std::get<DevAccountCommand>(*rich).coins, 9000u);
    EXPECT_EQ(std::get<DevAccountCommand>(*rich).trophies, 850);
    EXPECT_FALSE(std::get<DevAccountCommand>(*rich).diamonds);
    EXPECT_TRUE(std::holds_alternative<HelpCommand>(*parse_command_line({"--help"})));
}

TEST(CommandLine, RefusesWhatItCannotRead) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Each list has one fault, and the message names the option and repeats the value as typed.
    // Port 65536 is one more than 16 bits can hold. A half-good value is refused whole: 10:x has a
    // valid delay, and timeout: has a valid reason but nothing after its colon. The rows for plain
    // serving put the two options in both orders, so that rule has to be checked once the whole
    // list is read.
    const Case cases[] = {
        {{"--port", "65536"}, "--port: valor inválido: 65536"},
        {{"--port"}, "--port precisa de um valor"},
        {{"dev-account", "Ana", "--pass-xp", "-1"}, "--pass-xp: valor inválido: -1"},
        {{"dev-account", "Ana", "--coins", "-1"}, "--coins: valor inválido: -1"},
        {{"dev-account", "Ana", "--trophies", "-5"}, "--trophies: valor inválido: -5"},
        {{"--drop", "1.5"}, "--drop: valor inválido: 1.5"},
        {{"--level", "GRT7"}, "--level: valor inválido: GRT7"},
        {{"--level", "=a.toml"}, "--level: valor inválido: =a.toml"},
        {{"--duplicate", "-0.1"}, "--duplicate: valor inválido: -0.1"},
        {{"--delay", "10:x"}, "--delay: valor inválido: 10:x"},
        {{"--reorder", "0"}, "--reorder: valor inválido: 0"},
        {{"--max-rooms", "0"}, "--max-rooms: valor inválido: 0"},
        {{"--max-rooms-per-address", "0"}, "--max-rooms-per-address: valor inválido: 0"},
        {{"--step-threads", "x"}, "--step-threads: valor inválido: x"},
        {{"--ranked-size", "0"}, "--ranked-size: valor inválido: 0"},
        {{"--ranked-size", "33"}, "--ranked-size: valor inválido: 33"},
        {{"--close", "later"}, "--close: valor inválido: later"},
        {{"--close", "timeout:"}, "--close: valor inválido: timeout:"},
        {{"--frobnicate"}, "argumento desconhecido: --frobnicate"},
        {{"dev-account"}, "dev-account precisa de um apelido"},
        {{"dev-account", "Ana", "Bia"}, "argumento desconhecido: Bia"},
        {{"dev-account", "Ana", "--ban", "0"}, "--ban: valor inválido: 0"},
        {{"--fault", "late:/api/"}, "--fault: falha desconhecida: late (slow, status, malformed, oversized, expired-token, closed, refuse)"},
        {{"--tls", "dir"}, "argumento desconhecido: --tls"},
        {{"--plain", "--bind", "0.0.0.0"},
         "--plain serve só neste computador: --bind 0.0.0.0 não é um endereço local (127.0.0.1, ::1)"},
        {{"--bind", "192.168.0.7", "--plain"},
         "--plain serve só neste computador: --bind 192.168.0.7 não é um endereço local (127.0.0.1, ::1)"},
        {{"--plain", "--bind", "::"}, "--plain serve só neste computador: --bind :: não é um endereço local (127.0.0.1, ::1)"},
    };
    for (const Case& c : cases) {
        auto parsed = parse_command_line(c.args);
        // Stops here if the list was accepted, since there would be no error to read on the next
        // line.
        ASSERT_FALSE(parsed) << c.error;
        // The full text is compared, so rewording a message, or adding a fault kind to the list
        // one of them shows, means changing the table too.
        EXPECT_EQ(parsed.error(), c.error);
    }
}

}  // namespace
}  // namespace kestrova::server
