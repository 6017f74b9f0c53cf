// The rating question's rules, the automatic question after a match with its
// per-map bookkeeping and play report, the actions on a world and the
// answers to votes.
#include "client/rate/rate.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "client/api/transport/api.hpp"
#include "client/community/community.hpp"
#include "client/maps_cache.hpp"
#include "client/net/net.hpp"
#include "client/rate/rules.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/testrun/testrun.hpp"
#include "core/game/level_state.hpp"
#include "core/maps/map_ids.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace rate = kestrova::client::rate;
namespace api = kestrova::client::api;
namespace maps_cache = kestrova::client::maps_cache;
namespace community = kestrova::client::community;
using client::Lang;
using rate::Question;

// A question that is not automatic: is_auto stays unset, so it takes actions from time 0 with no
// first second to wait. Code, name and kind match the second entry of the cache in RateWorld,
// which lets the tests there use it for that map.
Question browser_question(std::string kind = "arena") {
    Question q;
    q.code = "PAXAL2";
    q.name = "Paiol do Zé";
    q.kind = std::move(kind);
    return q;
}

// The action numbers, which also follow the overlay's rows: 0 to 2 are the rows of stars,
// difficulties and tags, while 3 and 4 are the two buttons of the last row. The enum is unscoped
// so that its names pass as plain bytes.
enum Act : std::uint8_t { Stars, Difficulty, Tag, Send, Dismiss };

TEST(RateRules, ActionsKeepTheirValuesInRange) {
    Question q = browser_question();
    // Stars are held between 1 and 5: 0 is raised to 1 and 9 lowered to 5. A press can therefore
    // never take the stars away again.
    rate::apply_rate_action(q, Stars, 0, Lang::En);
    EXPECT_EQ(q.stars, 1);
    rate::apply_rate_action(q, Stars, 9, Lang::En);
    EXPECT_EQ(q.stars, 5);
    rate::apply_rate_action(q, Difficulty, 3, Lang::En);
    EXPECT_EQ(q.difficulty, 3);
    rate::apply_rate_action(q, Difficulty, 3, Lang::En);
    EXPECT_EQ(q.difficulty, 0) << "the same difficulty twice clears it";
    // The pressed value is compared with the present one before it is brought into range. With
    // difficulty 0, a 0 counts as the same value and clears to 0; with difficulty 2 it differs and
    // is raised to 1. Comparing after the range check would turn the first case into 1 as well.
    rate::apply_rate_action(q, Difficulty, 0, Lang::En);
    EXPECT_EQ(q.difficulty, 0) << "0 is the difficulty there is";
    rate::apply_rate_action(q, Difficulty, 2, Lang::En);
    rate::apply_rate_action(q, Difficulty, 0, Lang::En);
    EXPECT_EQ(q.difficulty, 1) << "otherwise 0 counts as 1";
    rate::apply_rate_action(q, Difficulty, 200, Lang::En);
    EXPECT_EQ(q.difficulty, 4);

    // 0, 5 and 7 take the three places, 1 + 32 + 128 = 161, and 2 finds none left. The refusal is
    // silent: no message is set.
    for (const std::uint8_t tag : {0, 5, 7, 2}) rate::apply_rate_action(q, Tag, tag, Lang::En);
    EXPECT_EQ(q.tags, (1u << 0) | (1u << 5) | (1u << 7)) << "a fourth tag is refused";
    EXPECT_FALSE(q.message);
    // Pressing a chosen tag takes it out. With 5 gone, 2 fits in, and the set is 1 + 4 + 128 =
    // 133.
    rate::apply_rate_action(q, Tag, 5, Lang::En);
    rate::apply_rate_action(q, Tag, 2, Lang::En);
    EXPECT_EQ(q.tags, (1u << 0) | (1u << 2) | (1u << 7)) << "unchoosing one frees a place";
    // Tag 0 has to go first, since with three chosen the next press would be refused before its
    // number mattered. 99 then lands on bit 15, the last that the test expects to be reachable.
    rate::apply_rate_action(q, Tag, 0, Lang::En);
    rate::apply_rate_action(q, Tag, 99, Lang::En);
    EXPECT_EQ(q.tags, (1u << 2) | (1u << 7) | (1u << 15)) << "a tag number is held at 15";
}

TEST(RateRules, SendNeedsStarsAndSendsOnlyTheOfferedTags) {
    const std::pair<Lang, const char*> texts[] = {{Lang::Pt, "Escolha as estrelas para enviar."},
                                                  {Lang::En, "Pick the stars to send."},
                                                  {Lang::Es, "Elige las estrellas para enviar."}};
    // A send without stars reports Changed and not Send: the caller has a new message to show but
    // nothing to post. sending stays false, so the question can still be filled in.
    for (const auto& [lang, text] : texts) {
        Question q = browser_question();
        EXPECT_EQ(rate::apply_rate_action(q, Send, 1, lang), rate::ActionEffect::Changed);
        EXPECT_EQ(q.message, text);
        EXPECT_FALSE(q.sending);
    }
    // A challenge whose earlier vote carried two tags it does not offer.
    Question q = browser_question("desafio");
    // Bits 8 and 9 belong to arenas and 11 to challenges, so of the three only 11 may go out with
    // a "desafio".
    q.tags = (1u << 8) | (1u << 9) | (1u << 11);
    q.message = "old";
    rate::apply_rate_action(q, Stars, 4, Lang::En);
    EXPECT_EQ(rate::apply_rate_action(q, Send, 1, Lang::En), rate::ActionEffect::Send);
    EXPECT_TRUE(q.sending);
    EXPECT_FALSE(q.message);
    EXPECT_EQ(q.tags, (1u << 8) | (1u << 9) | (1u << 11)) << "the bits stay";
    // The vote is built from the question without changing it: bits are filtered by what the kind
    // offers, and a difficulty never chosen, 0, becomes an empty value instead of a zero.
    const kestrova::protocol::LevelVote vote = rate::question_vote(q);
    EXPECT_EQ(vote.estrelas, 4);
    EXPECT_EQ(vote.dificuldade, std::nullopt);
    EXPECT_EQ(vote.etiquetas, std::vector<std::string>{"contra_o_relogio"});
    // Time 100 is long past any first second, so it is the vote in flight alone that blocks here.
    EXPECT_FALSE(rate::accepts_actions(q, 100)) << "nothing while the vote is in flight";
}

TEST(RateRules, OfferedTagsByKind) {
    // Tags 0 to 7 are shared, 8 and 9 are for arenas and battle royale, 10 to 13 for challenges. A
    // column in the row is a place in this list and not a tag number: in a challenge, column 8 is
    // tag 10.
    const std::vector<std::uint8_t> challenge{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13};
    const std::vector<std::uint8_t> arena{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(rate::map_tag_index("desafio"), challenge);
    EXPECT_EQ(rate::map_tag_index("arena"), arena);
    EXPECT_EQ(rate::map_tag_index("br"), arena);
    // An unknown kind offers no tags, and kinds are compared with case, so "Arena" counts as
    // unknown.
    EXPECT_TRUE(rate::map_tag_index("corrida").empty());
    EXPECT_TRUE(rate::map_tag_index("Arena").empty());
}

TEST(RateRules, AutomaticQuestionsWaitTheirFirstSecond) {
    // Opened at 10.0, it refuses at 10.99 and accepts at 11.0: the end of the second is already
    // open.
    Question q = rate::automatic_question("PAXAL2", "Paiol", "arena", 10.0f);
    EXPECT_FALSE(rate::accepts_actions(q, 10.99f));
    EXPECT_TRUE(rate::accepts_actions(q, 11.0f));
    // These are key codes, 4 for confirm and 5 for back. Once allowed they queue {0, 1}, the first
    // star under the starting focus, and then {4, 1}, the dismissal. Keys pressed during the first
    // second are dropped, not kept for later.
    const std::vector<std::uint8_t> confirm_back{4, 5};
    EXPECT_TRUE(rate::rate_overlay_nav(q, confirm_back, 10.5f, true).actions.empty());
    EXPECT_EQ(rate::rate_overlay_nav(q, confirm_back, 11.5f, true).actions,
              (std::vector<rate::QueuedAction>{{0, 1}, {4, 1}}));
    // The last argument tells which kind of question the caller navigates. False is for the
    // browser's, so an automatic question ignores the keys even after its second has passed.
    EXPECT_TRUE(rate::rate_overlay_nav(q, confirm_back, 11.5f, false).actions.empty())
        << "the browser's navigation leaves an automatic question alone";
    Question b = browser_question();
    EXPECT_TRUE(rate::accepts_actions(b, 0));
}

// The walk of the program's acceptance: Right, Right, Enter; Down, Enter;
// Down, Enter; Down, Left, Enter.
TEST(RateRules, NavigationMovesWithinEachRowAndConfirmsItsAction) {
    // The order gives the codes that rate_overlay_nav reads, from 0 for Up to 5 for Back; moving a
    // name would change which key the test presses.
    enum : std::uint8_t { Up, Down, Left, Right, Confirm, Back };
    Question q = browser_question("arena");
    // The question is shared between calls, so each step starts from the focus the last one left.
    // Taking a step out shifts all the expectations after it.
    const auto step = [&](std::vector<std::uint8_t> keys) { return rate::rate_overlay_nav(q, keys, 0, false); };
    EXPECT_EQ(step({Right, Right, Confirm}).actions, (std::vector<rate::QueuedAction>{{0, 3}}));
    EXPECT_EQ(step({Down, Confirm}).actions, (std::vector<rate::QueuedAction>{{1, 3}})) << "the column stays";
    // Stars and difficulties count from 1 but tags from 0, so the same column 2 that gave value 3
    // above gives tag 2 here.
    EXPECT_EQ(step({Down, Confirm}).actions, (std::vector<rate::QueuedAction>{{2, 2}})) << "the third offered tag";
    // The last row has two buttons, so column 2 is cut to 1 on the way down. Left then reaches 0,
    // the send button; without the cut it would stop on 1 and dismiss.
    EXPECT_EQ(step({Down, Left, Confirm}).actions, (std::vector<rate::QueuedAction>{{3, 1}}));
    EXPECT_EQ(step({Right, Right, Confirm}).actions, (std::vector<rate::QueuedAction>{{4, 1}}));
    EXPECT_EQ(q.focus_col, 1u) << "two buttons";
    step({Down, Down});
    EXPECT_EQ(q.focus_row, 3u);
    // Five steps up from row 3 stop at row 0: rows do not wrap around.
    step({Up, Up, Up, Up, Up});
    EXPECT_EQ(q.focus_row, 0u);
    step({Right, Right, Right, Right, Right, Right});
    EXPECT_EQ(q.focus_col, 4u);
    // From the fifth star, column 4, going down lands on column 3, as there are four difficulties.
    // The next Down keeps 3, and eight steps right from there stop at 9, the last of ten tags.
    step({Down});
    EXPECT_EQ(q.focus_col, 3u) << "held within the difficulties";
    step({Down});
    const rate::NavOutcome far = step({Right, Right, Right, Right, Right, Right, Right, Right, Confirm});
    EXPECT_EQ(q.focus_col, 9u) << "ten arena tags";
    EXPECT_EQ(far.actions, (std::vector<rate::QueuedAction>{{2, 9}}));
    EXPECT_TRUE(far.moved);
    // Back dismisses from wherever the focus is, here from the row of tags.
    EXPECT_EQ(step({Back}).actions, (std::vector<rate::QueuedAction>{{4, 1}}));

    // A kind with no tags leaves row 2 empty. The column must stay 0 there, with neither a step
    // past the end nor one below zero on an unsigned value. Confirm still queues {2, 0}.
    Question none = browser_question("corrida");
    none.focus_row = 2;
    rate::rate_overlay_nav(none, {Right, Right, Left}, 0, false);
    EXPECT_EQ(none.focus_col, 0u);
    EXPECT_EQ(rate::rate_overlay_nav(none, {Confirm}, 0, false).actions, (std::vector<rate::QueuedAction>{{2, 0}}));
}

TEST(RateRules, PostponingByBookkeepingAndByTheMatch) {
    using core::Mode;
    // Each ask lists whether the map was voted on, how often its question was dismissed and how
    // many plays came since. Fields left out stand for a map with no history.
    struct Case {
        const char* label;
        maps_cache::Ask ask;
        Mode mode;
        std::uint32_t seconds;
        bool won;
        bool postpones;
    };
    // The rows sit on both sides of each limit: two or three plays since a dismissal, 59 or 60 s
    // of battle royale, 20 or 30 s of a lost challenge. A vote or a third dismissal postpones
    // whatever the play count, as 9 and 200 show, while a won challenge asks even when short.
    const Case cases[] = {
        {"fresh", {}, Mode::Classic, 5, false, false},
        {"voted", {true, 0, 9}, Mode::Classic, 300, true, true},
        {"three dismissals", {false, 3, 200}, Mode::Classic, 300, true, true},
        {"dismissed twice, two plays since", {false, 2, 2}, Mode::Classic, 300, true, true},
        {"dismissed twice, three plays since", {false, 2, 3}, Mode::Classic, 300, true, false},
        {"dismissed once, no play since", {false, 1, 0}, Mode::Classic, 300, true, true},
        {"battle royale of 59 s", {}, Mode::BattleRoyale, 59, true, true},
        {"battle royale of 60 s", {}, Mode::BattleRoyale, 60, false, false},
        {"campaign rules, 20 s won", {}, Mode::Campaign, 20, true, false},
        {"campaign rules, 20 s lost", {}, Mode::Campaign, 20, false, true},
        {"campaign rules, 30 s lost", {}, Mode::Campaign, 30, false, false},
    };
    // The rule takes steps and not seconds, at 60 to the second: the two battle royales are 3540
    // and 3600 steps long.
    for (const Case& c : cases)
        EXPECT_EQ(rate::postpones_question(c.ask, c.mode, c.seconds * 60, c.won), c.postpones) << c.label;
}

// A world with a finished match on a cached community map, the settings,
// the maps cache and an API client that keeps what it is asked.
class RateWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.insert_resource(engine::Time{});
        world.init_resource<rate::Rate>();
        world.init_resource<community::LevelBrowser>();
        client::settings::Settings s;
        // The token is what makes the player signed in; with none, a match is neither reported nor
        // asked about.
        s.account_token = "token";
        world.insert_resource(std::move(s));
        api::Api a;
        // The hook gets its own share of the pointer, so requests written from inside the world
        // land in the list the tests read, even after the Api has been moved there. Returning
        // nullopt gives no answer, which is why the tests hand vote answers over themselves.
        a.answer_hook = [sent = sent](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
            sent->push_back(r);
            return std::nullopt;
        };
        world.insert_resource(std::move(a));
        maps_cache::MapCache cache;
        // The map under test is second on purpose: a search that simply took the first entry would
        // mark OTHER1. cached() relies on this order.
        cache.entries.push_back(entry("OTHER1", 9));
        cache.entries.push_back(entry("PAXAL2", 1));
        world.insert_resource(std::move(cache));
    }
    // An id with all its bytes alike. id(1) is the map played by finish_match, and its hex form is
    // the key of the PAXAL2 entry, so the two meet without a real map.
    static core::MapId id(std::uint8_t b) {
        core::MapId m;
        m.bytes.fill(b);
        return m;
    }
    static maps_cache::Entry entry(std::string code, std::uint8_t key) {
        maps_cache::Entry e;
        e.code = std::move(code);
        e.key = core::key_hex(id(key));
        e.name = "Paiol do Zé";
        e.kind = "arena";
        return e;
    }
    maps_cache::Entry& cached() { return world.resource_mut<maps_cache::MapCache>()->entries[1]; }
    // Puts a new Match in place of the last one and calls the after-match rule directly, with no
    // app or systems running. It can be called repeatedly; the bookkeeping in the cache carries
    // over from match to match, as does an open question.
    void finish_match(core::Mode mode, std::uint32_t seconds, std::optional<std::uint8_t> winner) {
        client::session::Match m;
        m.game.mode = mode;
        m.game.map_choice = core::map_choice::Custom{id(1)};
        m.game.total_steps = seconds * 60;
        m.game.phase = core::Phase::match_over(winner);
        // With one local player, winner 0 is this machine and any higher number a computer player.
        m.local_players = 1;
        world.insert_resource(std::move(m));
        rate::rate_after_local_match(world);
    }
    // Sets the clock outright, without running it. It feeds the first-second rule, so it must be
    // set before a question opens if its opening time matters, and again before an action is meant
    // to count.
    void at(float seconds) { world.resource_mut<engine::Time>()->raw_elapsed = engine::Duration::from_secs_f64(seconds); }
    const std::optional<Question>& question() { return world.resource<rate::Rate>().question; }
    void act(std::uint8_t action, std::uint8_t value) { rate::rate_overlay_input(world, action, value); }
    // The play reports since SetUp, in the order they were sent; other requests are passed over.
    std::vector<api::RecordLevelPlay> reports() {
        std::vector<api::RecordLevelPlay> out;
        for (const api::ApiRequest& r : *sent)
            if (const auto* p = std::get_if<api::RecordLevelPlay>(&r)) out.push_back(*p);
        return out;
    }
    std::size_t votes() {
        return static_cast<std::size_t>(
            std::ranges::count_if(*sent, [](const api::ApiRequest& r) { return std::holds_alternative<api::VoteLevel>(r); }));
    }

    engine::World world;
    // Declared after the world, this pointer is destroyed before it. The hook inside the world
    // holds a share of its own, so the list outlives this member.
    std::shared_ptr<std::vector<api::ApiRequest>> sent = std::make_shared<std::vector<api::ApiRequest>>();
};

TEST_F(RateWorld, AWonMatchReportsThePlayAndAsks) {
    at(5);
    finish_match(core::Mode::Classic, 95, 0);
    EXPECT_EQ(reports(), (std::vector<api::RecordLevelPlay>{{"PAXAL2", "vitoria", 95}}));
    ASSERT_TRUE(question());
    // The question is compared whole with a freshly made one, so its opening time has to be the 5
    // s set above, and no stars, tags or message may be filled in.
    EXPECT_EQ(*question(), rate::automatic_question("PAXAL2", "Paiol do Zé", "arena", 5));
    // The cache has to be marked changed when its entry is looked up for bookkeeping, or the new
    // counts could go unnoticed.
    EXPECT_TRUE(world.resource<maps_cache::MapCache>().dirty);
}

TEST_F(RateWorld, TheOutcomeWordAndWhoCountsAsThisMachine) {
    finish_match(core::Mode::Classic, 61, 2);
    // The same match is put back into play and the rule called again by hand. With no result to
    // read, it reports a draw.
    world.resource_mut<client::session::Match>()->game.phase = core::Phase::playing();
    rate::rate_after_local_match(world);
    ASSERT_EQ(reports().size(), 2u);
    EXPECT_EQ(reports()[0].resultado, "derrota") << "a computer player won";
    EXPECT_EQ(reports()[0].segundos, 61u);
    EXPECT_EQ(reports()[1].resultado, "empate") << "not over";
}

TEST_F(RateWorld, ABattleRoyaleOf59SecondsPostponesAndOf60Asks) {
    finish_match(core::Mode::BattleRoyale, 59, 0);
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_FALSE(question());
    EXPECT_EQ(cached().ask.since, 1);
    // Winner 3 is not this machine, yet the question comes: in a battle royale the length decides,
    // not the result. since stays at 1, because only a match that postpones the question is
    // counted.
    finish_match(core::Mode::BattleRoyale, 60, 3);
    EXPECT_EQ(reports().size(), 2u);
    EXPECT_TRUE(question());
    EXPECT_EQ(cached().ask.since, 1);
}

TEST_F(RateWorld, ACampaignRulesMatchOnACommunityChallenge) {
    // A campaign match takes its map and its outcome from the LevelState, so neither map_choice
    // nor the phase is set here. It always lasts 20 s, 1200 steps, so that only the outcome
    // separates postponing from asking.
    const auto play = [&](std::uint8_t outcome, bool from_map) {
        client::session::Match m;
        core::LevelState level;
        level.from_map = from_map;
        level.map_id = id(1);
        level.outcome = outcome;
        m.game.mode = core::Mode::Campaign;
        m.game.mode_state = level;
        m.game.total_steps = 20 * 60;
        m.local_players = 1;
        world.insert_resource(std::move(m));
        rate::rate_after_local_match(world);
    };
    play(core::kLevelFailed, true);
    EXPECT_EQ(reports().back().resultado, "derrota");
    EXPECT_FALSE(question());
    EXPECT_EQ(cached().ask.since, 1);
    play(core::kLevelCleared, true);
    EXPECT_EQ(reports().back().resultado, "vitoria");
    EXPECT_EQ(reports().back().segundos, 20u);
    EXPECT_TRUE(question());
    world.resource_mut<rate::Rate>()->question.reset();
    // The id is still that of the cached map, but from_map is false, so no third report is sent.
    play(core::kLevelCleared, false);
    EXPECT_EQ(reports().size(), 2u) << "a campaign stage is no community level";
}

// Each part takes away one condition and puts it back before the next, so that every silence has a
// single cause. sent is never emptied and must stay empty to the end.
TEST_F(RateWorld, NothingWithoutASignedInPlayerOrAPublishedCachedMap) {
    world.resource_mut<client::settings::Settings>()->account_token.reset();
    finish_match(core::Mode::Classic, 95, 0);
    EXPECT_TRUE(sent->empty());
    EXPECT_FALSE(question());

    world.resource_mut<client::settings::Settings>()->account_token = "token";
    cached().code.clear();
    finish_match(core::Mode::Classic, 95, 0);
    EXPECT_TRUE(sent->empty()) << "a map not published";

    cached().code = "PAXAL2";
    world.insert_resource(client::testrun::TestRun{client::testrun::plan::Local{}, client::testrun::TestOrigin::Editor});
    finish_match(core::Mode::Classic, 95, 0);
    EXPECT_TRUE(sent->empty()) << "an editor's test";
    world.remove_resource<client::testrun::TestRun>();

    // No entry has id(7) as its key. The rule is called by hand because finish_match would put
    // id(1) back.
    world.resource_mut<client::session::Match>()->game.map_choice = core::map_choice::Custom{id(7)};
    rate::rate_after_local_match(world);
    EXPECT_TRUE(sent->empty()) << "a map not cached";
}

// Neither case may touch the bookkeeping: a play counted here would bring a later question closer
// though none was ever due.
TEST_F(RateWorld, TheAuthorAndAnUnreachableServiceAreReportedButNeverAsked) {
    cached().mine = true;
    finish_match(core::Mode::Classic, 95, 0);
    cached().mine = false;
    world.resource_mut<community::LevelBrowser>()->offline = true;
    finish_match(core::Mode::Classic, 95, 0);
    EXPECT_EQ(reports().size(), 2u);
    EXPECT_FALSE(question());
    EXPECT_EQ(cached().ask, maps_cache::Ask{}) << "no bookkeeping either";
}

TEST_F(RateWorld, DismissingCountsUnlessTheVoteFoundNoServer) {
    // Five plays counted beforehand make the reset visible: the dismissal must set since to 0
    // while it raises the dismissals to 1.
    cached().ask.since = 5;
    finish_match(core::Mode::Classic, 95, 0);
    at(0.5f);
    act(Dismiss, 1);
    EXPECT_TRUE(question()) << "the first second ignores back";
    at(1.5f);
    act(Dismiss, 1);
    EXPECT_FALSE(question());
    EXPECT_EQ(cached().ask, (maps_cache::Ask{false, 1, 0}));

    // Three plays later it asks again; its vote fails for want of a server.
    for (int i = 0; i < 3; ++i) finish_match(core::Mode::Classic, 95, 0);
    EXPECT_FALSE(question());
    // The rule looks at the count before it adds to it. The three matches above see 0, 1 and 2 and
    // postpone, leaving 3, so it is the fourth that asks.
    finish_match(core::Mode::Classic, 95, 0);
    ASSERT_TRUE(question());
    // The question opened at 1.5 s, the time last set. Moving to 10 s takes it past its first
    // second, so that the stars and the send count.
    at(10);
    act(Stars, 4);
    act(Send, 1);
    act(Send, 1);
    EXPECT_EQ(votes(), 1u) << "the second send meets the first in flight";
    // A network failure differs from a refusal: it sets unreachable, and a dismissal after it is
    // not held against the map. The player tried to vote, so the counts must stay as they were.
    api::ApiEvent failed{api::VoteLevel{"PAXAL2", {}}, kestrova::Err(api::ApiFailure{api::failure::Network{}}), 9};
    rate::apply_vote_answer(world, failed);
    ASSERT_TRUE(question());
    EXPECT_TRUE(question()->unreachable);
    EXPECT_FALSE(question()->sending);
    const maps_cache::Ask before = cached().ask;
    act(Dismiss, 1);
    EXPECT_FALSE(question());
    EXPECT_EQ(cached().ask, before);
}

TEST_F(RateWorld, AVoteAnswerMarksTheMapVotedAndClosesTheQuestion) {
    Question q = browser_question();
    // The question and the request carry the code in small letters, the cache and the reply in
    // capitals, so the match holds only if case is ignored.
    q.code = "paxal2";
    q.stars = 3;
    world.resource_mut<rate::Rate>()->question = q;
    kestrova::protocol::LevelDetail detail;
    detail.card.codigo = "PAXAL2";
    api::ApiEvent ok{api::VoteLevel{"paxal2", {}}, api::ApiReply{api::reply::LevelDetail{detail}}, 4};
    // Lowered first, so that the mark found afterwards can only come from the answer.
    world.resource_mut<maps_cache::MapCache>()->dirty = false;
    rate::apply_vote_answer(world, ok);
    EXPECT_FALSE(question()) << "closed although no view was open";
    EXPECT_TRUE(cached().ask.voted) << "the code is compared without case";
    EXPECT_TRUE(world.resource<maps_cache::MapCache>().dirty);

    // With the level's page open, the page takes the new detail and thanks.
    community::LevelView view;
    view.code = "PAXAL2";
    world.resource_mut<community::LevelBrowser>()->view = view;
    world.resource_mut<client::settings::Settings>()->lang = Lang::Pt;
    // The question is already closed by now. The answer still has to reach the page, whose code
    // matches, and put the new detail and the thanks there in the player's language.
    rate::apply_vote_answer(world, api::ApiEvent{api::VoteLevel{"PAXAL2", {}}, api::ApiReply{api::reply::LevelDetail{detail}}, 5});
    const community::LevelView& shown = *world.resource<community::LevelBrowser>().view;
    EXPECT_EQ(shown.notice, "Obrigado pelo voto!");
    EXPECT_EQ(shown.level, detail);
}

TEST_F(RateWorld, ARefusedVoteStaysOnTheQuestionWithItsText) {
    Question q = browser_question();
    q.sending = true;
    world.resource_mut<rate::Rate>()->question = q;
    world.resource_mut<client::settings::Settings>()->lang = Lang::Pt;
    // The service answered and said no, with a problem code that becomes a text in the player's
    // language. As it was reached, unreachable must stay false.
    api::ApiFailure refused{api::failure::Problems{409, {{"sem_partida", std::nullopt, false}}}};
    // The answer names another level, so the question goes on waiting. Taking it would show the
    // refusal of one map on another and allow a second vote while the first is still out.
    rate::apply_vote_answer(world, api::ApiEvent{api::VoteLevel{"OTHER1", {}}, kestrova::Err(refused), 2});
    EXPECT_TRUE(question()->sending) << "an answer for another level";
    rate::apply_vote_answer(world, api::ApiEvent{api::VoteLevel{"PAXAL2", {}}, kestrova::Err(refused), 3});
    ASSERT_TRUE(question());
    EXPECT_FALSE(question()->sending);
    EXPECT_FALSE(question()->unreachable);
    EXPECT_EQ(question()->message, "Jogue o mapa antes de votar.");
    EXPECT_FALSE(cached().ask.voted);
}

TEST_F(RateWorld, AfterAnOnlineMatchTheRoomsLevelCodeFindsTheMapAndNothingIsReported) {
    client::net::Net net;
    // An online match has no map choice set here; the room's code is the only way to the cached
    // entry, and its small letters again need a comparison without case.
    net.room_map = client::net::RoomMap{};
    net.room_map->code = "paxal2";
    world.insert_resource(std::move(net));
    // Both rules run after each match, the online one first. The local rule has to stand back when
    // the match has its online part, or the play would be reported and counted twice.
    const auto online = [&](bool ranked, std::uint8_t seat, std::uint32_t seconds) {
        client::session::Match m;
        m.game.mode = core::Mode::BattleRoyale;
        m.game.total_steps = seconds * 60;
        m.game.phase = core::Phase::match_over(std::uint8_t{2});
        m.online = client::session::Online{};
        m.online->seat = seat;
        m.online->ranked = ranked;
        world.insert_resource(std::move(m));
        rate::rate_after_online_match(world);
        rate::rate_after_local_match(world);
    };
    online(true, 2, 90);
    EXPECT_EQ(cached().ask, maps_cache::Ask{}) << "a ranked match asks nothing";
    // The ranked match before left no trace, so the 1 comes from this one alone: 30 s is under the
    // 60 s a battle royale needs.
    online(false, 0, 30);
    EXPECT_FALSE(question());
    EXPECT_EQ(cached().ask.since, 1) << "a short battle royale postpones";
    online(false, 2, 90);
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->code, "PAXAL2") << "the cached entry's own code";
    EXPECT_TRUE(sent->empty()) << "no play report for an online match";

    world.resource_mut<rate::Rate>()->question.reset();
    cached().mine = true;
    online(false, 2, 90);
    EXPECT_FALSE(question());
    cached().mine = false;
    // The room still has a map but no code, so there is nothing to look up and the match passes
    // without a question.
    world.resource_mut<client::net::Net>()->room_map->code.reset();
    online(false, 2, 90);
    EXPECT_FALSE(question()) << "a room map that is no community level";
}

TEST_F(RateWorld, ClearingTheQuestionLeavesTheBookkeeping) {
    finish_match(core::Mode::Classic, 95, 0);
    ASSERT_TRUE(question());
    // Clearing is not dismissing: no dismissal is counted, so the next match on the map may ask
    // again. With no question open, the second call does nothing.
    rate::clear_rate_prompt(world);
    EXPECT_FALSE(question());
    EXPECT_EQ(cached().ask, maps_cache::Ask{});
    rate::clear_rate_prompt(world);
    EXPECT_FALSE(question());
}

TEST(RateCache, FindingByKeyOrCodeMarksTheCacheChanged) {
    maps_cache::MapCache cache;
    maps_cache::Entry a;
    a.code = "ABC234";
    a.key = "00ff";
    cache.entries = {a, a};
    cache.entries[1].code = "XYZ999";
    EXPECT_EQ(rate::find_cached_map_by_code(cache, "abc234"), &cache.entries[0]);
    EXPECT_TRUE(cache.dirty);
    cache.dirty = false;
    // The whole code must match: five of six letters find nothing. The cache is marked changed
    // even so, which means a search is never a pure read.
    EXPECT_EQ(rate::find_cached_map_by_code(cache, "ABC23"), nullptr);
    EXPECT_TRUE(cache.dirty);
    // The first entry keeps the key "00ff", so the search by key has to pass over it and find the
    // second, whose key was made from this id by key_hex.
    core::MapId id;
    cache.entries[1].key = core::key_hex(id);
    EXPECT_EQ(rate::find_cached_map_by_key(cache, id), &cache.entries[1]);
}

}  // namespace
