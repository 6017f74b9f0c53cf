/*
 * Maps a boss kind to its shared look through one fixed table, and builds the default arena light
 * list from a look's single light, empty when it gives none.
 */
#include "client/render_chefes/boss_look.hpp"

#include <array>

#include "client/render_chefes/look_rules.hpp"

namespace kestrova::client::render_chefes {

std::vector<BossLight> BossLook::arena_lights(const core::Game& game, const core::BossState& boss) const {
    std::vector<BossLight> lights;
    if (const auto light = boss_light(game, boss)) lights.push_back(*light);
    return lights;
}

const BossLook& boss_look(core::BossKind kind) {
    // By kind, in the kinds' order.
    static const std::array<const BossLook*, core::kBossKindCount> table{{
        &perfuratriz_look(), &estopim_look(), &drusa_look(), &mandibula_look(), &cupim_rei_look(), &maria_fumaca_look(),
        &mao_do_poco_look(), &salamandra_look(), &bagre_look(), &falso_coracao_look(), &mae_kelmita_look(),
    }};
    const auto index = static_cast<std::size_t>(kind);
    // A kind outside the table takes entry 0, so the reference always has a look behind it.
    return *table[index < table.size() ? index : 0];
}

}  // namespace kestrova::client::render_chefes
