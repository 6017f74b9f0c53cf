#pragma once
// The hub's and the editor panels' fixed wording in three languages, and the
// text nodes every hub screen writes with: one style (the hub's shadow, the
// larger sizes of the touch layout), boxes that cut what does not fit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/text_lookup.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::engine::text {
class Fonts;
}

namespace kestrova::client::editor::hub {

// The keys of the fixed wording; a group (the map types, the tools, the
// mirrors, the problems) is picked by adding an index to its first key.
enum class EditorText : std::uint8_t {
    Maps = 0,
    MapsTitle = 1,
    Explore = 2,
    MyMaps = 3,
    Create = 4,
    ComingSoon = 5,
    ExploreSoon = 6,
    NoMapsYet = 7,
    Open = 8,
    Duplicate = 9,
    Delete = 10,
    ReallyDelete = 11,
    Arena = 12,
    Challenge = 13,
    BattleRoyale = 14,
    ArenaModes = 15,
    ChallengeInfo = 16,
    BattleRoyaleInfo = 17,
    MapType = 18,
    Start = 19,
    StartEmpty = 20,
    StartPillars = 21,
    StartOfficialCopy = 22,
    Size = 23,
    GenerateBase = 24,
    ComingSoonShort = 25,
    CreateMap = 26,
    DraftLimit = 27,
    UntitledMap = 28,
    CopySuffix = 29,
    Test = 30,
    TestSoon = 31,
    Problems = 32,
    NoProblems = 33,
    Warning = 34,
    Properties = 35,
    SaveCopy = 36,
    Export = 37,
    CopyAsText = 38,
    Leave = 39,
    CopySelection = 40,
    CutSelection = 41,
    Paste = 42,
    RotateSelection = 43,
    FlipHorizontally = 44,
    FlipVertically = 45,
    DeleteSelection = 46,
    EraserBackground = 47,
    UndoRedo = 48,
    Symmetric = 49,
    MapText = 50,
    MapTextHint = 51,
    ToolPencil = 52,
    ToolEraser = 53,
    ToolBucket = 54,
    ToolLine = 55,
    ToolRectangle = 56,
    ToolSelect = 57,
    ToolDropper = 58,
    Hand = 59,
    MirrorNone = 60,
    MirrorHorizontal = 61,
    MirrorVertical = 62,
    MirrorBoth = 63,
    MirrorHalfTurn = 64,
    MirrorQuarterTurn = 65,
    PaletteBasics = 66,
    PaletteSpawns = 67,
    PaletteObjective = 68,
    PaletteSpawnWell = 69,
    Name = 70,
    Description = 71,
    NoDescription = 72,
    SceneryTheme = 73,
    CrateChance = 74,
    RollCrates = 75,
    HideSample = 76,
    SizeLabel = 77,
    Slots = 78,
    SampleHint = 79,
    MapName = 80,
    MapDescription = 81,
    Gallery = 82,
    Heart = 83,
    OneAxisNotSymmetric = 84,
    PieceOffMirrorAxis = 85,
    TricksFull = 86,
    Copied = 87,
    Cut = 88,
    SelectAreaFirst = 89,
    NothingCopied = 90,
    CopySaved = 91,
    FileWrittenTo = 92,
    FileNotWritten = 93,
    BrowserCopyAsText = 94,
    TextCopied = 95,
    DraftInvalid = 96,
    ProblemInvalidFile = 97,
    ProblemFormatVersion = 98,
    ProblemMapType = 99,
    ProblemSize = 100,
    ProblemCharacter = 101,
    ProblemPiece = 102,
    ProblemTooBig = 103,
    ProblemTheme = 104,
    ProblemCrateChance = 105,
    ProblemBorder = 106,
    ProblemUnreachableFloor = 107,
    ProblemLittleFloor = 108,
    ProblemCagePair = 109,
    ProblemRailLinks = 110,
    ProblemBeltFeeders = 111,
    ProblemRailStation = 112,
    ProblemLeverBelt = 113,
    ProblemTooManyTricks = 114,
    ProblemTrickPair = 115,
    ProblemExactCopy = 116,
    ProblemSpawnMissing = 117,
    ProblemSpawnRepeated = 118,
    ProblemSpawnRoom = 119,
    ProblemSpawnsClose = 120,
    ProblemGoldRushCentre = 121,
    ProblemGoldRushVeins = 122,
    ProblemChallengeUnwon = 123,
    ProblemWinTape = 124,
    ProblemFewWells = 125,
    ProblemWellRoom = 126,
    ProblemGasClose = 127,
    ProblemBotStuck = 128,
    ProblemBotSlow = 129,
    Scenery = 130,
    Actors = 131,
    LayerTab = 132,
    Enemies = 133,
    FromPeople = 134,
    HardOnly = 135,
    TapToPlace = 136,
    Cancel = 137,
    LevelPanel = 138,
    Objective = 139,
    GoalHunt = 140,
    GoalKeys = 141,
    GoalSwitches = 142,
    GoalRescue = 143,
    GoalSurvive = 144,
    GoalDemolition = 145,
    GoalGold = 146,
    GoalEscape = 147,
    TimeSeconds = 148,
    MedalTarget = 149,
    MedalTargetRule = 150,
    RevertingSwitches = 151,
    PlaceSwitches = 152,
    RevertAfter = 153,
    NuggetGoal = 154,
    GasSide = 155,
    Left = 156,
    Right = 157,
    GasDelay = 158,
    StepsPerColumn = 159,
    GasRule = 160,
    Waves = 161,
    Wave = 162,
    StartsAt = 163,
    Add = 164,
    NewWave = 165,
    AddedEnemy = 166,
    WaveRule = 167,
    EnemyRule = 168,
    TrappedRule = 169,
    StartingItems = 170,
    Dynamites = 171,
    Fire = 172,
    Speed = 173,
    CrateItems = 174,
    FixedItems = 175,
    FixedItemsHint = 176,
    NoFixedItems = 177,
    Go = 178,
    Music = 179,
    MusicDefault = 180,
    MusicBoss = 181,
    MusicMap = 182,
    MusicBossDeep = 183,
    MusicKelmitMother = 184,
    SeedHint = 185,
    AnotherSeed = 186,
    GeneratorHint = 187,
};
inline constexpr std::uint8_t kEditorTextCount = 188;
static_assert(static_cast<std::uint8_t>(EditorText::GeneratorHint) + 1 == kEditorTextCount);

// Keys from 188 on give the empty text. The texts are constants: nothing is
// allocated.
std::string_view editor_text(Lang lang, EditorText key);

// The key `index` places after `first`, for a group picked by its index.
constexpr EditorText editor_text_after(EditorText first, std::size_t index) {
    return static_cast<EditorText>(static_cast<std::size_t>(first) + index);
}

// The level browser's text of `key` (text_lookup's table) in `lang`.
using CommunityText = text_lookup::CommunityText;
std::string_view community_text(Lang lang, CommunityText key);

// The size a hub text is drawn at: as asked, or larger in the touch layout.
float hub_text_size(float size);

// A one-line text of `size` kept to `width`, ending in "…" when it runs
// longer; as it is without fonts to measure it with.
std::string fit_hub_text(engine::text::Fonts* fonts, std::string text, float size, float width);

// A `width`-wide box that cuts its one-line text at its edges.
engine::EntityCommands spawn_hub_text(engine::ChildSpawner& parent, std::string text, float size,
                                      engine::render::Color color, float width);
// As spawn_hub_text, wrapping at `width` and cut below `lines` lines.
engine::EntityCommands spawn_hub_text_marked(engine::ChildSpawner& parent, std::string text, float size,
                                             engine::render::Color color, float width, float lines);
engine::EntityCommands spawn_hub_text_owned(engine::ChildSpawner& parent, std::string_view text, float size,
                                            engine::render::Color color, float width, float lines);
// As spawn_hub_text_owned, each line centred in `width`.
engine::EntityCommands spawn_hub_text_centred(engine::ChildSpawner& parent, std::string_view text, float size,
                                              engine::render::Color color, float width, float lines);
// A bare text node in the hub's style.
engine::EntityCommands spawn_hub_label(engine::ChildSpawner& parent, std::string_view text, float size,
                                       engine::render::Color color);

}  // namespace kestrova::client::editor::hub
