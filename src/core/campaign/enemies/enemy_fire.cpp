/*
 * Settles, one enemy per call, what the fire on its cell does to it. burn_enemy passes a row of
 * guards that each keep the enemy as it is, then takes a life; on the last life it reports the
 * death through the kill count, the killer's stats, an event and perhaps a drop. The enemy's hurt
 * counter spaces the hits, so a long flame can't drain several lives at once.
 */
#include "core/campaign/enemies/enemy_fire.hpp"

#include <bit>

namespace kestrova::core {

namespace {

inline constexpr std::uint32_t kEnemyOwnerBit = 1u << kEnemySlot;
inline constexpr std::uint16_t kHitCooldown = 40;
inline constexpr std::uint16_t kStaggerSteps = 30;

std::uint8_t killer_of(const Flame& flame) {
    if (flame.last_owner != kEnemySlot) return flame.last_owner;
    // Enemy fire came last here, so the credit goes to the lowest miner slot in the mask: with
    // bits 1 and 2 set, countr_zero gives 1.
    const std::uint32_t miners = flame.owners & ~kEnemyOwnerBit;
    return miners == 0 ? kEnemySlot : static_cast<std::uint8_t>(std::countr_zero(miners));
}

}  // namespace

bool burn_enemy(Game& game, Enemy& enemy, std::uint16_t& kills, std::span<const EnemyDef> defs,
                std::vector<EnemyDrop>& drops) {
    if (out_of_reach(enemy.state)) return true;
    const std::int32_t col = cell_of(enemy.x), row = cell_of(enemy.y);
    if (!in_grid(game, col, row)) return true;
    const Flame& flame = game.flames[cell_index(game, col, row)];
    if (flame.timer == 0) return true;
    // Fire no miner's blast reached (enemy dynamite alone) never hurts enemies.
    if ((flame.owners & ~kEnemyOwnerBit) == 0) return true;

    const EnemyDef* def = enemy.kind < defs.size() ? &defs[enemy.kind] : nullptr;
    if (enemy.hot != 0 && enemy.hurt == 0) {
        // A hot enemy gets the cooldown too, which keeps the immune event from being pushed on
        // every step it stands in fire.
        enemy.hurt = kHitCooldown;
        game.events.push_back(ev::EnemyImmune{col, row});
        return true;
    }
    if (enemy.hurt != 0) return true;

    const std::uint8_t lives = enemy.lives;
    enemy.lives = lives > 0 ? static_cast<std::uint8_t>(lives - 1) : 0;
    enemy.hurt = kHitCooldown;
    // Tests the count from before the hit, so an enemy already at 0 lives dies as well.
    if (lives <= 1) {
        ++kills;
        const std::uint8_t killer = killer_of(flame);
        if (killer < game.player_count && killer < game.players.size()) ++game.players[killer].stats.kills;
        game.events.push_back(ev::EnemyDied{col, row, enemy.kind, killer});
        if (def && def->ao_morrer) drops.push_back(EnemyDrop{{col, row}, enemy.kind});
        return false;
    }
    if (def && def->velocidade_ferido.value_or(0) != 0) {
        enemy.state = code(EnemyState::Dazed);
        enemy.timer = kStaggerSteps;
    }
    game.events.push_back(ev::EnemyHurt{col, row, enemy.kind});
    return true;
}

}  // namespace kestrova::core
