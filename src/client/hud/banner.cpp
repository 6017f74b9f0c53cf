/*
 * Works out the text and opacity of the map plate for one frame. The opacity comes first, and a
 * hidden plate returns without a text. Otherwise a campaign title goes before a community map's
 * name, and a built-in arena's name is the fallback.
 */
#include "client/hud/banner.hpp"

#include <algorithm>

#include "client/campaign/campaign_texts.hpp"
#include "client/custom_meta.hpp"
#include "client/menu/formatters.hpp"
#include "core/game/game.hpp"

namespace kestrova::client::hud {
namespace {

const Names kCommunity{"Mapa da comunidade", "Community map", "Mapa de la comunidad"};

float banner_alpha(const core::Game& game) {
    if (core::mode_as<core::BrState>(game) || game.phase.kind != core::PhaseKind::Countdown) return 0;
    const float c = game.phase.timer;
    // Fades over 20 steps: full at 110 or more, 0.5 at 100, gone at 90.
    return c <= 90 ? 0.0f : std::min(1.0f, (c - 90.0f) / 20.0f);
}

}  // namespace

BannerReading map_banner(const core::Game& game, Lang lang, const custom_meta::CustomMeta* meta,
                         const core::Stage* stage, bool heart_known) {
    BannerReading r;
    r.margin_top = game.round >= 2 ? 30.0f : 16.0f;
    r.alpha = banner_alpha(game);
    if (r.alpha <= 0) {
        r.alpha = 0;
        return r;
    }
    if (stage && core::mode_as<core::LevelState>(game)) {
        r.text = campaign::node_title(lang, *stage, heart_known);
        // A level without a title hides the plate instead of showing it empty.
        if (r.text.empty()) r.alpha = 0;
        return r;
    }
    if (const auto* custom = std::get_if<core::map_choice::Custom>(&game.map_choice)) {
        // The general name stands until the map's own name is found in `meta`.
        r.text = pick(kCommunity, lang);
        if (meta)
            if (const auto it = meta->names.find(custom->id); it != meta->names.end()) r.text = it->second;
        return r;
    }
    r.text = std::string(menu::arena_name(lang, core::map_choice::Fixed{game.trick}));
    return r;
}

}  // namespace kestrova::client::hud
