#include "client/render_chefes/boss_look.hpp"

#include <array>

#include "client/render_chefes/look_rules.hpp"

namespace kestrova::client::render_chefes {

std::vector<BossLight> BossLook::arena_lights(const core::Game& game, const core::BossState& boss) const {
    std::vector<BossLight> lights;
    if (const auto light = boss_light(game, boss)) lights.push_back(*light);
    return lights;
}

namespace {

// A kind whose drawing has not been made yet shows its portrait where its
// body stands, so its fight never plays in an empty arena; it knows where
// its portrait frames lie and nothing else.
struct NeutralLook final : BossLook {
    std::uint64_t portrait = 0;
    std::uint64_t portraits = 1;
    NeutralLook(std::uint64_t first, std::uint64_t frames) : portrait(first), portraits(frames) {}
    void draw_frame(const BossView& view, BossParts& parts) const override {
        const float x = quarter(view.pos[0]);
        const float y = quarter(view.pos[1] - 8.0f * static_cast<float>(view.boss.h));
        const float z = depth_at(y);
        parts[0] = part(18, x, y + 2, 2.5f);
        parts[0]->sx = 1.2f * static_cast<float>(view.boss.w);
        parts[0]->sy = 1.0f * static_cast<float>(view.boss.w);
        if (is(view.boss, core::BossPhaseKind::Dying)) {
            const float a = std::min(static_cast<float>(view.boss.phase.ticks) / 60.0f, 1.0f);
            parts[1] = part(portrait, x, y, z, srgb_tint(0.75f, 0.6f, 0.6f, a));
            parts[1]->x += shudder(step_of(view));
        } else {
            parts[1] = part(portrait, x, y, z, body_tint(view));
        }
    }
    std::uint64_t portrait_sprite() const override { return portrait; }
    std::uint64_t portrait_frames() const override { return portraits; }
};

}  // namespace

const BossLook& boss_look(core::BossKind kind) {
    static const NeutralLook maria_fumaca{4297, 2}, salamandra{4404, 2};
    // By kind, in the kinds' order.
    static const std::array<const BossLook*, core::kBossKindCount> table{{
        &perfuratriz_look(), &estopim_look(), &drusa_look(), &mandibula_look(), &cupim_rei_look(), &maria_fumaca,
        &mao_do_poco_look(), &salamandra, &bagre_look(), &falso_coracao_look(), &mae_kelmita_look(),
    }};
    const auto index = static_cast<std::size_t>(kind);
    return *table[index < table.size() ? index : 0];
}

}  // namespace kestrova::client::render_chefes
