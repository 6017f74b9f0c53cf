#pragma once
// Every interface text of the campaign screens, the campaign part of the
// match HUD and the campaign's results, in the three languages, by key. A
// byte that holds a key uses 255 for none. The level titles come from the
// content's names over the objective line of the level's kind.

#include <cstdint>
#include <string>

#include "client/texts.hpp"

namespace kestrova::core {
struct Stage;
}

namespace kestrova::client::campaign {

enum class CampaignText : std::uint8_t {
    Title,
    Subtitle,
    SavedGames,
    Slot,
    EmptySlot,
    NewGame,
    DifficultyLabel,
    Easy,
    Normal,
    Hard,
    FriendlyFire,
    FriendlyFireHint,
    Start,
    Back,
    Delete,
    ConfirmDelete,
    GoDown,
    Character,
    People,
    Bots,
    StillLocked,
    GoalHunt,
    GoalKeys,
    GoalSwitches,
    Enemies,
    Keys,
    Switches,
    GoalRescue,
    GoalSurvive,
    GoalTargets,
    GoalNuggets,
    GoalEscape,
    Miners,
    Waves,
    Targets,
    Nuggets,
    GasIn,
    RunShort,
    TakeThemOut,
    WaveIncoming,
    ElevatorComing,
    GasAdvancing,
    RunForExit,
    GoalBoss,
    Lives,
    Time,
    Kills,
    Deaths,
    LevelCleared,
    OutOfLives,
    MineMap,
    Continue,
    Cleared,
    OnTime,
    Sample,
    ExitOpen,
    MineClosing,
    NoLivesHint,
    NoContinuesHint,
    GoOn,
    Close,
    Skip,
    Journal,
    MineJournal,
    NotDiscovered,
    JournalHint,
    Replay,
    FoolsGoldEnding,
    TrueEnding,
    GameBy,
    MadeWith,
    CreditsGame,
    CreditsTools,
    CreditsArt,
    CreditsArtHow,
    CreditsSound,
    CreditsSoundHow,
    Thanks,
    MineStaysOpen,
    Choose,
    Change,
    Options,
    Map,
    MineEndsHere,
    DefeatFirst,
    TrueExit,
    WithFriends,
    Invite,
    LeaveRoom,
    HostChooses,
    CreditIn,
    CreditInHint,
    NewGameShort,
    CouldNotConnect,
    CoopOff,
    SaveRefused,
    LevelsDiffer,
    Room,
    BossRushTitle,
    Bosses,
    RushLocked,
    RushHint,
    Boss,
    Beaten,
    NextBoss,
    LeaveRush,
    RushComplete,
    TotalTime,
    RecordLabel,
    NewRecord,
    Best,
    ContinuesUsed,
    BossByBoss
};

inline constexpr std::size_t kCampaignTextCount = 113;

const std::string& campaign_text(Lang lang, CampaignText key);

// The one line telling what a stage asks, by its objective kind.
const std::string& objective_line(Lang lang, const core::Stage& stage);

// The level's name in the language; the false heart shows as the Golden
// Heart until `heart_known`.
const std::string& level_name(Lang lang, const core::Stage& stage, bool heart_known);

// The level's name, a line break and its objective line.
std::string node_title(Lang lang, const core::Stage& stage, bool heart_known);

}  // namespace kestrova::client::campaign
