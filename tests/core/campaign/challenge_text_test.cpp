// Challenge texts: the exact lines the writer emits, what the reader
// accepts of hand-made or foreign texts, and the first problem it names.
#include "core/campaign/run/challenge_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/maps/map_ids.hpp"

namespace kestrova::core {
namespace {

// The exact bytes the writer must give. The content check is padded to 16 hex digits, and a button
// word is written lowest byte first, so 0x10 becomes "10000000". A kit is three numbers and nine
// flags, with a line for each of the four slots, empty or not.
constexpr std::string_view kWorkedExample =
    "versao 1\n"
    "mapa 0f1e2d3c4b5a69788796a5b4c3d2e1f0\n"
    "conteudo 00000000000a1b2c\n"
    "semente 1234\n"
    "pessoas 1\n"
    "bots 0\n"
    "dificuldade normal\n"
    "fogo_amigo 0\n"
    "vidas 3\n"
    "kit 0 0 0 000000000\n"
    "kit 0 0 0 000000000\n"
    "kit 0 0 0 000000000\n"
    "kit 0 0 0 000000000\n"
    "botoes\n"
    "40:00000000\n"
    "1:10000000\n"
    "20:00000000\n";

// People, bots, difficulty, kits and friendly fire are left at the tape's defaults, which the
// worked example spells out in full.
Tape worked_tape() {
    Tape tape;
    tape.on_map = true;
    tape.map = *parse_map_id("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    tape.check = 0xa1b2c;
    tape.seed = 1234;
    tape.lives = 3;
    tape.inputs = {{40, 0}, {1, 0x10}, {20, 0}};
    return tape;
}

// Gives the text a version and a stage, so that a case built on it fails, or passes, for the lines
// it adds and not for a missing "fase".
std::string header(std::string_view lines) { return "versao 1\nfase 1-1\n" + std::string(lines); }

TEST(ChallengeText, WritesTheWorkedExampleAndReadsItBack) {
    EXPECT_EQ(write_challenge(worked_tape()), kWorkedExample);
    const auto read = parse_challenge(kWorkedExample);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, worked_tape());
}

TEST(ChallengeText, ACampaignTapeKeepsItsRouteKitsAndEveryInputByte) {
    Tape tape;
    tape.stage = "1-3";
    tape.check = 0xffffffffffffffff;
    // The largest values of the seed, the content check, the lives and an entry's step count must
    // survive the trip without being cut or turned negative.
    tape.seed = UINT64_MAX;
    tape.humans = 4;
    tape.bots = 0;
    tape.lives = 255;
    tape.difficulty = Difficulty::Hard;
    tape.friendly_fire = true;
    // The nine flags are written in the order of the fields: true, false, true, false, false,
    // true, false, false, true gives "101001001".
    tape.kits[1] = Kit{3, 8, 6, true, false, true, false, false, true, false, false, true};
    tape.kits[3].boots = true;
    // Each key is made of the digits of its value, "1-1" giving "11"; the reader rebuilds the keys
    // from the values, so a key that did not match would break the round trip.
    tape.last_branch = {{"11", "1-1"}, {"23", "2-3"}};
    // Every byte of a word counts: 0x04030201 is written "01020304" and 0xff00ff00 "00ff00ff". The
    // entry of zero steps must be kept too, not dropped as empty.
    tape.inputs = {{3, 0x04030201}, {0, 0xff00ff00}, {UINT32_MAX, 0x80}};
    const std::string text = write_challenge(tape);
    EXPECT_NE(text.find("\nfase 1-3\nconteudo ffffffffffffffff\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find(
            "\ndificuldade dificil\nfogo_amigo 1\nvidas 255\nkit 0 0 0 000000000\nkit 3 8 6 101001001\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("\nrota 1-1 2-3\nbotoes\n3:01020304\n0:00ff00ff\n4294967295:80000000\n"),
              std::string::npos)
        << text;
    const auto read = parse_challenge(text);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, tape);
    EXPECT_EQ(write_challenge(*read), text);
}

TEST(ChallengeText, ReadsWhatHandsAndOtherSystemsWrite) {
    struct Case {
        std::string text;
        void (*expect)(const Tape&);
    };
    const Case cases[] = {
        {"fase 1-1\r\nvidas +7\r\nbotoes\r\n3:0a0b0c0d\r\n3:0a0b0c0dff",
         [](const Tape& t) {
             EXPECT_EQ(t.lives, 7);
             // Bytes 0a 0b 0c 0d read lowest first make 0x0d0c0b0a. Digits after the eighth are
             // ignored, the last line needs no line end, and two equal entries stay two instead of
             // merging into one of six steps.
             EXPECT_EQ(t.inputs, (std::vector<TapeEntry>{{3, 0x0d0c0b0a}, {3, 0x0d0c0b0a}}));
         }},
        {"semente 007\nbots 3\nversao 01\nfase 1-1\nversao +1",
         [](const Tape& t) {
             // Keys may come in any order, and numbers may have leading zeros or a plus sign; "01"
             // and "+1" are both version 1.
             EXPECT_EQ(t.seed, 7u);
             EXPECT_EQ(t.bots, 3);
             EXPECT_TRUE(t.inputs.empty());
         }},
        {"fase 1-1",
         [](const Tape& t) {
             // Only the stage is given, so these are the values a reader falls back on for missing
             // lines.
             EXPECT_EQ(t.humans, 1);
             EXPECT_EQ(t.lives, 3);
             EXPECT_EQ(t.difficulty, Difficulty::Normal);
             EXPECT_EQ(t.kits[0], kEmptyKit);
         }},
        {header("fogo_amigo true\nfase 2-2\nbotoes\n"),
         [](const Tape& t) {
             // The word "true" does not switch friendly fire on, and it is no error either. A
             // second "fase" line replaces the first.
             EXPECT_FALSE(t.friendly_fire);
             EXPECT_EQ(t.stage, "2-2");
             EXPECT_TRUE(t.inputs.empty());
         }},
        {header("kit 1 2 3\nkit 1 1 1 1\nkit 0 0 0 0000000011111\nkit 4 4 4 2x1 9 9\nkit nada\n"),
         [](const Tape& t) {
             // Kit lines fill the slots in the order they appear; missing flags read as false.
             EXPECT_EQ(t.kits[0],
                       (Kit{1, 2, 3, false, false, false, false, false, false, false, false, false}));
             EXPECT_EQ(t.kits[1],
                       (Kit{1, 1, 1, true, false, false, false, false, false, false, false, false}));
             // Only the first nine characters are flags: of "0000000011111" the ninth is the first
             // 1, and the four after it are dropped.
             EXPECT_EQ(t.kits[2],
                       (Kit{0, 0, 0, false, false, false, false, false, false, false, false, true}));
             // In "2x1" only the 1 sets a flag, the third, and the fields after it are ignored.
             // With all four slots filled, the fifth line, "kit nada", is not even checked.
             EXPECT_EQ(t.kits[3],
                       (Kit{4, 4, 4, false, false, true, false, false, false, false, false, false}));
         }},
        {header("rota 2-3 x 1-1  2b\n"),
         [](const Tape& t) {
             EXPECT_EQ(t.last_branch, (std::map<std::string, std::string>{
                                          {"", ""}, {"11", "1-1"}, {"2", "2b"}, {"23", "2-3"}}))
                 << "the empty piece and 'x' share the empty key; the later one stays";
         }},
        {header("quem nada\nbotoes\n0:00000000\n"),
         [](const Tape& t) {
             EXPECT_EQ(t.inputs, (std::vector<TapeEntry>{{0, 0}}))
                 << "a pause word; unknown keys are ignored";
         }},
        {"mapa 0F1E2D3C4B5A69788796A5B4C3D2E1F0\nfase \n",
         [](const Tape& t) {
             // An empty "fase" counts as no stage, so it does not clash with the map.
             EXPECT_TRUE(t.on_map);
             EXPECT_EQ(key_hex(t.map), "0f1e2d3c4b5a69788796a5b4c3d2e1f0");
         }},
    };
    for (const Case& c : cases) {
        const auto read = parse_challenge(c.text);
        ASSERT_TRUE(read) << c.text << "\n" << read.error();
        c.expect(*read);
    }
}

TEST(ChallengeText, NamesTheFirstProblemOfABadText) {
    struct Case {
        std::string text;
        std::string_view error;
    };
    // Reading stops at the first bad line and quotes it. A version that is a number but not 1 is
    // another version; one that is no 32-bit number, such as 4294967296, is a strange one.
    // Elsewhere a value must fit its field: 256 is too much for a byte and 17 hex digits too many
    // for the content check. After "botoes" each line must be an input, even if it would have been
    // a good header line before.
    const Case cases[] = {
        {"", "fita sem fase"},
        {"versao 1\n", "fita sem fase"},
        {"versao 1\nfase \nbotoes\n", "fita sem fase"},
        {"fase 1-1\nmapa 0f1e2d3c4b5a69788796a5b4c3d2e1f0\n", "fita com fase e mapa"},
        {"versao 2\nfase 1-1", "fita de outra versão: 2"},
        {"versao 0002\nversao x", "fita de outra versão: 0002"},
        {"versao x\nfase 1-1", "versão estranha: x"},
        {"versao -1", "versão estranha: -1"},
        {"versao 4294967296", "versão estranha: 4294967296"},
        {header("kit 1 2\n"), "valor estranho: kit 1 2"},
        {header("kit 1  2 3\n"), "valor estranho: kit 1  2 3"},
        {header("bots 256\r\n"), "valor estranho: bots 256"},
        {header("bots -1\n"), "valor estranho: bots -1"},
        {header("pessoas +\n"), "valor estranho: pessoas +"},
        {header("vidas \n"), "valor estranho: vidas "},
        {header("semente 18446744073709551616\n"), "valor estranho: semente 18446744073709551616"},
        {header("conteudo 0x1f\n"), "valor estranho: conteudo 0x1f"},
        {header("conteudo 1ffffffffffffffff\n"), "valor estranho: conteudo 1ffffffffffffffff"},
        {header("mapa 0f1e2d3c4b5a69788796a5b4c3d2e1f\n"), "chave estranha: 0f1e2d3c4b5a69788796a5b4c3d2e1f"},
        {header("mapa 0f1e2d3c4b5a69788796a5b4c3d2e1f00\n"),
         "chave estranha: 0f1e2d3c4b5a69788796a5b4c3d2e1f00"},
        {header("mapa 0f1e2d3c4b5a69788796a5b4c3d2e1fg\n"),
         "chave estranha: 0f1e2d3c4b5a69788796a5b4c3d2e1fg"},
        {header("dificuldade Normal\n"), "dificuldade estranha: Normal"},
        {header("semfim\n"), "linha estranha: semfim"},
        {header("\nbotoes\n"), "linha estranha: "},
        {header("botoes\n3:0a0b0c\n"), "linha estranha: 3:0a0b0c"},
        {header("botoes\n3:0a0b0c0g\n"), "linha estranha: 3:0a0b0c0g"},
        {header("botoes\n300000000000:00000000\n"), "linha estranha: 300000000000:00000000"},
        {header("botoes\n-3:00000000\r\n"), "linha estranha: -3:00000000"},
        {header("botoes\n00000000\n"), "linha estranha: 00000000"},
        {header("botoes\n1:00000000\n\n2:00000000\n"), "linha estranha: "},
        {header("botoes\nfase 2-2\n"), "linha estranha: fase 2-2"},
        // Kept, the carriage return would be lost on the next write and read.
        {"fase 1-1\r\r\n", "linha estranha: fase 1-1\r"},
        {header("rota 1-1\r"), "linha estranha: rota 1-1\r"},
        // Written in the order of its digits, "2-1\r" would end the line.
        {header("rota 2-1\r 1-1\n"), "linha estranha: rota 2-1\r 1-1"},
    };
    for (const Case& c : cases) {
        const auto read = parse_challenge(c.text);
        ASSERT_FALSE(read) << c.text;
        EXPECT_EQ(read.error(), c.error) << c.text;
    }
}

TEST(ChallengeText, RefusesATextAboveTheBoundBeforeReadingIt) {
    // One word line whose ignored tail fills the text up to the bound.
    std::string text = header("botoes\n1:00000000");
    // Leaves one byte for the line end, so the text comes to exactly the bound. The filler can be
    // ignored because it follows the eight digits of the word.
    text.append(kMaxChallengeText - text.size() - 1, 'f');
    text += '\n';
    ASSERT_EQ(text.size(), kMaxChallengeText);
    EXPECT_TRUE(parse_challenge(text)) << "exactly the bound is read";
    text += "x";
    const auto read = parse_challenge(text);
    ASSERT_FALSE(read);
    // The "x" alone would be a strange line; getting the size error instead shows that the length
    // is tested before any line is read.
    EXPECT_EQ(read.error(), "fita grande demais");
}

}  // namespace
}  // namespace kestrova::core
