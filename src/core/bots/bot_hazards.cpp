#include "core/bots/bot_hazards.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "core/bots/blast_forecast.hpp"
#include "core/bots/bot_campaign.hpp"
#include "core/bots/bot_escape.hpp"
#include "core/bots/bot_step_share.hpp"
#include "core/bots/bot_tricks.hpp"
#include "core/game/match_phases.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/gaiolas.hpp"
#include "core/tricks/termal.hpp"

namespace kestrova::core {

namespace {

constexpr int kMaxChainPasses = 64;
constexpr std::uint32_t kBarrelDelay = 21;
constexpr std::uint32_t kPropCollapse = 66;

struct Forecast {
    BlastForecast fc;  // cells, chain and the cell where it goes off
    std::optional<GridCell> key;  // the trigger cell of a reaction's bomb
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    bool real = false;
};

struct Collapse {
    GridCell key;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

struct Trigger {
    GridCell cell;
    std::uint32_t start = kNever;
    std::uint32_t end = kNever;
};

// Forecast a's blast covers the cell where the real forecast b goes off.
struct Reaches {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
};

// Reused by every bot that thinks on this thread: the lists only grow.
struct HazardScratch {
    std::vector<Forecast> forecasts;
    std::vector<Collapse> collapses;
    std::vector<Trigger> triggers;
    std::vector<Reaches> reaches;
    // Per grid cell, the first real forecast going off there (-1 none), and
    // per forecast the next one on the same cell.
    std::vector<std::int32_t> at_cell;
    std::vector<std::int32_t> next_at;
    std::vector<std::uint32_t> outside;  // real forecasts going off outside the grid
    BlastCells plan_blast;               // a planned bomb's, judged against the step's shared forecasts
    std::size_t used = 0;
    Forecast& add() {
        if (used == forecasts.size()) forecasts.emplace_back();
        return forecasts[used++];
    }
};

HazardScratch& hazard_scratch() {
    thread_local HazardScratch scratch;
    return scratch;
}

// The first walk made under a living BotForecastReuse: its rules and the
// forecasts as the walk left them (before the planned bomb and chains).
struct WalkReuse {
    int scopes = 0;
    bool valid = false;
    const Game* game = nullptr;
    BlastForecastWalk walk;
    std::vector<Forecast> forecasts;
    std::size_t used = 0;
};

WalkReuse& walk_reuse() {
    thread_local WalkReuse reuse;
    return reuse;
}

// The bombs' forecasts and the hazards without a planned bomb, for the
// window that covers the whole grid, kept for the other bots of the step.
// Outside the campaign a bot that notices every bomb at once, at its full
// range, and owns no remote bomb walks the bomb list to the same forecasts
// as any other such bot: slot only tells its own bombs and remote bombs
// apart. A classic arena fits one window, so its bots share one walk.
struct GridHazards {
    std::uint64_t step = 0;  // shared_step_id when made; 0 none
    BotWindow window;
    bool chain_aware = false;
    bool tracks_moving = false;
    std::vector<Forecast> forecasts;  // as the walk left them; the first `used`
    std::size_t used = 0;
    bool has_forecasts = false;
    bool has_hazards = false;
    BotHazards hazards;
    // The forecasts after the chain passes of the walk without a plan, and
    // whether those passes settled: what a planned bomb is judged against.
    std::vector<Forecast> chained;
    std::size_t chained_used = 0;
    bool settled = false;
    std::vector<std::uint8_t> straight;  // per chained forecast, its blast's (see straight())
    // What the hazards were made from, when the next step may take them
    // over (keeps_over): the bombs and the fire as they were, the tiles'
    // blast version. `keepable` false when they read more than that.
    bool keepable = false;
    std::uint64_t tiles = 0;
    std::vector<Bomb> bombs;
    std::vector<BurningCell> burning;
    // Barrels and props share a blast footing, not a chain: how many of the
    // cells the chains light were barrels.
    std::size_t chained_barrels = 0;
    // The window's cells whose danger is set, which alone a step moves on.
    std::array<std::uint16_t, kMaxWindowCells> set_cells;
    std::size_t set_count = 0;
};

GridHazards& grid_hazards() {
    thread_local GridHazards shared;
    return shared;
}

bool covers_grid(const Game& game, const BotWindow& window) {
    return window.x0 == 0 && window.y0 == 0 && window.w == game.width && window.h == game.height;
}

// No bomb's owner while late_step serves: a walk as this slot takes every
// bomb for another's.
constexpr std::uint8_t kNoOwner = 255;

// The step's shared walk for this bot's question, made or to be made; null
// when its answer may depend on the slot or no share lives.
// The step's share id when the bot's forecasts are the same as any such
// bot's (above), else 0.
std::uint64_t slot_free_step(const Game& game, std::uint8_t slot, const BotTuning& tuning) {
    if (game.mode == Mode::Campaign || tuning.notice_delay != 0 || tuning.others_range_cap != 255) return 0;
    const std::uint64_t step = shared_step_id(game);
    if (step == 0) return 0;
    for (const Bomb& b : game.bombs) {
        if (b.remote && b.owner == slot) return 0;
    }
    return step;
}

// The step's share id for a bot that notices others' bombs late or at a
// capped range, with no chains and no flying bombs in mind, and owns no
// remote bomb, else 0. Such a bot's forecasts are every bot's of its rules
// (the bombs as another's) but for its own bombs, which count from the
// start at their full range.
std::uint64_t late_step(const Game& game, std::uint8_t slot, const BotTuning& tuning) {
    if (game.mode == Mode::Campaign || tuning.chain_aware || tuning.tracks_moving || slot == kNoOwner) return 0;
    const std::uint64_t step = shared_step_id(game);
    if (step == 0) return 0;
    for (const Bomb& b : game.bombs) {
        if (b.owner == kNoOwner || (b.remote && b.owner == slot)) return 0;
    }
    return step;
}

// Every bomb's forecast for such bots, walked once a step with no window
// to pass bombs by: each bot keeps those near its own window, as its own
// walk would have. For the battle royale, whose bots' windows differ.
struct StepForecasts {
    std::uint64_t step = 0;
    bool tracks_moving = false;
    std::uint16_t min_bomb_age = 0;
    std::uint8_t range_cap = 255;
    std::vector<BlastForecast> forecasts;  // the first `used`
    std::vector<ForecastPassBy> pass_by;   // the same bomb's, looked up once
    std::size_t used = 0;
};

// The list for the bots of slot_free_step, and the one for those of
// late_step (walked as kNoOwner): a royale's step holds both kinds of bot.
StepForecasts& step_forecasts(bool late = false) {
    thread_local std::array<StepForecasts, 2> shared;
    return shared[late ? 1 : 0];
}

// The list of late_step's bots taken from the list of this step's bots that
// notice every bomb at once, when one was made: the same bombs but those in
// flight, which late bots do not count, and those too young for them, at
// the same cells and steps (a walk that follows flights changes only theirs),
// an arm cut short where a bomb's range passes the late bots' cap. False,
// with nothing listed, when no such list was made this step.
bool late_from_free(const Game& game, std::uint64_t step, const BlastForecastWalk& rules, StepForecasts& late) {
    const StepForecasts& free = step_forecasts(false);
    if (free.step != step || !free.tracks_moving || free.min_bomb_age != 0 || free.range_cap != 255 ||
        rules.flying_count || rules.follow_flying || rules.remote_mask != 0 || rules.firing_old)
        return false;
    for (std::size_t k = 0; k < free.used; ++k) {
        const BlastForecast& f = free.forecasts[k];
        const Bomb& b = game.bombs[f.bomb];
        if (std::holds_alternative<bomb_state::Flying>(b.state) || b.age < rules.min_bomb_age) continue;
        if (late.used == late.forecasts.size()) late.forecasts.emplace_back();
        if (late.pass_by.size() <= late.used) late.pass_by.resize(late.used + 1);
        BlastForecast& out = late.forecasts[late.used];
        out = f;
        if (b.range > rules.range_cap) blast_cells_into(game, f.cell.col, f.cell.row, rules.range_cap, b.pierce, out.blast);
        late.pass_by[late.used] = free.pass_by[k];
        ++late.used;
    }
    return true;
}

const StepForecasts& step_forecasts_for(const Game& game, std::uint8_t slot, std::uint64_t step,
                                        const BlastForecastWalk& rules) {
    StepForecasts& shared = step_forecasts(slot == kNoOwner);
    if (shared.step == step && shared.tracks_moving == rules.follow_flying && shared.min_bomb_age == rules.min_bomb_age &&
        shared.range_cap == rules.range_cap)
        return shared;
    shared.step = step;
    shared.tracks_moving = rules.follow_flying;
    shared.min_bomb_age = rules.min_bomb_age;
    shared.range_cap = rules.range_cap;
    shared.used = 0;
    if (slot == kNoOwner && late_from_free(game, step, rules, shared)) return shared;
    BlastForecastWalk walk = rules;
    walk.slot = walk.judged_slot = slot;
    walk.near.reset();
    for (;;) {
        if (shared.used == shared.forecasts.size()) shared.forecasts.emplace_back();
        if (!next_blast_forecast(game, walk, shared.forecasts[shared.used])) break;
        if (shared.pass_by.size() <= shared.used) shared.pass_by.resize(shared.used + 1);
        shared.pass_by[shared.used] = forecast_pass_by(game, game.bombs[shared.forecasts[shared.used].bomb]);
        ++shared.used;
    }
    return shared;
}

void copy_hazards(const BotHazards& from, BotHazards& to) {
    to.window = from.window;
    const std::size_t n = from.window.size();
    std::copy_n(from.danger_from.begin(), n, to.danger_from.begin());
    std::copy_n(from.danger_until.begin(), n, to.danger_until.begin());
    std::copy_n(from.caged.begin(), n, to.caged.begin());
}

// The tricks whose bombs go off where they lie and whose hazards are the
// bombs' and the fire's alone: no vent, belt, rail, cage or prop moves a
// bomb or adds a hazard of its own.
bool still_tricks(const Game& game) {
    const auto still = [](Trick t) { return t == Trick::Galeria || t == Trick::Paiol || t == Trick::Cristal || t == Trick::Alagada; };
    return still(game.trick) && (!game.second_trick || still(*game.second_trick));
}

// Whether hazards made now read nothing but the bombs, the fire and the
// tiles' blasts, so that a later step may take them over (keeps_over).
bool keepable_now(const Game& game) {
    if (game.mode == Mode::Campaign || game.mode == Mode::BattleRoyale || !still_tricks(game) || sudden_death_on(game))
        return false;
    return std::none_of(game.bombs.begin(), game.bombs.end(), [](const Bomb& b) {
        return b.remote || !std::holds_alternative<bomb_state::Lying>(b.state);
    });
}

std::size_t chained_barrels(const Game& game, const GridHazards& shared) {
    std::size_t n = 0;
    for (std::size_t k = 0; k < shared.chained_used; ++k) {
        const BlastCells& blast = shared.chained[k].fc.blast;
        for (const GridCell* c = blast.chain_begin(); c != blast.chain_end(); ++c)
            n += tile_at(game, c->col, c->row).kind == TileKind::Barrel ? 1 : 0;
    }
    return n;
}

// Notes what the shared hazards were made from, for the next step.
void note_made_from(const Game& game, GridHazards& shared) {
    shared.keepable = keepable_now(game);
    if (!shared.keepable) return;
    shared.chained_barrels = chained_barrels(game, shared);
    shared.tiles = shared_tiles_version(game);
    shared.bombs.assign(game.bombs.begin(), game.bombs.end());
    std::span<const BurningCell> burning;
    shared_burning(game, burning);
    shared.burning.assign(burning.begin(), burning.end());
}

// The match is the one the shared hazards were made from one step on, with
// nothing changed but the time: the same tiles, every bomb lying where it
// lay with one step less on its fuse, every cell that burnt burning on with
// one step less. Every forecast then goes off a step sooner, the chains
// link the same bombs and barrels, and each cell's danger starts and ends a
// step sooner, where the fire holds it from now on still from now.
// Bombs laid since, after those in the list, are left to laid_on.
bool keeps_over(const Game& game, const GridHazards& shared) {
    if (!shared.keepable || !shared.has_hazards || game.bombs.size() < shared.bombs.size()) return false;
    // The bombs as keepable_now asks of them: they lay (and were kept) as they do now.
    for (std::size_t i = 0; i < game.bombs.size(); ++i) {
        const Bomb& now = game.bombs[i];
        if (now.remote || !std::holds_alternative<bomb_state::Lying>(now.state)) return false;
        if (i >= shared.bombs.size()) continue;
        const Bomb& was = shared.bombs[i];
        if (now.id != was.id || now.x != was.x || now.y != was.y || was.fuse == 0 || now.fuse + 1u != was.fuse ||
            now.owner != was.owner || now.range != was.range || now.pierce != was.pierce || now.powder != was.powder ||
            now.barrel != was.barrel)
            return false;
    }
    if (game.mode == Mode::Campaign || game.mode == Mode::BattleRoyale || !still_tricks(game) || sudden_death_on(game))
        return false;
    if (shared.tiles == 0 || shared_tiles_version(game) != shared.tiles) return false;
    if (chained_barrels(game, shared) != shared.chained_barrels) return false;
    std::span<const BurningCell> burning;
    if (!shared_burning(game, burning) || burning.size() != shared.burning.size()) return false;
    for (std::size_t i = 0; i < burning.size(); ++i) {
        const BurningCell& now = burning[i];
        const BurningCell& was = shared.burning[i];
        if (now.col != was.col || now.row != was.row || now.left + 1u != was.left) return false;
    }
    return true;
}

// The shared hazards one step on, as keeps_over allows, and what they are
// now made from.
void step_on(const Game& game, GridHazards& shared) {
    const auto sooner = [](std::uint32_t& t) {
        if (t != kNever) --t;
    };
    // The walk's own list serves only the rare plan the chained list cannot
    // judge: walked again when one asks.
    shared.has_forecasts = false;
    for (std::size_t k = 0; k < shared.chained_used; ++k) {
        Forecast& f = shared.chained[k];
        if (f.real) sooner(f.fc.eta), sooner(f.fc.fuse);
        sooner(f.start), sooner(f.end);
    }
    std::uint32_t* const from = shared.hazards.danger_from.data();
    std::uint32_t* const until = shared.hazards.danger_until.data();
    for (std::size_t k = 0; k < shared.set_count; ++k) {
        const std::size_t i = shared.set_cells[k];
        // No bomb that goes off now lasts into the next step, so a start of 0 is fire's.
        if (from[i] != 0) --from[i];
        sooner(until[i]);
    }
    for (std::size_t i = 0; i < shared.bombs.size(); ++i) shared.bombs[i].fuse = game.bombs[i].fuse;
    for (BurningCell& b : shared.burning) --b.left;
}

bool laid_on(const Game& game, std::size_t bomb, GridHazards& shared);

// The shared hazards as made afresh, and the cells they set.
void keep_made(const Game& game, const BotHazards& made, GridHazards& shared) {
    copy_hazards(made, shared.hazards);
    shared.has_hazards = true;
    shared.set_count = 0;
    const std::size_t n = made.window.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (made.danger_from[i] != kNever) shared.set_cells[shared.set_count++] = static_cast<std::uint16_t>(i);
    }
    note_made_from(game, shared);
}

// step: slot_free_step's answer for the bot.
GridHazards* grid_hazards_for(const Game& game, std::uint64_t step, const BotWindow& window, const BotTuning& tuning) {
    if (step == 0 || !covers_grid(game, window)) return nullptr;
    GridHazards& shared = grid_hazards();
    if (shared.step != step || shared.window != window || shared.chain_aware != tuning.chain_aware ||
        shared.tracks_moving != tuning.tracks_moving) {
        const bool kept = shared.step != step && shared.window == window && shared.chain_aware == tuning.chain_aware &&
                          shared.tracks_moving == tuning.tracks_moving && keeps_over(game, shared);
        shared.step = step;
        shared.window = window;
        shared.chain_aware = tuning.chain_aware;
        shared.tracks_moving = tuning.tracks_moving;
        bool kept_on = kept;
        if (kept_on) {
            step_on(game, shared);
            for (std::size_t b = shared.bombs.size(); kept_on && b < game.bombs.size(); ++b) kept_on = laid_on(game, b, shared);
        }
        if (!kept_on) {
            shared.has_forecasts = shared.has_hazards = false;
            shared.keepable = false;
        }
    }
    return &shared;
}

bool same_rules(const BlastForecastWalk& a, const BlastForecastWalk& b) {
    return a.slot == b.slot && a.min_bomb_age == b.min_bomb_age && a.flying_count == b.flying_count &&
           a.follow_flying == b.follow_flying && a.judged_slot == b.judged_slot && a.firing_old == b.firing_old &&
           a.remote_mask == b.remote_mask && a.range_cap == b.range_cap && a.near == b.near && a.next == b.next;
}

bool campaign(const Game& game) { return game.mode == Mode::Campaign; }

std::uint32_t team_mask(const Game& game, std::uint8_t slot) {
    const auto* level = mode_as<LevelState>(game);
    if (!level || game.rules.team_size < 2 || level->friendly_fire || slot >= game.players.size()) return 0;
    std::uint32_t mask = 0;
    for (std::size_t s = 0; s < game.players.size() && s < 32; ++s) {
        if (s != slot && game.players[s].team == game.players[slot].team) mask |= 1u << s;
    }
    return mask;
}

bool escorada_collapsing(const Game& game, std::int32_t col, std::int32_t row) {
    for (const TrickState* ts : {&game.trick_state, &game.second_trick_state}) {
        if (const auto* e = std::get_if<trick_state::Escorada>(ts)) {
            for (const CrackedProp& p : e->props_hit) {
                if (p.column == col && p.row == row) return true;
            }
        }
    }
    return false;
}

// The 3 x 3 block around a prop, without the layout's walls.
template <typename F>
void prop_block(const Game& game, GridCell centre, F&& f) {
    const MapLayout& layout = trick_grid(game);
    for (std::int32_t r = centre.row - 1; r <= centre.row + 1; ++r) {
        for (std::int32_t c = centre.col - 1; c <= centre.col + 1; ++c) {
            const auto cell = layout_cell(layout, c, r);
            if (cell && cell->kind != CellKind::Wall) f(c, r);
        }
    }
}

// Appends, for the forecasts from `first` on, which real forecasts their
// blasts reach, ordered by a and then b as the passes walk them.
void list_reaches(const Game& game, HazardScratch& s, std::size_t first, std::size_t real_count) {
    // In the grid by one unsigned test a side: a negative column or row wraps past the width or height.
    const auto gw = static_cast<std::uint32_t>(std::max(game.width, 0)), gh = static_cast<std::uint32_t>(std::max(game.height, 0));
    for (std::size_t a = first; a < s.used; ++a) {
        const std::size_t from = s.reaches.size();
        for (const GridCell& c : s.forecasts[a].fc.blast) {
            const auto col = static_cast<std::uint32_t>(c.col), row = static_cast<std::uint32_t>(c.row);
            if (col >= gw || row >= gh) continue;
            for (std::int32_t b = s.at_cell[std::size_t{row} * gw + col]; b >= 0; b = s.next_at[static_cast<std::size_t>(b)]) {
                if (static_cast<std::size_t>(b) != a && static_cast<std::size_t>(b) < real_count)
                    s.reaches.push_back({static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)});
            }
        }
        // A forecast going off outside the grid has no cell to be found by.
        for (const std::uint32_t b : s.outside) {
            const GridCell cell = s.forecasts[b].fc.cell;
            if (b != a && s.forecasts[a].fc.blast.contains(cell.col, cell.row)) s.reaches.push_back({static_cast<std::uint32_t>(a), b});
        }
        if (s.reaches.size() - from > 1)
            std::sort(s.reaches.begin() + static_cast<std::ptrdiff_t>(from), s.reaches.end(),
                      [](const Reaches& x, const Reaches& y) { return x.b < y.b; });
    }
}

// True when the passes settled, the last of them changing nothing.
bool run_chain_passes(const Game& game, const BotTuning& tuning, HazardScratch& s) {
    s.collapses.clear();
    bool settled = false;
    const bool props = has_trick(game, Trick::Escorada);
    // Which blast reaches which real forecast's cell does not change over
    // the passes: found once through the cells, not by asking every blast
    // about every forecast in each pass. Forecasts added by the passes are
    // never real, so they only add blasts.
    const std::size_t real_count = s.used;
    s.reaches.clear();
    s.outside.clear();
    std::size_t listed = 0;
    if (tuning.chain_aware) {
        if (s.at_cell.size() < game.tiles.size()) s.at_cell.resize(game.tiles.size(), -1);
        if (s.next_at.size() < real_count) s.next_at.resize(real_count);
        for (std::size_t b = real_count; b-- > 0;) {
            const Forecast& f = s.forecasts[b];
            if (!f.real) continue;
            if (!in_grid(game, f.fc.cell.col, f.fc.cell.row)) {
                s.outside.push_back(static_cast<std::uint32_t>(b));
                continue;
            }
            std::int32_t& head = s.at_cell[cell_index(game, f.fc.cell.col, f.fc.cell.row)];
            s.next_at[b] = head;
            head = static_cast<std::int32_t>(b);
        }
        list_reaches(game, s, 0, real_count);
        listed = s.used;
    }
    for (int pass = 0; pass < kMaxChainPasses; ++pass) {
        bool changed = false;
        if (tuning.chain_aware) {
            if (listed < s.used) list_reaches(game, s, listed, real_count), listed = s.used;
            for (const Reaches& r : s.reaches) {
                const Forecast& fa = s.forecasts[r.a];
                Forecast& fb = s.forecasts[r.b];
                if (fa.start < fb.start) fb.start = fa.start, changed = true;
                if (fa.end < fb.end) fb.end = fa.end, changed = true;
            }
        }
        s.triggers.clear();
        for (std::size_t a = 0; a < s.used; ++a) {
            const Forecast& f = s.forecasts[a];
            for (const GridCell* c = f.fc.blast.chain_begin(); c != f.fc.blast.chain_end(); ++c) {
                auto it = std::find_if(s.triggers.begin(), s.triggers.end(), [&](const Trigger& t) { return t.cell == *c; });
                if (it == s.triggers.end()) s.triggers.push_back({*c, f.start, f.end});
                else it->start = std::min(it->start, f.start), it->end = std::min(it->end, f.end);
            }
        }
        for (const Trigger& t : s.triggers) {
            const TileKind kind = tile_at(game, t.cell.col, t.cell.row).kind;
            if (kind == TileKind::Barrel) {
                const std::uint32_t start = sat_add(t.start, kBarrelDelay);
                const std::uint32_t end = t.end == kNever ? kNever : sat_add(t.end, kBarrelDelay);
                Forecast* existing = nullptr;
                for (std::size_t a = 0; a < s.used; ++a) {
                    if (s.forecasts[a].key == t.cell) existing = &s.forecasts[a];
                }
                if (existing) {
                    if (start < existing->start) existing->start = start, changed = true;
                    if (end < existing->end) existing->end = end, changed = true;
                } else {
                    Forecast& f = s.add();
                    blast_cells_into(game, t.cell.col, t.cell.row, 3, false, f.fc.blast);
                    f.fc.cell = t.cell;
                    f.key = t.cell;
                    f.start = start;
                    f.end = end;
                    f.fc.flame = kFlameSteps;
                    f.real = false;
                    changed = true;
                }
            } else if (kind == TileKind::Prop && props && !escorada_collapsing(game, t.cell.col, t.cell.row)) {
                const std::uint32_t start = sat_add(t.start, kPropCollapse);
                auto it = std::find_if(s.collapses.begin(), s.collapses.end(), [&](const Collapse& c) { return c.key == t.cell; });
                if (it == s.collapses.end()) {
                    s.collapses.push_back({t.cell, start, sat_add(start, 4)});
                    changed = true;
                } else if (start < it->start) {
                    it->start = start;
                    it->end = sat_add(start, 4);
                    changed = true;
                }
            }
        }
        if (!changed) {
            settled = true;
            break;
        }
    }
    if (tuning.chain_aware) {
        for (std::size_t b = 0; b < real_count; ++b) {
            const Forecast& f = s.forecasts[b];
            if (f.real && in_grid(game, f.fc.cell.col, f.fc.cell.row)) s.at_cell[cell_index(game, f.fc.cell.col, f.fc.cell.row)] = -1;
        }
    }
    return settled;
}

// As BotHazards::merge of each of the blast's cells, with the window and
// the interval held apart: to the compiler a store to the danger arrays
// might change the window or the forecast the interval came from, which it
// would read again for every cell.
void merge_blast(const BlastView& blast, const std::uint32_t from, const std::uint32_t until, BotHazards& out) {
    const auto x0 = static_cast<std::uint32_t>(out.window.x0), y0 = static_cast<std::uint32_t>(out.window.y0);
    const auto w = static_cast<std::uint32_t>(out.window.w), h = static_cast<std::uint32_t>(out.window.h);
    std::uint32_t* const danger_from = out.danger_from.data();
    std::uint32_t* const danger_until = out.danger_until.data();
    for (const GridCell& c : blast) {
        const std::uint32_t dc = static_cast<std::uint32_t>(c.col) - x0, dr = static_cast<std::uint32_t>(c.row) - y0;
        if (dc >= w || dr >= h) continue;
        const std::size_t i = std::size_t{dr} * w + dc;
        if (from < danger_from[i]) danger_from[i] = from;
        if (danger_until[i] == kNever || until > danger_until[i]) danger_until[i] = until;
    }
}

void add_trick_hazards(const Game& game, Trick trick, BotHazards& out) {
    switch (trick) {
        case Trick::Escorada:
            for (const TrickState* ts : {&game.trick_state, &game.second_trick_state}) {
                const auto* e = std::get_if<trick_state::Escorada>(ts);
                if (!e) continue;
                for (const CrackedProp& p : e->props_hit) {
                    prop_block(game, {p.column, p.row}, [&](std::int32_t c, std::int32_t r) {
                        out.merge(c, r, p.timer, p.timer + 4u);
                    });
                }
                break;
            }
            break;
        case Trick::Ramal: add_trolley_hazards(game, out); break;
        case Trick::Gaiolas: {
            const trick_state::Gaiolas* g = std::get_if<trick_state::Gaiolas>(&game.trick_state);
            if (!g && game.second_trick) g = std::get_if<trick_state::Gaiolas>(&game.second_trick_state);
            if (!g) break;
            for (const CagePair& pair : g->cages) {
                const auto* rider = std::get_if<cage_rider::Bomb>(&pair.rider);
                if (!rider) continue;
                const auto it = std::find_if(game.bombs.begin(), game.bombs.end(), [&](const Bomb& b) { return b.id == rider->id; });
                if (it == game.bombs.end()) continue;
                std::uint32_t w = std::uint32_t{pair.closing} + pair.travel + (pair.start_step == game.round_steps ? 1u : 0u);
                if (!it->remote && it->fuse > 0) w += it->fuse - 1u;
                const BlastCells blast = blast_cells(game, pair.to.col, pair.to.row, it->range, it->pierce);
                for (const GridCell& c : blast) out.merge(c.col, c.row, w, w + 32);
            }
            break;
        }
        case Trick::Termal: {
            if (game.mode == Mode::BattleRoyale) break;
            const MapLayout& layout = trick_grid(game);
            const std::int32_t x1 = std::min(layout.width, out.window.x0 + out.window.w);
            const std::int32_t y1 = std::min(layout.height, out.window.y0 + out.window.h);
            for (std::int32_t r = out.window.y0; r < y1; ++r) {
                for (std::int32_t c = out.window.x0; c < x1; ++c) {
                    const TrickCell tc = trick_cell(game, c, r);
                    if (tc.tag != TrickTag::Vent || tc.second > 3 || tile_at(game, c, r).kind == TileKind::Wall) continue;
                    const std::uint32_t n = steps_to_eruption(game, tc.first);
                    out.merge(c, r, n + 1, n + 2);
                }
            }
            break;
        }
        default: break;
    }
}

// The tricks whose hazards merge only intervals that end (never at the
// unset mark), so that a blast merged last gives what it gives merged in
// its place among the forecasts.
bool plain_tricks(const Game& game) {
    const auto plain = [](Trick t) {
        return t == Trick::Galeria || t == Trick::Paiol || t == Trick::Cristal || t == Trick::Britagem || t == Trick::Alagada;
    };
    return plain(game.trick) && (!game.second_trick || plain(*game.second_trick));
}

// Whether every cell of a blast lies in the row or the column of its centre
// (no crystal turned an arm): then no other cell need be looked for in it.
bool straight(const BlastView& blast, GridCell centre) {
    return std::all_of(blast.begin(), blast.end(),
                       [&](const GridCell& c) { return c.col == centre.col || c.row == centre.row; });
}
bool holds(const BlastView& blast, bool straight, GridCell centre, std::int32_t col, std::int32_t row) {
    return (!straight || col == centre.col || row == centre.row) && blast.contains(col, row);
}

// The cells a planned bomb's blast reaches, its fuse and its flame's
// steps; false when the blast reaches a barrel or a prop, whose going off
// would change the other forecasts.
bool plan_sets_nothing_off(const Game& game, std::uint8_t slot, const BotBombPlan& plan, BlastView& blast,
                           std::uint32_t& fuse, std::uint16_t& flame) {
    blast = blast_cells_view(game, plan.col, plan.row, plan.range, plan.pierce == 1, hazard_scratch().plan_blast);
    for (const GridCell* c = blast.chain_begin(); c != blast.chain_end(); ++c) {
        const TileKind kind = tile_at(game, c->col, c->row).kind;
        if (kind == TileKind::Barrel || kind == TileKind::Prop) return false;
    }
    const Player* me = slot < game.players.size() ? &game.players[slot] : nullptr;
    fuse = (me && me->curse == Curse::ShortFuse) ? kShortFuse : kBombFuse;
    flame = (me && me->powder) ? kPowderFlameSteps : kFlameSteps;
    return true;
}

// A planned bomb that sets off no barrel or prop, and no bomb that would go
// off later than it then does, changes no other forecast in the chain
// passes: its own start and end are the least of its fuse and of those of
// the forecasts whose blasts reach its cell, as the passes left them
// without it, and a bomb it sets off that goes off no later (and stays no
// later) keeps its own, as do those that bomb sets off in turn. The hazards
// are then those without a plan and its blast merged. False, with `out`
// untouched, when it may change another forecast.
bool planned_on_shared(const Game& game, std::uint8_t slot, const BotBombPlan& plan, const GridHazards& shared,
                       BotHazards& out) {
    BlastView blast;
    std::uint32_t start = 0;
    std::uint16_t flame = 0;
    if (!plan_sets_nothing_off(game, slot, plan, blast, start, flame)) return false;
    const GridCell at{plan.col, plan.row};
    const bool plan_straight = straight(blast, at);
    std::uint32_t end = start;
    bool sets_off = false;
    for (std::size_t a = 0; a < shared.chained_used; ++a) {
        const Forecast& f = shared.chained[a];
        if (holds(f.fc.blast, shared.straight[a] != 0, f.fc.cell, plan.col, plan.row))
            start = std::min(start, f.start), end = std::min(end, f.end);
        sets_off |= f.real && holds(blast, plan_straight, at, f.fc.cell.col, f.fc.cell.row);
    }
    for (std::size_t a = 0; sets_off && a < shared.chained_used; ++a) {
        const Forecast& f = shared.chained[a];
        if (f.real && (start < f.start || end < f.end) && holds(blast, plan_straight, at, f.fc.cell.col, f.fc.cell.row))
            return false;
    }
    copy_hazards(shared.hazards, out);
    const std::uint32_t until = end == kNever ? kForever : std::min(sat_add(end, flame), kForever - 1);
    merge_blast(blast, start, until, out);
    return true;
}

// The rules of a bot's walk over the bomb list for a window.
BlastForecastWalk walk_rules(const Game& game, std::uint8_t slot, const BotWindow& window, const BotTuning& tuning) {
    BlastForecastWalk walk;
    walk.slot = slot;
    walk.min_bomb_age = tuning.notice_delay;
    walk.flying_count = walk.follow_flying = tuning.tracks_moving;
    walk.judged_slot = slot;
    walk.firing_old = campaign(game);
    walk.remote_mask = team_mask(game, slot);
    walk.range_cap = tuning.others_range_cap;
    walk.near = CellRect{window.x0, window.y0, window.w, window.h};
    return walk;
}

// A forecast of the walk as the hazards take it, before the chain passes.
void take_forecast(Forecast& f) {
    f.key.reset();
    f.start = f.fc.eta;
    f.end = f.fc.remote ? kNever : f.fc.eta;
    f.real = true;
}

// A bomb laid since the kept hazards were made, merged into them as
// planned_on_shared merges a planned one, when the passes settled and it
// lies where no blast reaches (so that no arm stops at it and nothing sets
// it off sooner than its fuse), lights no barrel or prop and sets off only
// bombs going off no later than it: then it changes no other forecast.
// False, with the kept hazards part-changed, when it may.
bool laid_on(const Game& game, std::size_t bomb, GridHazards& shared) {
    if (!shared.settled || !shared.chain_aware || !shared.tracks_moving) return false;
    const Bomb& b = game.bombs[bomb];
    const std::int32_t col = cell_of(b.x), row = cell_of(b.y);
    if (!in_grid(game, col, row)) return false;
    for (std::size_t a = 0; a < shared.chained_used; ++a) {
        if (shared.chained[a].fc.blast.contains(col, row)) return false;
    }
    if (shared.chained.size() <= shared.chained_used) shared.chained.resize(shared.chained_used + 1);
    Forecast& f = shared.chained[shared.chained_used];
    blast_cells_into(game, col, row, b.range, b.pierce, f.fc.blast);
    for (const GridCell* c = f.fc.blast.chain_begin(); c != f.fc.blast.chain_end(); ++c) {
        const TileKind kind = tile_at(game, c->col, c->row).kind;
        if (kind == TileKind::Barrel || kind == TileKind::Prop) return false;
    }
    for (std::size_t a = 0; a < shared.chained_used; ++a) {
        const Forecast& o = shared.chained[a];
        if (o.real && (b.fuse < o.start || b.fuse < o.end) && f.fc.blast.contains(o.fc.cell.col, o.fc.cell.row)) return false;
    }
    f.fc.cell = {col, row};
    f.fc.eta = f.fc.fuse = b.fuse;
    f.fc.flame = b.powder ? kPowderFlameSteps : kFlameSteps;
    f.fc.bomb = bomb;
    f.fc.remote = false;
    take_forecast(f);
    if (shared.straight.size() <= shared.chained_used) shared.straight.resize(shared.chained_used + 1);
    shared.straight[shared.chained_used] = straight(f.fc.blast, f.fc.cell) ? 1 : 0;
    ++shared.chained_used;
    BotHazards& h = shared.hazards;
    const std::uint32_t until = std::min(sat_add(f.end, f.fc.flame), kForever - 1);
    for (const GridCell& c : f.fc.blast) {
        if (!h.window.contains(c.col, c.row)) continue;
        const std::size_t i = h.window.index(c.col, c.row);
        if (h.danger_from[i] == kNever) shared.set_cells[shared.set_count++] = static_cast<std::uint16_t>(i);
    }
    merge_blast(f.fc.blast, f.start, until, h);
    shared.bombs.push_back(b);
    return true;
}

// The hazards without a planned bomb over the whole grid, made from every
// bomb's forecast once a step and cut to the windows of the other bots that
// may take them. With the plain tricks and no campaign every hazard is
// merged into its own cell, so a cell of a window holds what a bot's own
// work over that window would give it, the same fire and then the same
// intervals merged in the same order, as long as the forecasts it keeps
// (the bombs its window does not pass by, whose blasts cannot reach it)
// chain as they do among all: when no barrel or prop is set off and no
// forecast it leaves out reaches one it keeps, its chain passes see exactly
// what the passes over all of them see of its own.
struct Span {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};
struct GridMap {
    std::uint64_t step = 0;  // slot_free_step's share id when made; 0 none
    bool chain_aware = false;
    bool tracks_moving = false;
    bool usable = false;  // no barrel or prop set off
    bool settled = false;  // the chain passes settled
    std::vector<Reaches> reaches;  // which forecast's blast reaches which one's cell
    std::vector<Span> chained;  // each forecast's start and end as the chain passes left them
    // Every cell, rows first; kept from step to step, the cells the last map
    // set listed so that only they are unset again.
    std::vector<std::uint32_t> danger_from;
    std::vector<std::uint32_t> danger_until;
    std::vector<std::uint32_t> touched;
    // Per row, a bit for each column the map set, when the grid is no wider
    // than a word (else empty): most of a window's rows hold no hazard, and
    // a cut writes those without reading the map.
    std::vector<std::uint64_t> row_set;
};
struct GridMaps {
    std::array<GridMap, 2> maps;  // a new one replaces them in turn
    std::size_t next = 0;
    std::vector<std::uint8_t> kept;  // the asking bot's, a flag a forecast
};

GridMaps& grid_maps() {
    thread_local GridMaps maps;
    return maps;
}

bool maps_serve(const Game& game, std::uint64_t free_step, const BotWindow& window) {
    return free_step != 0 && window.size() != 0 && !covers_grid(game, window) && plain_tricks(game) &&
           game.tiles.size() == static_cast<std::size_t>(game.width) * static_cast<std::size_t>(game.height);
}

void make_map(const Game& game, const BotTuning& tuning, const StepForecasts& listed, GridMap& map) {
    const std::size_t cells = game.tiles.size();
    if (map.danger_from.size() != cells) {
        map.danger_from.assign(cells, kNever);
        map.danger_until.assign(cells, kNever);
    } else {
        for (const std::uint32_t i : map.touched) map.danger_from[i] = map.danger_until[i] = kNever;
    }
    map.touched.clear();
    map.row_set.clear();
    if (game.width > 0 && game.width <= 64) map.row_set.resize(static_cast<std::size_t>(std::max(game.height, 0)));
    // Each cell set is marked in its row's bits as it is set, where its
    // column and row are at hand rather than divided out of its index.
    std::uint64_t* const rows = map.row_set.empty() ? nullptr : map.row_set.data();
    std::uint32_t* const from = map.danger_from.data();
    std::uint32_t* const until = map.danger_until.data();
    // As BotHazards::merge, the cell listed.
    const auto merge = [&](std::int32_t col, std::int32_t row, std::uint32_t a, std::uint32_t b) {
        if (!in_grid(game, col, row)) return;
        const auto i = static_cast<std::uint32_t>(cell_index(game, col, row));
        map.touched.push_back(i);
        if (rows) rows[row] |= std::uint64_t{1} << col;
        if (a < from[i]) from[i] = a;
        if (until[i] == kNever || b > until[i]) until[i] = b;
    };
    std::span<const BurningCell> burning;
    shared_burning(game, burning);
    for (const BurningCell& b : burning) {
        const auto i = static_cast<std::uint32_t>(cell_index(game, b.col, b.row));
        map.touched.push_back(i);
        if (rows) rows[b.row] |= std::uint64_t{1} << b.col;
        from[i] = 0;
        until[i] = b.left;
    }
    HazardScratch& s = hazard_scratch();
    s.used = 0;
    for (std::size_t k = 0; k < listed.used; ++k) {
        Forecast& f = s.add();
        f.fc = listed.forecasts[k];
        take_forecast(f);
    }
    map.settled = run_chain_passes(game, tuning, s);
    map.usable = s.used == listed.used && s.collapses.empty();
    map.reaches.assign(s.reaches.begin(), s.reaches.end());
    map.chained.resize(s.used);
    for (std::size_t a = 0; a < s.used; ++a) map.chained[a] = {s.forecasts[a].start, s.forecasts[a].end};
    for (std::size_t a = 0; a < s.used; ++a) {
        const Forecast& f = s.forecasts[a];
        const std::uint32_t end = f.end == kNever ? kForever : std::min(sat_add(f.end, f.fc.flame), kForever - 1);
        for (const GridCell& c : f.fc.blast) merge(c.col, c.row, f.start, end);
    }
    if (sudden_death_on(game)) {
        std::array<GridCell, 8> next;
        const std::size_t falling = next_wall_cells_into(game, next);
        for (std::size_t k = 0; k < falling; ++k) merge(next[k].col, next[k].row, static_cast<std::uint32_t>(10 * k), kForever);
    }
}

// The step's map for the bot (made now when no bot of the step made it),
// with the forecasts its window keeps flagged in GridMaps::kept; null when
// the forecasts it keeps do not chain as among all.
const GridMap* map_for(const Game& game, std::uint8_t slot, std::uint64_t step, const BotWindow& window,
                       const BotTuning& tuning, const StepForecasts*& listed) {
    const BlastForecastWalk walk = walk_rules(game, slot, window, tuning);
    listed = &step_forecasts_for(game, slot, step, walk);
    GridMaps& maps = grid_maps();
    GridMap* map = nullptr;
    for (GridMap& m : maps.maps) {
        if (m.step == step && m.chain_aware == tuning.chain_aware && m.tracks_moving == tuning.tracks_moving) map = &m;
    }
    if (!map) {
        map = &maps.maps[maps.next];
        maps.next = (maps.next + 1) % maps.maps.size();
        make_map(game, tuning, *listed, *map);
        map->step = step;
        map->chain_aware = tuning.chain_aware;
        map->tracks_moving = tuning.tracks_moving;
    }
    if (!map->usable) return nullptr;
    maps.kept.resize(listed->used);
    for (std::size_t k = 0; k < listed->used; ++k) maps.kept[k] = listed->pass_by[k].passes(*walk.near) ? 0 : 1;
    for (const Reaches& r : map->reaches) {
        if (!maps.kept[r.a] && maps.kept[r.b]) return nullptr;
    }
    return map;
}

// Whether a window is cut from the map by its rows' bits: a grid no wider
// than a word and a window inside it.
bool cuts_by_rows(const GridMap& map, const BotWindow& window) {
    return !map.row_set.empty() && window.x0 >= 0 && window.y0 >= 0 &&
           static_cast<std::size_t>(window.y0 + window.h) <= map.row_set.size();
}

// True when the cut left danger_until unset but where the map set a cell:
// the readers look at a cell's last step only where its first is set, and
// those stores were most of a royale bot's writes to its window, which
// outgrow the first-level cache with the rest of a visit's scratch.
bool cut_map(const Game& game, const GridMap& map, const BotWindow& window, BotHazards& out) {
    out.window = window;
    const auto w = static_cast<std::size_t>(window.w);
    // A row of a full window is copied or unset at a length the compiler
    // knows, in line rather than by a call for each of its few words.
    const auto copy_row = [&](const std::uint32_t* from, std::uint32_t* to) {
        if (w == kWindowSide) std::memcpy(to, from, kWindowSide * sizeof *to);
        else std::copy_n(from, w, to);
    };
    const auto unset_row = [&](std::uint32_t* to) {
        if (w == kWindowSide) std::fill_n(to, kWindowSide, kNever);
        else std::fill_n(to, w, kNever);
    };
    const bool by_rows = cuts_by_rows(map, window);
    const std::uint64_t cols = w >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << w) - 1;
    for (std::int32_t r = 0; r < window.h; ++r) {
        const std::size_t from = cell_index(game, window.x0, window.y0 + r);
        const std::size_t to = static_cast<std::size_t>(r) * w;
        if (by_rows) {
            // The map's cells are unset but where it set them: those few are copied.
            std::uint64_t set = (map.row_set[static_cast<std::size_t>(window.y0 + r)] >> window.x0) & cols;
            unset_row(out.danger_from.data() + to);
            for (; set != 0; set &= set - 1) {
                const auto c = static_cast<std::size_t>(std::countr_zero(set));
                out.danger_from[to + c] = map.danger_from[from + c];
                out.danger_until[to + c] = map.danger_until[from + c];
            }
            continue;
        }
        copy_row(map.danger_from.data() + from, out.danger_from.data() + to);
        copy_row(map.danger_until.data() + from, out.danger_until.data() + to);
    }
    std::fill_n(out.caged.begin(), window.size(), std::uint8_t{0});
    return by_rows;
}

// A visit's own hazards cut from the map, kept from visit to visit with
// every cell's first step unset and no cage but at the cells the last cut
// set, which are listed: a cut then unsets those few rather than the whole
// window, whose stores were most of what a thinking royale bot wrote.
struct KeptCut {
    BotHazards hazards;
    std::array<std::uint16_t, kMaxWindowCells> set;
    std::size_t set_count = 0;
    bool clean = false;  // as said above; else anything
};

// Every cell of the kept hazards unset again, and none a cage.
void unset_kept(KeptCut& kept) {
    BotHazards& out = kept.hazards;
    if (!kept.clean) {
        out.danger_from.fill(kNever);
        out.caged.fill(0);
        kept.clean = true;
    } else {
        for (std::size_t k = 0; k < kept.set_count; ++k) out.danger_from[kept.set[k]] = kNever;
    }
    kept.set_count = 0;
}

// Made when a thread's storage is sized for a match, so that no step of the
// match allocates: a thread that never steps a match holds none.
KeptCut& kept_cut() {
    thread_local std::unique_ptr<KeptCut> kept;
    if (!kept) kept = std::make_unique<KeptCut>();
    return *kept;
}

// What cut_map cuts, into the kept hazards.
const BotHazards& cut_map_kept(const Game& game, const GridMap& map, const BotWindow& window) {
    KeptCut& kept = kept_cut();
    BotHazards& out = kept.hazards;
    if (!cuts_by_rows(map, window)) {
        cut_map(game, map, window, out);
        kept.clean = false;
        return out;
    }
    unset_kept(kept);
    out.window = window;
    const auto w = static_cast<std::size_t>(window.w);
    const std::uint64_t cols = w >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << w) - 1;
    for (std::int32_t r = 0; r < window.h; ++r) {
        std::uint64_t set = (map.row_set[static_cast<std::size_t>(window.y0 + r)] >> window.x0) & cols;
        if (set == 0) continue;
        const std::size_t from = cell_index(game, window.x0, window.y0 + r);
        const std::size_t to = static_cast<std::size_t>(r) * w;
        for (; set != 0; set &= set - 1) {
            const auto c = static_cast<std::size_t>(std::countr_zero(set));
            out.danger_from[to + c] = map.danger_from[from + c];
            out.danger_until[to + c] = map.danger_until[from + c];
            kept.set[kept.set_count++] = static_cast<std::uint16_t>(to + c);
        }
    }
    return out;
}

// As merge_blast, onto a cut that left danger_until unset where the map set
// nothing: there the last step reads as unset, whatever the cell holds.
void merge_blast_on_cut(const GridMap& map, const BlastView& blast, const std::uint32_t from,
                        const std::uint32_t until, BotHazards& out) {
    const auto x0 = static_cast<std::uint32_t>(out.window.x0), y0 = static_cast<std::uint32_t>(out.window.y0);
    const auto w = static_cast<std::uint32_t>(out.window.w), h = static_cast<std::uint32_t>(out.window.h);
    std::uint32_t* const danger_from = out.danger_from.data();
    std::uint32_t* const danger_until = out.danger_until.data();
    for (const GridCell& c : blast) {
        const std::uint32_t dc = static_cast<std::uint32_t>(c.col) - x0, dr = static_cast<std::uint32_t>(c.row) - y0;
        if (dc >= w || dr >= h) continue;
        const std::size_t i = std::size_t{dr} * w + dc;
        // A cell of the window is a cell of the grid: a cut by rows lies inside it.
        const bool set = (map.row_set[static_cast<std::size_t>(c.row)] >> static_cast<std::uint32_t>(c.col)) & 1u;
        const std::uint32_t was = set ? danger_until[i] : kNever;
        if (from < danger_from[i]) danger_from[i] = from;
        danger_until[i] = was == kNever || until > was ? until : was;
    }
}

// A late_step bot's hazards, into the kept hazards, as bot_hazards works
// them out, from the step's list of its rules' forecasts: those its window
// keeps but its own bombs', and its own walked at their full range. Null,
// with the kept hazards as they were, when any of those would set off a
// barrel or a prop, which its own walk would chain.
const BotHazards* late_hazards_kept(const Game& game, std::uint8_t slot, const StepForecasts& listed,
                                    const BotWindow& window, const BotTuning& tuning) {
    const auto lights = [&](const BlastCells& blast) {
        for (const GridCell* c = blast.chain_begin(); c != blast.chain_end(); ++c) {
            const TileKind kind = tile_at(game, c->col, c->row).kind;
            if (kind == TileKind::Barrel || kind == TileKind::Prop) return true;
        }
        return false;
    };
    const CellRect near{window.x0, window.y0, window.w, window.h};
    const auto counted = [&](std::size_t k) {
        return !listed.pass_by[k].passes(near) && game.bombs[listed.forecasts[k].bomb].owner != slot;
    };
    for (std::size_t k = 0; k < listed.used; ++k) {
        if (counted(k) && lights(listed.forecasts[k].blast)) return nullptr;
    }
    HazardScratch& s = hazard_scratch();
    s.used = 0;
    BlastForecastWalk walk = walk_rules(game, slot, window, tuning);
    for (std::size_t b = 0; b < game.bombs.size(); ++b) {
        if (game.bombs[b].owner != slot) continue;
        // The walk from this bomb on: its forecast when it counts.
        walk.next = b;
        Forecast& f = s.add();
        if (!next_blast_forecast(game, walk, f.fc) || f.fc.bomb != b) {
            --s.used;
            continue;
        }
        if (lights(f.fc.blast)) return nullptr;
    }

    KeptCut& kept = kept_cut();
    unset_kept(kept);
    BotHazards& out = kept.hazards;
    out.window = window;
    const auto x0 = static_cast<std::uint32_t>(window.x0), y0 = static_cast<std::uint32_t>(window.y0);
    const auto w = static_cast<std::uint32_t>(window.w), h = static_cast<std::uint32_t>(window.h);
    // As BotHazards::merge, each cell set listed for the next visit to unset;
    // a cell unset has whatever last step an earlier visit left.
    const auto merge = [&](std::int32_t col, std::int32_t row, std::uint32_t from, std::uint32_t until) {
        const std::uint32_t dc = static_cast<std::uint32_t>(col) - x0, dr = static_cast<std::uint32_t>(row) - y0;
        if (dc >= w || dr >= h) return;
        const std::size_t i = std::size_t{dr} * w + dc;
        const bool unset = out.danger_from[i] == kNever;
        if (unset) kept.set[kept.set_count++] = static_cast<std::uint16_t>(i);
        if (from < out.danger_from[i]) out.danger_from[i] = from;
        if (unset || until > out.danger_until[i]) out.danger_until[i] = until;
    };
    const auto merge_forecast = [&](const BlastForecast& fc) {
        // As take_forecast and the merge after the chain passes, which change nothing here.
        const std::uint32_t until = fc.remote ? kForever : std::min(sat_add(fc.eta, fc.flame), kForever - 1);
        for (const GridCell& c : fc.blast) merge(c.col, c.row, fc.eta, until);
    };
    // The fire first, set rather than merged, as bot_hazards sets it.
    std::span<const BurningCell> burning;
    shared_burning(game, burning);
    const auto rows_from = std::lower_bound(burning.begin(), burning.end(), window.y0,
                                            [](const BurningCell& b, std::int32_t row) { return b.row < row; });
    for (auto it = rows_from; it != burning.end() && it->row < window.y0 + window.h; ++it) {
        if (!window.contains(it->col, it->row)) continue;
        const std::size_t i = window.index(it->col, it->row);
        if (out.danger_from[i] == kNever) kept.set[kept.set_count++] = static_cast<std::uint16_t>(i);
        out.danger_from[i] = 0;
        out.danger_until[i] = it->left;
    }
    for (std::size_t k = 0; k < listed.used; ++k) {
        if (counted(k)) merge_forecast(listed.forecasts[k]);
    }
    for (std::size_t a = 0; a < s.used; ++a) merge_forecast(s.forecasts[a].fc);
    if (sudden_death_on(game)) {
        std::array<GridCell, 8> next;
        const std::size_t falling = next_wall_cells_into(game, next);
        for (std::size_t k = 0; k < falling; ++k) merge(next[k].col, next[k].row, static_cast<std::uint32_t>(10 * k), kForever);
    }
    return &out;
}

// The bot's hazards, cut from the step's map, with a planned bomb that sets
// off no bomb, barrel or prop merged as planned_on_shared merges it: only
// the forecasts the window keeps are asked whether they reach its cell. False,
// with `out` untouched, when the map cannot serve or the bomb may set
// something off.
bool hazards_from_map(const Game& game, std::uint8_t slot, const BotBombPlan& plan, std::uint64_t step,
                      const BotWindow& window, const BotTuning& tuning, BotHazards& out) {
    const StepForecasts* listed = nullptr;
    const GridMap* map = map_for(game, slot, step, window, tuning, listed);
    if (!map) return false;
    if (plan.pierce == 2) {
        cut_map(game, *map, window, out);
        return true;
    }
    if (!map->settled || !tuning.chain_aware) return false;
    BlastView blast;
    std::uint32_t start = 0;
    std::uint16_t flame = 0;
    if (!plan_sets_nothing_off(game, slot, plan, blast, start, flame)) return false;
    const GridCell at{plan.col, plan.row};
    const bool plan_straight = straight(blast, at);
    std::uint32_t end = start;
    const std::vector<std::uint8_t>& kept = grid_maps().kept;
    // As planned_on_shared: a bomb it sets off that goes off no later keeps its own.
    bool sets_off = false;
    for (std::size_t k = 0; k < listed->used; ++k) {
        if (!kept[k]) continue;
        const BlastForecast& f = listed->forecasts[k];
        sets_off |= holds(blast, plan_straight, at, f.cell.col, f.cell.row);
        if (f.blast.contains(plan.col, plan.row)) start = std::min(start, map->chained[k].start), end = std::min(end, map->chained[k].end);
    }
    for (std::size_t k = 0; sets_off && k < listed->used; ++k) {
        if (!kept[k]) continue;
        const BlastForecast& f = listed->forecasts[k];
        if ((start < map->chained[k].start || end < map->chained[k].end) && holds(blast, plan_straight, at, f.cell.col, f.cell.row))
            return false;
    }
    const bool by_rows = cut_map(game, *map, window, out);
    const std::uint32_t until = end == kNever ? kForever : std::min(sat_add(end, flame), kForever - 1);
    if (by_rows) merge_blast_on_cut(*map, blast, start, until, out);
    else merge_blast(blast, start, until, out);
    return true;
}

}  // namespace

std::uint8_t planned_range(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range) {
    if (!campaign(game) || !has_trick(game, Trick::Alagada)) return range;
    if (trick_cell(game, col, row).tag != TrickTag::Water) return range;
    return static_cast<std::uint8_t>(std::max<int>(range - 1, 1));
}

BotForecastReuse::BotForecastReuse() {
    WalkReuse& reuse = walk_reuse();
    if (reuse.scopes++ == 0) reuse.valid = false;
}

BotForecastReuse::~BotForecastReuse() {
    WalkReuse& reuse = walk_reuse();
    if (--reuse.scopes == 0) reuse.valid = false;
}

void bot_hazards(const Game& game, std::uint8_t slot, const BotBombPlan& plan, const BotWindow& window,
                 const BotTuning& tuning, BotHazards& out) {
    const std::uint64_t free_step = slot_free_step(game, slot, tuning);
    GridHazards* shared = grid_hazards_for(game, free_step, window, tuning);
    if (shared && shared->has_hazards && plan.pierce == 2) {
        copy_hazards(shared->hazards, out);
        return;
    }
    if (shared && shared->has_hazards && shared->settled && plan.pierce != 2 && tuning.chain_aware &&
        plain_tricks(game) && planned_on_shared(game, slot, plan, *shared, out))
        return;
    if (maps_serve(game, free_step, window) && hazards_from_map(game, slot, plan, free_step, window, tuning, out))
        return;
    out.window = window;
    const std::size_t n = window.size();
    std::fill_n(out.danger_from.begin(), n, kNever);
    std::fill_n(out.danger_until.begin(), n, kNever);
    std::fill_n(out.caged.begin(), n, std::uint8_t{0});
    if (n == 0) return;

    const bool cages = game.mode != Mode::BattleRoyale && has_trick(game, Trick::Gaiolas) && !bosses_drive_cages(game);
    // Most cells hold no fire: a step's bots walk its burning cells, read
    // once, rather than every cell of each window.
    std::span<const BurningCell> burning;
    const bool listed = shared_burning(game, burning);
    if (cages || !listed) {
        std::size_t i = 0;
        for (std::int32_t r = window.y0; r < window.y0 + window.h; ++r) {
            for (std::int32_t c = window.x0; c < window.x0 + window.w; ++c, ++i) {
                if (cages && trick_cell(game, c, r).tag == TrickTag::Cage) out.caged[i] = 1;
                if (listed || !in_grid(game, c, r)) continue;
                const std::uint16_t left = game.flames[cell_index(game, c, r)].timer;
                if (left != 0) out.danger_from[i] = 0, out.danger_until[i] = left;
            }
        }
    }
    // The list is in grid order: only the run of the window's rows is looked at.
    const auto rows_from = std::lower_bound(burning.begin(), burning.end(), window.y0,
                                            [](const BurningCell& b, std::int32_t row) { return b.row < row; });
    for (auto it = rows_from; it != burning.end() && it->row < window.y0 + window.h; ++it) {
        const BurningCell& b = *it;
        if (!window.contains(b.col, b.row)) continue;
        const std::size_t i = window.index(b.col, b.row);
        out.danger_from[i] = 0;
        out.danger_until[i] = b.left;
    }

    HazardScratch& s = hazard_scratch();
    s.used = 0;
    BlastForecastWalk walk = walk_rules(game, slot, window, tuning);
    WalkReuse& reuse = walk_reuse();
    if (shared && shared->has_forecasts) {
        for (std::size_t k = 0; k < shared->used; ++k) s.add() = shared->forecasts[k];
    } else if (reuse.scopes > 0 && reuse.valid && reuse.game == &game && same_rules(reuse.walk, walk)) {
        for (std::size_t k = 0; k < reuse.used; ++k) s.add() = reuse.forecasts[k];
    } else {
        const BlastForecastWalk rules = walk;
        // The whole grid's walk is shared whole (above): the list is for the windows of a larger world.
        if (free_step != 0 && !shared) {
            const StepForecasts& listed = step_forecasts_for(game, slot, free_step, walk);
            for (std::size_t k = 0; k < listed.used; ++k) {
                const BlastForecast& fc = listed.forecasts[k];
                if (listed.pass_by[k].passes(*walk.near)) continue;
                Forecast& f = s.add();
                f.fc = fc;
                take_forecast(f);
            }
        } else {
            for (;;) {
                Forecast& f = s.add();
                if (!next_blast_forecast(game, walk, f.fc)) {
                    --s.used;
                    break;
                }
                take_forecast(f);
            }
        }
        if (reuse.scopes > 0 && !reuse.valid) {
            reuse.valid = true;
            reuse.game = &game;
            reuse.walk = rules;
            if (reuse.forecasts.size() < s.used) reuse.forecasts.resize(s.used);
            std::copy_n(s.forecasts.begin(), s.used, reuse.forecasts.begin());
            reuse.used = s.used;
        }
        if (shared) {
            if (shared->forecasts.size() < s.used) shared->forecasts.resize(s.used);
            std::copy_n(s.forecasts.begin(), s.used, shared->forecasts.begin());
            shared->used = s.used;
            shared->has_forecasts = true;
        }
    }
    if (plan.pierce != 2) {
        const Player* me = slot < game.players.size() ? &game.players[slot] : nullptr;
        Forecast& f = s.add();
        blast_cells_into(game, plan.col, plan.row, plan.range, plan.pierce == 1, f.fc.blast);
        f.fc.cell = {plan.col, plan.row};
        f.key.reset();
        f.start = f.end = (me && me->curse == Curse::ShortFuse) ? kShortFuse : kBombFuse;
        f.fc.flame = (me && me->powder) ? kPowderFlameSteps : kFlameSteps;
        f.real = true;
    }

    const bool settled = run_chain_passes(game, tuning, s);
    if (shared && plan.pierce == 2) {
        if (shared->chained.size() < s.used) shared->chained.resize(s.used);
        std::copy_n(s.forecasts.begin(), s.used, shared->chained.begin());
        shared->chained_used = s.used;
        shared->settled = settled;
        shared->straight.resize(s.used);
        for (std::size_t a = 0; a < s.used; ++a) shared->straight[a] = straight(s.forecasts[a].fc.blast, s.forecasts[a].fc.cell) ? 1 : 0;
    }

    for (std::size_t a = 0; a < s.used; ++a) {
        const Forecast& f = s.forecasts[a];
        const std::uint32_t until = f.end == kNever ? kForever : std::min(sat_add(f.end, f.fc.flame), kForever - 1);
        merge_blast(f.fc.blast, f.start, until, out);
    }
    for (const Collapse& c : s.collapses) {
        prop_block(game, c.key, [&](std::int32_t col, std::int32_t row) { out.merge(col, row, c.start, c.end); });
    }

    if (campaign(game)) {
        add_enemy_hazards(game, slot, out);
        add_boss_hazards(game, slot, out);
    }
    add_trick_hazards(game, game.trick, out);
    if (game.second_trick && *game.second_trick != game.trick) add_trick_hazards(game, *game.second_trick, out);

    if (sudden_death_on(game)) {
        std::array<GridCell, 8> next;
        const std::size_t falling = next_wall_cells_into(game, next);
        for (std::size_t k = 0; k < falling; ++k)
            out.merge(next[k].col, next[k].row, static_cast<std::uint32_t>(10 * k), kForever);
    }
    if (shared && plan.pierce == 2) keep_made(game, out, *shared);
}

const BotHazards& bot_hazards_seen(const Game& game, std::uint8_t slot, const BotWindow& window,
                                   const BotTuning& tuning, BotHazards& scratch) {
    // Only a window that covers the grid is shared whole: the others need not ask.
    if (covers_grid(game, window)) {
        const GridHazards* shared = grid_hazards_for(game, slot_free_step(game, slot, tuning), window, tuning);
        if (shared && shared->has_hazards) return shared->hazards;
    } else {
        // What bot_hazards would cut from the step's map, into the kept cut.
        const std::uint64_t free_step = slot_free_step(game, slot, tuning);
        const StepForecasts* listed = nullptr;
        if (maps_serve(game, free_step, window)) {
            if (const GridMap* map = map_for(game, slot, free_step, window, tuning, listed))
                return cut_map_kept(game, *map, window);
        } else if (const std::uint64_t late = late_step(game, slot, tuning); maps_serve(game, late, window)) {
            const StepForecasts& forecasts =
                step_forecasts_for(game, kNoOwner, late, walk_rules(game, slot, window, tuning));
            if (const BotHazards* seen = late_hazards_kept(game, slot, forecasts, window, tuning)) return *seen;
        }
    }
    bot_hazards(game, slot, BotBombPlan::none(), window, tuning, scratch);
    return scratch;
}

bool planned_hazards_alike(const Game& game, std::uint8_t a, std::uint8_t b, const BotTuning& tuning) {
    if (a == b) return true;
    if (campaign(game) || tuning.notice_delay != 0 || tuning.others_range_cap != 255 || a >= game.players.size() ||
        b >= game.players.size())
        return false;
    const Player& pa = game.players[a];
    const Player& pb = game.players[b];
    if ((pa.curse == Curse::ShortFuse) != (pb.curse == Curse::ShortFuse) || pa.powder != pb.powder) return false;
    return std::none_of(game.bombs.begin(), game.bombs.end(),
                        [&](const Bomb& bomb) { return bomb.remote && (bomb.owner == a || bomb.owner == b); });
}

void size_hazard_storage(const Game& game) {
    // A forecast a bomb and a barrel; a bomb a player counts the bombs a
    // running match holds (eight a player is the most it ever could), and
    // a few more for the plans and the campaign's.
    const std::size_t barrels = static_cast<std::size_t>(std::count_if(
        game.tiles.begin(), game.tiles.end(), [](Tile t) { return t.kind == TileKind::Barrel; }));
    const std::size_t forecasts = game.players.size() + barrels + 16;
    HazardScratch& s = hazard_scratch();
    s.forecasts.reserve(forecasts);
    s.collapses.reserve(forecasts);
    s.triggers.reserve(forecasts);
    s.reaches.reserve(4 * forecasts);
    s.at_cell.reserve(game.tiles.size());
    s.next_at.reserve(forecasts);
    s.outside.reserve(forecasts);
    walk_reuse().forecasts.reserve(forecasts);
    GridHazards& grid = grid_hazards();
    grid.forecasts.reserve(forecasts);
    grid.chained.reserve(forecasts);
    grid.straight.reserve(forecasts);
    // What the kept hazards were made from, only where one window covers the grid.
    if (game.width <= kWindowSide && game.height <= kWindowSide) {
        grid.bombs.reserve(std::max(forecasts, live_bomb_bound(game)));
        grid.burning.reserve(game.tiles.size());
    }
    for (const bool late : {false, true}) {
        StepForecasts& step = step_forecasts(late);
        step.forecasts.reserve(forecasts);
        step.pass_by.reserve(forecasts);
    }
    kept_cut();
    GridMaps& maps = grid_maps();
    maps.kept.reserve(forecasts);
    for (GridMap& map : maps.maps) {
        map.reaches.reserve(4 * forecasts);
        map.chained.reserve(forecasts);
        map.danger_from.reserve(game.tiles.size());
        map.danger_until.reserve(game.tiles.size());
        map.touched.reserve(game.tiles.size() + 8 + forecasts * kMaxBlastCells);
        map.row_set.reserve(static_cast<std::size_t>(std::max(game.height, 0)));
    }
}

bool bot_plan(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed, std::uint8_t range, bool pierce,
              const BotWindow& window) {
    if (window.size() == 0) return false;
    const BotTuning tuning = bot_tuning(game, slot);
    const std::int32_t col = cell_of(pos.x), row = cell_of(pos.y);
    const BotBombPlan plan{col, row, planned_range(game, col, row, range), static_cast<std::uint8_t>(pierce ? 1 : 0)};
    BotHazards hazards;
    bot_hazards(game, slot, plan, window, tuning, hazards);
    BotReach reach;
    return bot_way_out(game, slot, pos, speed, hazards, false, reach);
}

}  // namespace kestrova::core
