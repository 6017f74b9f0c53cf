#pragma once
// One save's progress through the campaign graph: where the party stands,
// what it has beaten and opened, the medals per node, what each player slot
// carries into the next stage, the shared lives, the time played, the
// branches taken, the stories told and the endings reached. Saves keep it as
// JSON and co-op rooms carry it on the wire; the order of the fields is the
// order of both forms.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "core/game/level_state.hpp"

namespace kestrova::core {

struct CampaignFile;
struct Game;
struct Stage;
struct StageResult;

enum class Ending : std::uint8_t { FoolsGold, True };

// The medals of one node; only ever set, never taken back.
struct Medals {
    bool cleared = false;  // the node was beaten
    bool target = false;   // a level was beaten within its target time
    bool sample = false;   // the level's sample was taken
    friend bool operator==(const Medals&, const Medals&) = default;
};

// A kit with nothing in it: what a run carries before its first stage.
inline constexpr Kit kEmptyKit{0, 0, 0, false, false, false, false, false, false, false, false, false};

// Ordered sets and maps keep their keys sorted (texts byte by byte), which is
// also the order both stored forms write them in. The defaults are those of a
// new run on Normal with friendly fire off and one person, standing nowhere
// until the campaign names its first node.
struct CampaignRun {
    Difficulty difficulty = Difficulty::Normal;
    bool friendly_fire = false;
    std::string node;
    std::set<std::string> cleared;
    std::set<std::string> unlocked;
    std::map<std::string, Medals> medals;
    std::array<Kit, 4> kits{kEmptyKit, kEmptyKit, kEmptyKit, kEmptyKit};
    std::uint8_t lives = 3;
    std::uint8_t people = 1;
    std::map<std::string, std::uint8_t> continues_used;  // kept on Hard only
    std::uint64_t ticks_played = 0;
    std::map<std::string, std::string> last_branch;  // depth number -> lettered depth
    std::set<std::string> story_seen;
    std::set<Ending> endings;

    // Made, copied and ended in campaign_run.cpp, once, not in every file that copies the record.
    CampaignRun();
    CampaignRun(const CampaignRun&);
    CampaignRun(CampaignRun&&) noexcept;
    CampaignRun& operator=(const CampaignRun&);
    CampaignRun& operator=(CampaignRun&&) noexcept;
    ~CampaignRun();

    friend bool operator==(const CampaignRun&, const CampaignRun&) = default;
};

// The stage under way, kept beside the run so that leaving or losing the
// program in the middle of a stage still counts.
struct Attempt {
    std::string node;
    std::uint8_t people = 1;
    std::uint8_t start_lives = 0;
    std::array<Kit, 4> start_kits{kEmptyKit, kEmptyKit, kEmptyKit, kEmptyKit};
    std::uint8_t lives = 0;  // never above start_lives
    std::array<Kit, 4> kits{kEmptyKit, kEmptyKit, kEmptyKit, kEmptyKit};
    std::uint32_t ticks = 0;
    bool alt_revealed = false;
    bool failed = false;
    friend bool operator==(const Attempt&, const Attempt&) = default;
};

// A finished boss rush.
struct Record {
    std::uint64_t ticks = 0;
    std::uint32_t continues = 0;
    friend bool operator==(const Record&, const Record&) = default;
};

enum class SettleOutcome : std::uint8_t { Continued, SentBack, Kept };

// base + 2 per person beyond the first; no people counts as one.
std::uint8_t start_lives(Difficulty difficulty, std::uint8_t people);

// Standing on the campaign's first node (nowhere when the graph failed).
CampaignRun new_campaign_run(Difficulty difficulty, bool friendly_fire, std::uint8_t people);

// Records a finished stage: its time always, the rest only when it was won.
void complete_stage(CampaignRun& run, std::string_view node_id, const Stage& stage, const StageResult& result);

// Spends a continue after a lost stage; true when the run was sent back to
// the entrance of its depth (Hard, the fourth continue there).
bool use_continue(CampaignRun& run, std::uint8_t people);

// Applies an attempt left in the save.
SettleOutcome settle_attempt(CampaignRun& run, const Attempt& attempt);

// Refreshes an attempt from the running match; true when something that
// must be saved changed (the time alone does not count).
bool update_attempt(Attempt& attempt, const Game& match);

// Opens the node's exits b when its sample gate allows.
void unlock_alt_exits(CampaignRun& run, std::string_view node_id);

// The node's entry, inserted empty when missing.
Medals& medals_for(CampaignRun& run, std::string_view node_id);

// Medal entries with the sample set, whether or not the node still exists.
std::uint32_t samples_collected(const CampaignRun& run);

// The run's completion: a whole percentage of all medals and endings.
std::uint32_t medal_totals(const CampaignRun& run, const CampaignFile& graph);

}  // namespace kestrova::core
