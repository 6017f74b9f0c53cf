/*
 * Keeps a campaign run's progress up to date: lives, kits, medals, unlocked exits, endings and
 * continues. A finished stage enters through complete_stage. An attempt still in play is copied
 * out of the match by update_attempt and later folded into the run by settle_attempt, which spends
 * a continue when the attempt was lost. Both paths open alternative exits through
 * unlock_alt_exits. Node lookups go to the loaded campaign's graph; without it the steps that need
 * a node are skipped, while lives and kits are still updated.
 */
#include "core/campaign/run/campaign_run.hpp"

#include <algorithm>

#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/maps/campaign_link.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/modes.hpp"

namespace kestrova::core {

namespace {

// Null when the campaign has no graph, which each caller checks before using it.
const CampaignFile* loaded_graph() {
    const auto graph = campaign_graph(campaign_data());
    return graph ? *graph : nullptr;
}

// The first node in file order of the depth that no node of the same depth
// leads to.
const Node* depth_entrance(const CampaignFile& graph, std::string_view depth_id) {
    const auto entries = depth_entry_nodes(graph, depth_id);
    return entries.empty() ? nullptr : entries.front();
}

Kit player_kit(const Player& p) {
    // The values are given by position, so their order has to follow Kit's own.
    return Kit{p.bombs, p.fire, p.speed, p.kick, p.glove, p.remote, p.pierce, p.powder, p.pickaxe, p.helmet,
               p.canary, p.boots};
}

// What a slot may keep of its start kit when it leaves with `have`: only
// what it had at the start and still holds.
Kit kept_kit(const Kit& start, const Kit& have) {
    Kit k = start;
    // The lower count wins, so gains are dropped and losses kept: a start of 4 bombs gives 4 when
    // leaving with 6, and 2 when leaving with 2.
    k.bombs = std::min(start.bombs, have.bombs);
    k.fire = std::min(start.fire, have.fire);
    k.speed = std::min(start.speed, have.speed);
    k.kick = start.kick && have.kick;
    k.glove = start.glove && have.glove;
    k.pickaxe = start.pickaxe && have.pickaxe;
    k.helmet = start.helmet && have.helmet;
    k.canary = start.canary && have.canary;
    k.boots = start.boots && have.boots;
    // The detonator, piercing blasts and black powder displace one another,
    // so holding any of them keeps whichever of them the slot started with.
    const bool any_fuse_item = have.remote || have.pierce || have.powder;
    // A slot that started with the detonator and leaves with piercing blasts gets the detonator
    // back, not the piercing.
    k.remote = start.remote && any_fuse_item;
    k.pierce = start.pierce && any_fuse_item;
    k.powder = start.powder && any_fuse_item;
    return k;
}

}  // namespace

std::uint8_t start_lives(Difficulty difficulty, std::uint8_t people) {
    // Indexed by the difficulty's value, so the order must match the enum. Each person past the
    // first adds 2: a base of 3 with three people gives 7. Zero people count as one.
    static constexpr std::uint8_t kBase[] = {5, 3, 2};
    const int n = std::max<int>(people, 1);
    return static_cast<std::uint8_t>(kBase[static_cast<std::size_t>(difficulty)] + 2 * (n - 1));
}

CampaignRun new_campaign_run(Difficulty difficulty, bool friendly_fire, std::uint8_t people) {
    CampaignRun run;
    if (const CampaignFile* graph = loaded_graph()) run.node = graph->inicio;
    run.difficulty = difficulty;
    run.friendly_fire = friendly_fire;
    run.people = people;
    run.lives = start_lives(difficulty, people);
    return run;
}

Medals& medals_for(CampaignRun& run, std::string_view node_id) {
    // Adds an empty entry when the node has none and leaves an existing one untouched, so calling
    // this can change the run.
    return run.medals.try_emplace(std::string(node_id)).first->second;
}

std::uint32_t samples_collected(const CampaignRun& run) {
    return static_cast<std::uint32_t>(
        std::count_if(run.medals.begin(), run.medals.end(), [](const auto& e) { return e.second.sample; }));
}

void unlock_alt_exits(CampaignRun& run, std::string_view node_id) {
    const CampaignFile* graph = loaded_graph();
    const Node* node = graph ? node_by_id(*graph, node_id) : nullptr;
    if (!node) return;
    // A node that sets no sample count opens its exits freely. The total is taken from the medals,
    // so a sample just won must be recorded before this is called.
    if (node->amostras && samples_collected(run) < *node->amostras) return;
    run.unlocked.insert(node->saidas.b.begin(), node->saidas.b.end());
}

void complete_stage(CampaignRun& run, std::string_view node_id, const Stage& stage, const StageResult& result) {
    // Time played counts for lost stages as well; the rest needs a win.
    run.ticks_played += result.steps;
    if (!result.won) return;
    run.cleared.insert(std::string(node_id));
    Medals& m = medals_for(run, node_id);
    m.cleared = true;
    // A medal once earned stays, even if a later win misses the sample or the target time.
    m.sample = m.sample || result.sample_taken;
    // The target is turned into steps at 60 each: an alvo of 90 allows 5400 steps, that one
    // included. Boss stages earn no target medal, which medal_totals allows for.
    if (!stage.boss && std::uint64_t(result.steps) <= std::uint64_t(stage.alvo) * 60) m.target = true;
    run.kits = result.kits;
    run.lives = result.lives;
    run.people = result.player_count;

    const CampaignFile* graph = loaded_graph();
    const Node* node = graph ? node_by_id(*graph, node_id) : nullptr;
    if (!node) return;
    if (node->chefe)
        if (const Depth* depth = depth_by_id(*graph, node->profundidade); depth && lettered_depth(depth->id))
            run.last_branch[std::to_string(depth_number(*depth))] = depth->id;
    if (node->fim == "verdadeiro") run.endings.insert(Ending::True);
    if (node->fim == "ouro") run.endings.insert(Ending::FoolsGold);
    if (result.alt_revealed) unlock_alt_exits(run, node_id);
}

bool use_continue(CampaignRun& run, std::uint8_t people) {
    run.lives = start_lives(run.difficulty, people);
    run.people = people;
    run.kits = {kEmptyKit, kEmptyKit, kEmptyKit, kEmptyKit};
    const CampaignFile* graph = loaded_graph();
    const Node* node = graph ? node_by_id(*graph, run.node) : nullptr;
    // Lives and kits are already renewed here; counting continues matters on Hard alone.
    if (!node || run.difficulty != Difficulty::Hard) return false;
    std::uint8_t& used = run.continues_used[node->profundidade];
    // Each depth keeps its own count. The first three continues there raise it to 3 and the run
    // stays at its node; the fourth clears the count and sends the run back to the depth's
    // entrance.
    if (used < 3) {
        ++used;
        return false;
    }
    used = 0;
    if (const Node* entrance = depth_entrance(*graph, node->profundidade)) run.node = entrance->id;
    return true;
}

SettleOutcome settle_attempt(CampaignRun& run, const Attempt& attempt) {
    // Done before the loss is looked at, so exits revealed in a lost attempt are still unlocked.
    if (attempt.alt_revealed) unlock_alt_exits(run, attempt.node);
    if (attempt.lives == 0 || attempt.failed) {
        // Set first, because use_continue charges the depth of run.node.
        if (!attempt.node.empty()) run.node = attempt.node;
        return use_continue(run, attempt.people) ? SettleOutcome::SentBack : SettleOutcome::Continued;
    }
    run.ticks_played += attempt.ticks;
    run.lives = attempt.lives;
    run.people = attempt.people;
    run.kits = attempt.kits;
    return SettleOutcome::Kept;
}

bool update_attempt(Attempt& attempt, const Game& match) {
    const auto* level = std::get_if<LevelState>(&match.mode_state);
    if (!level) return false;
    // A dead player is taken to hold the stage's floor kit, or an empty one when the stage has
    // none.
    Kit floor = kEmptyKit;
    if (const Stage* stage = current_level(*level))
        if (const auto f = campaign_link().stage_floor(*stage)) floor = floor_kit(*f);

    // Slots with no player in the match keep their start kit. The comparison is made afresh with
    // the start kit on each call, so an item lost and picked up again is kept.
    std::array<Kit, 4> kits = attempt.start_kits;
    for (std::size_t i = 0; i < kits.size() && i < match.players.size(); ++i) {
        const Player& p = match.players[i];
        kits[i] = kept_kit(attempt.start_kits[i], p.alive ? player_kit(p) : floor);
    }
    const std::uint8_t lives = std::min(attempt.start_lives, level->lives);
    const bool alt = attempt.alt_revealed || level->alt_revealed;
    // Compared before the fields are overwritten. The step count is left out, so passing time
    // alone does not report a change.
    const bool changed = kits != attempt.kits || lives != attempt.lives || alt != attempt.alt_revealed;
    attempt.kits = kits;
    attempt.lives = lives;
    attempt.alt_revealed = alt;
    attempt.ticks = match.total_steps;
    return changed;
}

std::uint32_t medal_totals(const CampaignRun& run, const CampaignFile& graph) {
    // The 2 stands for the two endings and also keeps the division below away from zero. A boss
    // adds 2 and a level 3, so a graph of one of each has 7; both cleared and nothing else gives
    // 200 / 7 = 28.
    std::uint32_t possible = 2;
    std::uint32_t earned = static_cast<std::uint32_t>(run.endings.size());
    for (const Node& n : graph.no) {
        const bool level = !n.chefe;
        possible += 2 + (level ? 1 : 0);
        const auto m = run.medals.find(n.id);
        if (m == run.medals.end()) continue;
        earned += std::uint32_t(m->second.cleared) + std::uint32_t(m->second.sample) +
                  std::uint32_t(level && m->second.target);
    }
    return earned * 100 / possible;
}

CampaignRun::CampaignRun() = default;
CampaignRun::CampaignRun(const CampaignRun&) = default;
CampaignRun::CampaignRun(CampaignRun&&) noexcept = default;
CampaignRun& CampaignRun::operator=(const CampaignRun&) = default;
CampaignRun& CampaignRun::operator=(CampaignRun&&) noexcept = default;
CampaignRun::~CampaignRun() = default;

}  // namespace kestrova::core
