/*
 * Checks the trip of the campaign's saves to campaign.json and back, and what becomes of the file
 * when it is broken, missing, in the legacy folder or on a full disk. The text tests call
 * saves_to_json and parse_saves in memory. The CampaignSaves tests put a file in a scratch folder,
 * load or save through the campaign, then compare the bytes on disk and the log. Many of them
 * build the expected bytes with saves_to_json itself, so it is the tests with literal text that
 * pin the layout.
 */
#include "client/campaign/saves.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/log.hpp"
#include "client/campaign/campaign.hpp"
#include "client/settings_test_support.hpp"
#include "support/full_disk.hpp"
#include "core/campaign/stages/campaign_data.hpp"

namespace {

namespace cc = kestrova::client::campaign;
namespace core = kestrova::core;

// What the code under test logs while it lives.
class Capture {
  public:
    // Create it before the call under test, as lines logged earlier are not caught.
    Capture() { kestrova::log::begin_capture(); }
    ~Capture() {
        // Closes a capture nobody read, for instance when a failed ASSERT leaves the test early,
        // so that the next one can begin.
        if (!done_) (void)kestrova::log::end_capture();
    }
    std::string text() {
        // The comma puts both assignments under the if. The first call ends the capture and keeps
        // its text; later calls return the same text, without anything logged since.
        if (!done_) text_ = kestrova::log::end_capture(), done_ = true;
        return text_;
    }

  private:
    bool done_ = false;
    std::string text_;
};

class CampaignSaves : public kestrova::testing::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // With either switch set in the environment, saving would be off and the tests that read
        // the written file would fail.
        env_.unset("KESTROVA_CAMPAIGN_NO_SAVE");
        env_.unset("KELMIT_CAMPAIGN_NO_SAVE");
    }
    std::filesystem::path saves_file(const std::string& folder = "kestrova") const {
        return file(folder, "campaign.json");
    }
};

// Fills sets, maps and a kit with values a new run does not have, so that a member lost on the way
// breaks the comparison. The levels and endings are listed out of their written order to put the
// sorting to work.
core::CampaignRun sample_run() {
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Hard, true, 2);
    run.cleared = {"1-2", "1-10"};
    run.medals["1-2"] = core::Medals{true, false, true};
    run.kits[1].bombs = 3;
    run.kits[1].pickaxe = true;
    run.continues_used["2"] = 1;
    run.last_branch["2"] = "2a";
    run.endings = {core::Ending::True, core::Ending::FoolsGold};
    // The largest 64-bit value. Passing it through a floating-point number would round it, and the
    // run would no longer read back equal.
    run.ticks_played = 18446744073709551615u;
    return run;
}

TEST(CampaignSavesText, EmptySavesAreWrittenInTheFixedLayout) {
    // Compares the complete text: two spaces per level, null for an empty slot or attempt, {} for
    // a slot without records, and no line break at the end.
    EXPECT_EQ(cc::saves_to_json(cc::Saves{}),
              "{\n"
              "  \"slots\": [\n    null,\n    null,\n    null\n  ],\n"
              "  \"rush\": [\n    {},\n    {},\n    {}\n  ],\n"
              "  \"attempts\": [\n    null,\n    null,\n    null\n  ],\n"
              "  \"party_race\": [\n    \"humano\",\n    \"humano\",\n    \"humano\"\n  ]\n"
              "}");
}

TEST(CampaignSavesText, ARunIsWrittenInOrderWithSetsSortedAndReadsBackEqual) {
    cc::Saves saves;
    saves.slots[1] = sample_run();
    // A quote and a line break in a name force the writer to escape and the reader to undo it.
    saves.slots[1]->node = "tu\"nel\n";
    saves.rush[1]["6c2p"] = core::Record{900, 2};
    core::Attempt attempt;
    attempt.node = "1-2";
    // The largest 32-bit value is still accepted; one more is among the rejected cases further
    // down.
    attempt.ticks = 4294967295u;
    attempt.failed = true;
    saves.attempts[2] = attempt;
    // Races are numbers in memory and names in the file: 3, 0 and 2 are written as "esqueleto",
    // "humano" and "anao".
    saves.party_race = {3, 0, 2};
    const std::string text = cc::saves_to_json(saves);

    const auto at = [&](std::string_view s) { return text.find(s); };
    // Compared byte by byte, "1-10" comes first because its third character '1' is below '2'; as
    // numbers, level 10 would follow level 2.
    EXPECT_LT(at("\"1-10\""), at("\"1-2\"")) << "texts in byte order";
    EXPECT_LT(at("\"ouro\""), at("\"verdadeiro\"")) << "endings in numeric order";
    EXPECT_NE(at("\"node\": \"tu\\\"nel\\n\""), std::string::npos);
    EXPECT_NE(at("      \"medals\": {\n        \"1-2\": {\n          \"cleared\": true,\n"
                 "          \"target\": false,\n          \"sample\": true\n        }\n      },\n"),
              std::string::npos)
        << text;
    EXPECT_NE(at("    {\n      \"6c2p\": {\n        \"ticks\": 900,\n        \"continues\": 2\n      }\n    },"), std::string::npos) << text;
    EXPECT_NE(at("\"party_race\": [\n    \"esqueleto\",\n    \"humano\",\n    \"anao\"\n  ]\n}"), std::string::npos);
    const std::string_view members[] = {"difficulty", "friendly_fire", "node", "cleared", "unlocked",
                                        "medals", "kits", "lives", "people", "continues_used",
                                        "ticks_played", "last_branch", "story_seen", "endings"};
    std::size_t last = 0;
    for (const std::string_view m : members) {
        // Each search starts where the previous name was found, so a member written out of order
        // is not found and fails the test.
        const std::size_t here = text.find(fmt::format("\"{}\":", m), last);
        ASSERT_NE(here, std::string::npos) << m;
        last = here;
    }
    EXPECT_NE(text.back(), '\n');

    const auto back = cc::parse_saves(text);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), saves);
}

TEST(CampaignSavesText, MissingMembersTakeANewRunsValuesAndUnknownOnesAreDropped) {
    // The run in slot 1 has nothing but an unknown member, whose nested list and object the reader
    // must skip as a whole. All its real members therefore come from a new run.
    const auto read = cc::parse_saves(
        R"( {"slots": [null, {"spare": [1, {"x": 2}]}, null], "attempts": [null, null, {"node": "1-1"}],
             "versao": 9, "rush": [{}, {"2c1p": {"ticks": 5, "continues": 0, "cor": 1}}, {}]} )");
    ASSERT_TRUE(read) << read.error();
    const cc::Saves& s = read.value();
    ASSERT_TRUE(s.slots[1]);
    EXPECT_EQ(*s.slots[1], core::new_campaign_run(core::Difficulty::Normal, false, 1));
    EXPECT_EQ(s.slots[1]->lives, 3);
    ASSERT_TRUE(s.attempts[2]);
    EXPECT_EQ(s.attempts[2]->people, 0) << "an attempt's people default to none";
    EXPECT_EQ(s.rush[1].at("2c1p"), (core::Record{5, 0}));
    EXPECT_EQ(s.party_race, (std::array<std::uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(cc::parse_saves("{}").value(), cc::Saves{});
    // A level repeated in "cleared" is accepted, and so is a repeated key in a map, where the
    // later value wins. A member of a fixed object named twice is an error, as the next test
    // shows.
    EXPECT_EQ(cc::parse_saves(R"({"slots": [{"cleared": ["a", "a"], "medals": {"a": {}, "a": {"sample": true}}},
                                   null, null]})")
                  .value()
                  .slots[0]
                  ->medals.at("a"),
              (core::Medals{false, false, true}))
        << "a repeated map key keeps its last value";
}

TEST_F(CampaignSaves, ARejectedFileIsWarnedWithItsPlaceAndKeptAsideUntouched) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Several cases sit just past a limit: 256 for an 8-bit count, 4294967296 for 32-bit ticks,
    // two slots where three are needed. 1.0 is refused although its value is whole, and an empty
    // file counts as broken, unlike a missing one.
    const Case cases[] = {
        {"broken", R"({"slots": [null, null)"},
        {"empty", ""},
        {"white space", " \t\r\n"},
        {"byte-order mark", "\xEF\xBB\xBF{}"},
        {"two slots", R"({"slots": [null, null]})"},
        {"three kits", R"({"slots": [{"kits": [{}, {}, {}]}, null, null]})"},
        {"lower-case difficulty", R"({"slots": [{"difficulty": "normal"}, null, null]})"},
        {"lives 256", R"({"slots": [{"lives": 256}, null, null]})"},
        {"negative ticks", R"({"attempts": [{"ticks": -1}, null, null]})"},
        {"ticks beyond 32 bits", R"({"attempts": [{"ticks": 4294967296}, null, null]})"},
        {"a fraction", R"({"slots": [{"people": 1.0}, null, null]})"},
        {"record without continues", R"({"rush": [{"6c1p": {"ticks": 3}}, {}, {}]})"},
        {"member named twice", R"({"slots": [null, null, null], "slots": [null, null, null]})"},
        {"text after the root", "{} {}"},
        {"unknown race", R"({"party_race": ["humano", "Goblin", "anao"]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from an empty folder; otherwise a ".bad" copy from the case before
        // could pass for this one's.
        std::filesystem::remove_all(root_);
        write(saves_file(), c.text);
        Capture capture;
        const cc::Campaign campaign = cc::load_campaign();
        // One bad member rejects the file as a whole. Nothing read before the error is kept.
        EXPECT_EQ(campaign.saves, cc::Saves{});
        const std::string log = capture.text();
        EXPECT_NE(log.find("jogos salvos inválidos: "), std::string::npos) << log;
        EXPECT_NE(log.find(" at line "), std::string::npos) << log;
        EXPECT_NE(log.find(" column "), std::string::npos) << log;
        const auto bad = saves_file().string() + ".bad";
        EXPECT_NE(log.find("cópia guardada em " + bad), std::string::npos) << log;
        EXPECT_EQ(read(bad), c.text);

        // The rejected file is still in place at this point. The next save replaces it, which
        // makes the copy the only trace of the player's old data.
        cc::Saves next;
        next.slots[0] = sample_run();
        EXPECT_TRUE(cc::save_campaign(next));
        EXPECT_EQ(read(bad), c.text) << "a later save leaves the copy alone";
        EXPECT_EQ(read(saves_file()), cc::saves_to_json(next));
    }
}

// On a disk too full for the copy, the log says that none was made and that
// the file stays: no line claims a copy that does not exist.
TEST_F(CampaignSaves, OnAFullDiskTheLogClaimsNoCopy) {
    const std::string corrupt = R"({"slots": [null, null)";
    write(saves_file(), corrupt);
    // The checks run in a child process, where a failed EXPECT would not reach this test. Each one
    // returns its own number instead, and 0 means all held.
    const int failed = kestrova::testing::with_room(0, [&] {
        kestrova::log::begin_capture();
        const cc::Campaign campaign = cc::load_campaign();
        const std::string log = kestrova::log::end_capture();
        if (!(campaign.saves == cc::Saves{})) return 1;
        if (log.find("jogos salvos inválidos: ") == std::string::npos) return 2;
        if (log.find("cópia guardada") != std::string::npos) return 3;
        if (log.find("sem cópia, o arquivo fica como está") == std::string::npos) return 4;
        if (std::filesystem::exists(saves_file().string() + ".bad")) return 5;
        return 0;
    });
    EXPECT_EQ(failed, 0) << "the number of the check that failed in the child";
    // With no copy made, this file is the only one left, so loading must not have touched it.
    EXPECT_EQ(read(saves_file()), corrupt);
}

TEST_F(CampaignSaves, NoFileMeansEmptySavesAndNothingWritten) {
    Capture capture;
    EXPECT_EQ(cc::load_campaign().saves, cc::Saves{});
    EXPECT_EQ(capture.text(), "");
    EXPECT_FALSE(std::filesystem::exists(saves_file()));
}

TEST_F(CampaignSaves, TheLegacyCopyIsReadAndTheFirstSaveGoesToTheCurrentFolder) {
    cc::Saves saves;
    saves.slots[2] = sample_run();
    const std::string legacy = cc::saves_to_json(saves);
    // Only the legacy folder has a file here, which is the case where it is read. Saving goes to
    // the current folder and leaves the legacy file as it was.
    write(saves_file("kelmit"), legacy);
    const cc::Campaign campaign = cc::load_campaign();
    EXPECT_EQ(campaign.saves, saves);
    EXPECT_FALSE(std::filesystem::exists(saves_file())) << "nothing pending, nothing written";
    ASSERT_TRUE(cc::save_campaign(campaign.saves));
    EXPECT_EQ(read(saves_file()), legacy);
    EXPECT_EQ(read(saves_file("kelmit")), legacy);

    // A broken current copy beside a good legacy one: the current one counts.
    write(saves_file(), "{");
    EXPECT_EQ(cc::load_campaign().saves, cc::Saves{});
}

TEST_F(CampaignSaves, PendingAttemptsAreSettledAtStartUpAndWrittenBack) {
    cc::Saves saves;
    saves.slots[0] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    core::Attempt lost;
    lost.node = saves.slots[0]->node;
    // Matches the run in slot 0: same node, one person, 3 lives at the start and none left. That
    // is a lost attempt, which settling answers with a continue.
    lost.people = 1;
    lost.start_lives = 3;
    lost.lives = 0;
    lost.failed = true;
    lost.ticks = 120;
    saves.attempts[0] = lost;
    saves.attempts[1] = lost;  // slot 1 holds no run: dropped
    write(saves_file(), cc::saves_to_json(saves));

    // The expected run comes from settling a copy with the core rule, which changes the run it is
    // given. The test thus holds no numbers of its own that would have to follow a change of the
    // rule.
    core::CampaignRun expected = *saves.slots[0];
    EXPECT_EQ(core::settle_attempt(expected, lost), core::SettleOutcome::Continued);
    const cc::Campaign campaign = cc::load_campaign();
    EXPECT_EQ(campaign.saves.slots[0], expected);
    EXPECT_EQ(campaign.saves.attempts, (std::array<std::optional<core::Attempt>, 3>{}));
    // The settled state must reach the disk during loading. If the attempts stayed in the file,
    // the next start would settle them again and charge the run twice.
    EXPECT_EQ(read(saves_file()), cc::saves_to_json(campaign.saves));

    // With saving switched off the settling stays in memory.
    env_.set("KELMIT_CAMPAIGN_NO_SAVE", "");
    // Puts the unsettled file back, as the load above has replaced it.
    write(saves_file(), cc::saves_to_json(saves));
    EXPECT_EQ(cc::load_campaign().saves.slots[0], expected);
    EXPECT_EQ(read(saves_file()), cc::saves_to_json(saves));
}

TEST_F(CampaignSaves, AFailedWriteKeepsTheOldFileWhole) {
    cc::Saves old;
    old.slots[0] = sample_run();
    ASSERT_TRUE(cc::save_campaign(old));
    const std::string before = read(saves_file());
    cc::Saves bigger = old;
    bigger.slots[1] = sample_run();
    bigger.slots[2] = sample_run();
    // A disk with room for a part of the new file only.
    const int failed = kestrova::testing::with_room(before.size() + 16, [&] {
        kestrova::log::begin_capture();
        const bool saved = cc::save_campaign(bigger);
        const std::string log = kestrova::log::end_capture();
        if (saved) return 1;
        if (log.find("não foi possível salvar a campanha em " + saves_file().string() + ": ") == std::string::npos)
            return 2;
        return 0;
    });
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(read(saves_file()), before);
    EXPECT_EQ(cc::load_campaign().saves, old);
}

TEST(CampaignSavesSlots, SettleSlotTakesTheAttemptOut) {
    cc::Saves saves;
    // Kept is the answer both for a slot without an attempt and for an attempt without a run. Only
    // the second changes the saves, as the attempt is removed.
    EXPECT_EQ(cc::settle_slot(saves, 0), core::SettleOutcome::Kept);
    saves.attempts[1] = core::Attempt{};
    EXPECT_EQ(cc::settle_slot(saves, 1), core::SettleOutcome::Kept) << "no run: dropped";
    EXPECT_FALSE(saves.attempts[1]);
    // The first number counts the bosses of the route, the second the people.
    EXPECT_EQ(cc::rush_key(6, 2), "6c2p");
}

}  // namespace
