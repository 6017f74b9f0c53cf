/*
 * Supplies the answers a boss gives when its kind does not override an operation, and resolves a
 * BossKind to the brain that runs it. The default fight is a loop: begin_fight hands out a pause
 * and act counts it down, then starts it again. The objects here hold no state, so progress lives
 * in the BossState passed in. brain_of asks the current campaign first and falls back on the
 * constant table, using one checked index for both.
 */
#include "core/campaign/bosses/brain.hpp"

#include <array>

#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_brains.hpp"
#include "core/campaign/bosses/default_brain.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"

namespace kestrova::core {

namespace {

// A kind whose own behaviour is not written yet waits in short pauses, so
// its fight never stalls and its arena stays playable.
constexpr std::uint16_t kStandInPause = 60;

BossPhase stand_in_pause() {
    BossPhase p;
    p.kind = BossPhaseKind::Pause;
    p.ticks = kStandInPause;
    return p;
}

}  // namespace

void Brain::setup(BossState&, const MapLayout&) const {}

BossPhase Brain::begin_fight(Game&, BossState&, const BossSpec&, Difficulty) const {
    return stand_in_pause();
}

void Brain::act(Game&, BossState& boss, const BossSpec&, Difficulty) const {
    // The counter runs from 60 down to 1 and the next step starts a new pause, so this function
    // never leaves it at 0. A phase of another kind, Stunned for example, is replaced by a fresh
    // pause on the first step.
    if (boss.phase.kind == BossPhaseKind::Pause && boss.phase.ticks >= 2)
        --boss.phase.ticks;
    else
        boss.phase = stand_in_pause();
}

void Brain::intro_step(Game&, BossState&, const BossSpec&, std::uint16_t) const {}

void Brain::hear_blast(BossState&, const BossSpec&, std::int32_t, std::int32_t, std::uint8_t) const {}

bool Brain::weak_point_at(const BossState& boss, const BossSpec& def, std::int32_t col,
                          std::int32_t row) const {
    // The qualified call skips virtual dispatch: a kind that overrides only hurt_at still gets
    // this rule for its weak point, and must override weak_point_at as well to change both.
    return Brain::hurt_at(boss, def, col, row, kHitBlast);
}

bool Brain::hurt_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row,
                    std::uint8_t) const {
    // Outside the Stunned phase no cell of the body can be hurt, whatever the source.
    if (boss.phase.kind != BossPhaseKind::Stunned) return false;
    const BodyRect r = body_rect(boss);
    if (!r.contains(col, row)) return false;
    if (def.ponto_fraco == WeakPoint::Corpo) return true;
    // Any other weak point is the one line of body cells on the rear side. With a body over
    // columns 4 to 6 and rows 3 to 5 and the rear to the Left, only column 4 counts, in rows 3 to
    // 5.
    switch (boss.phase.rear) {
        case Dir::Up:
            return row == r.row0;
        case Dir::Down:
            return row == r.row1;
        case Dir::Left:
            return col == r.col0;
        case Dir::Right:
            return col == r.col1;
    }
    return false;
}

std::optional<GridCell> Brain::collapse_hit(const BossState&, std::span<const GridCell>) const {
    return std::nullopt;
}

bool Brain::props_rebuild() const { return false; }

bool Brain::blocks_prop(const BossState&, std::int32_t, std::int32_t) const { return false; }

bool Brain::hurt_by(std::uint8_t) const { return true; }

std::uint8_t Brain::damage(const BossState&, std::uint8_t source) const {
    // Barrels and collapses take 2, while blasts, special blasts and unknown sources take 1.
    return source == kHitBarrel || source == kHitCollapse ? 2 : 1;
}

void Brain::on_hit(Game&, BossState&, std::int32_t, std::int32_t) const {}

void Brain::on_hurt(Game&, BossState&, const BossSpec&, Difficulty) const {}

void Brain::on_defeated(Game&, BossState&) const {}

bool Brain::special_blast(const Game&, const BossState&, const Bomb&) const { return false; }

bool Brain::covers(const BossState& boss, std::int32_t col, std::int32_t row) const {
    return boss_covers_cell(boss, col, row);
}

bool Brain::absorbs_blast(Game&, BossState&, std::int32_t, std::int32_t) const { return false; }

bool Brain::body_crushes() const { return false; }

bool Brain::warning_into(const Game&, const BossState&, WarningCells&) const { return false; }

std::optional<WarningCells> Brain::warning_cells(const Game& game, const BossState& boss) const {
    WarningCells w;
    // The local list is dropped when the brain gives no warning, so callers see either a filled
    // warning or nullopt.
    if (!warning_into(game, boss, w)) return std::nullopt;
    return w;
}

bool set_warning(WarningCells& out, std::span<const GridCell> cells, std::uint16_t ticks, std::uint16_t total) {
    // The assignment reuses the list's storage, so `cells` must not be a view into `out.cells`
    // itself.
    out.cells.assign(cells.begin(), cells.end());
    out.ticks = ticks, out.total = total;
    return true;
}

void Brain::add_bot_hazards(const Game&, const BossState&, std::vector<BossHazard>&) const {}

void Brain::add_bot_targets(const Game&, const BossState&, std::vector<GridCell>&) const {}

std::int32_t Brain::blast_bonus(const Game&, const BossState&, const BossSpec&,
                                std::span<const GridCell>) const {
    return 0;
}

std::int32_t Brain::belt_bomb_score(const Game&, const BossState&, const BossSpec&, std::int32_t,
                                    std::int32_t) const {
    return 0;
}

std::int32_t Brain::rail_bomb_score(const Game&, const BossState&, const BossSpec&, std::int32_t,
                                    std::int32_t, std::uint32_t) const {
    return 0;
}

void Brain::adjust_exits(const Game&, const BossState&, std::vector<GridCell>&) const {}

std::optional<BotHint> Brain::bot_hint(const Game&, const BossState&, const BossSpec&, std::uint8_t) const {
    return std::nullopt;
}

bool Brain::allows_unreachable_floor() const { return false; }

std::optional<VentTiming> Brain::vent_timing_override(const BossState&, const BossSpec&) const {
    return std::nullopt;
}

bool Brain::kind_flag() const { return false; }

namespace {

// Each boss's brain lives in the boss's own file; the table keeps their
// addresses so that the cell tests of a fight, which ask the brain of the
// boss every time, find it with one load. The brains are constants, so the
// table can be filled before the program starts.
const std::array<const Brain*, kBossKindCount> kBrains = {
    &kDefaultBrain,     &estopim_brain(),       &drusa_brain(),       &mandibula_brain(),
    &cupim_rei_brain(), &maria_fumaca_brain(),  &mao_do_poco_brain(), &salamandra_brain(),
    &bagre_brain(),     &falso_coracao_brain(), &mae_kelmita_brain(),
};

// The table is indexed by the numeric value of the kind, so its order must follow the enum. A
// value past its end becomes 0 instead of reading outside the array.
std::size_t index_of(BossKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < kBrains.size() ? i : 0;
}

}  // namespace

const Brain& brain_of(BossKind kind) {
    const std::size_t i = index_of(kind);
    // A null entry means the campaign sets nothing for this kind. An out-of-range kind has already
    // become 0 here, so it also gets the campaign's brain for slot 0 if there is one.
    if (const Brain* own = campaign_data().brains[i]) return *own;
    return *kBrains[i];
}

}  // namespace kestrova::core
