/*
 * Pins the numbers, names and text that the event helpers give for a sample of events. A table row
 * pairs an event with its literal results, so a shifted number or a renamed field shows up as a
 * failed row. The last test checks the text of a death cause alone, outside an event.
 */
#include <gtest/gtest.h>

#include "core/game/events.hpp"

namespace kestrova::core {
namespace {

TEST(GameEvent, KindNumbersAreFixed) {
    struct Case { GameEvent event; std::uint8_t kind; std::string_view name; };
    const Case cases[] = {
        {ev::RoundStart{1}, 0, "RoundStart"},
        {ev::Explosion{}, 9, "Explosion"},
        {ev::PlayerDied{}, 16, "PlayerDied"},
        {ev::WallDropped{}, 33, "WallDropped"},
        {ev::RoundOver{}, 48, "RoundOver"},
        {ev::ConnectionLost{}, 54, "ConnectionLost"},
        {ev::ConnectionBack{}, 55, "ConnectionBack"},
        {ev::LevelCleared{}, 67, "LevelCleared"},
        {ev::BossDied{}, 78, "BossDied"},
        {ev::EelSurfaced{}, 105, "EelSurfaced"},
        {ev::BossCue{}, 114, "BossCue"},
    };
    for (const auto& c : cases) {
        // event_kind goes from event to number and event_kind_name from number to name, so a row
        // fails if either step drifts.
        EXPECT_EQ(event_kind(c.event), c.kind) << c.name;
        EXPECT_EQ(event_kind_name(c.kind), c.name);
    }
    EXPECT_EQ(event_kind_name(115), "");
}

// The rows cover the forms a field can take: signed numbers such as x: -1, enumerators by name,
// booleans as words, and an optional as None or Some(2). An event without fields prints its bare
// name, with no braces.
TEST(GameEvent, TextForm) {
    struct Case { GameEvent event; std::string_view text; };
    const Case cases[] = {
        {ev::RoundStart{3}, "RoundStart { round: 3 }"},
        {ev::BombPlaced{-1, 12}, "BombPlaced { x: -1, y: 12 }"},
        {ev::PickaxeHit{2, 5, 6, true}, "PickaxeHit { player: 2, x: 5, y: 6, done: true }"},
        {ev::ItemPicked{0, Item::Key}, "ItemPicked { player: 0, item: Key }"},
        {ev::Cursed{1, Curse::ShortFuse}, "Cursed { player: 1, curse: ShortFuse }"},
        {ev::PlayerDied{3, {DeathCauseKind::Flame, 1}}, "PlayerDied { player: 3, cause: Flame { owner: 1 } }"},
        {ev::PlayerDied{3, {DeathCauseKind::Collapse, 1}}, "PlayerDied { player: 3, cause: Collapse }"},
        {ev::Scored{2, -1}, "Scored { player: 2, points: -1 }"},
        {ev::PlayerDowned{4, std::nullopt}, "PlayerDowned { player: 4, by: None }"},
        {ev::RoundOver{std::uint8_t{2}}, "RoundOver { winner: Some(2) }"},
        {ev::MatchOver{}, "MatchOver { winner: None }"},
        {ev::GoldDropped{4, 5, 3, 5, 1}, "GoldDropped { x: 4, y: 5, from_x: 3, from_y: 5, amount: 1 }"},
        {ev::BossCharge{Dir::Left}, "BossCharge { dir: Left }"},
        {ev::BossCue{BossKind::MaeKelmita, 7, 1, 2}, "BossCue { brain: MaeKelmita, cue: 7, x: 1, y: 2 }"},
        {ev::SuddenDeathStarted{}, "SuddenDeathStarted"},
        {ev::TimeUp{}, "TimeUp"},
    };
    for (const auto& c : cases) EXPECT_EQ(event_text(c.event), c.text);
}

// The Flame case keeps its owner 31, while Gas drops the 4 stored beside it and BossMove its 0.
TEST(DeathCause, TextFormShowsOnlyTheFlameOwner) {
    EXPECT_EQ(death_cause_text({DeathCauseKind::Flame, 31}), "Flame { owner: 31 }");
    EXPECT_EQ(death_cause_text({DeathCauseKind::Gas, 4}), "Gas");
    EXPECT_EQ(death_cause_text({DeathCauseKind::BossMove, 0}), "BossMove");
}

}  // namespace
}  // namespace kestrova::core
