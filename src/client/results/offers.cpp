// The results' offers: a crate button while crates wait to be opened, and
// the ad option while a rewarded ad is ready after a ranked online match.
// The buttons are the state: each is added once per period of its
// condition and its label keeps the figures it was built with.

#include "client/results/offers.hpp"

#include <fmt/format.h>

#include <vector>

#include "client/assets/assets.hpp"
#include "client/crate_open/crate_open.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/texts.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/results/build.hpp"
#include "client/results/results.hpp"
#include "client/rewarded/rewarded.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/app/app.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::results {
namespace {

namespace eui = engine::ui;
using engine::World;
using menu::Tri;

constexpr Tri kCrate{"ABRIR CAIXOTE! ({})", "OPEN CRATE! ({})", "¡ABRIR CAJA! ({})"};
constexpr Tri kWatchAd{"Ver anúncio", "Watch ad", "Ver anuncio"};
constexpr Tri kCoins{"moedas", "coins", "monedas"};

// The continue face behind a golden crate: the crate screen's own look.
constexpr sprites::SpriteId kCrateFace = 10608;
constexpr sprites::SpriteId kCrateIcon = 10471;

float option_width() { return ui::touch_or(244, 222); }
float option_height() { return ui::touch_or(18, 28); }

Lang lang_of(const World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

std::optional<engine::Entity> single_box(World& world) {
    const std::vector<engine::Entity> boxes = world.query<const OptionsBox>().entities();
    if (boxes.size() != 1) return std::nullopt;
    return boxes.front();
}

void spawn_crate_button(World& world, engine::Entity box, std::uint32_t count) {
    const auto& assets = world.resource<assets::GameAssets>();
    eui::Node node;
    node.width = eui::px(option_width());
    node.height = eui::px(option_height());
    node.flex_shrink = 0;
    node.flex_direction = eui::FlexDirection::Row;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    node.column_gap = eui::px(5);
    engine::ChildSpawner options(world, box);
    engine::EntityCommands button =
        options.spawn(CrateOption{}, node, eui::Button{}, eui::ActivateOnPress{}, eui::UiTransform{});
    button.observe<eui::Activate>([](engine::Trigger<eui::Activate>& t, World& w) {
        t.stop_propagation();
        w.commands().queue([](World& later) { crate_open::begin_crate_open(later); });
    });
    engine::ChildSpawner inside(world, button.id());
    ui::spawn_frame(inside, assets, kCrateFace, 5);
    ui::spawn_picture(inside, assets, kCrateIcon, 12, 12);
    ui::spawn_text(inside, crate_option_text(lang_of(world), count),
                   {ui::touch_or(8.5f, 10.0f), {1, 1, 1, 1}, ui::Shadow::Strong});
}

void offer_crate_option(World& world) {
    const auto* online = world.get_resource<online_menu::OnlineUi>();
    const std::uint32_t n = menu::crate_count(online);
    const std::vector<engine::Entity> shown = world.query<const CrateOption>().entities();
    if (n > 0) {
        if (shown.size() == 1 || !world.has_resource<assets::GameAssets>()) return;
        if (const auto box = single_box(world)) spawn_crate_button(world, *box, n);
    } else if (shown.size() == 1) {
        world.despawn(shown.front());
    }
}

void offer_ad_option(World& world) {
    const auto* match = world.get_resource<session::Match>();
    const auto* online = world.get_resource<online_menu::OnlineUi>();
    const bool stands = match && online && ad_offer_stands(*match, *online);
    const std::vector<engine::Entity> shown = world.query<const AdOption>().entities();
    if (stands) {
        if (shown.size() == 1 || !world.has_resource<assets::GameAssets>()) return;
        const auto box = single_box(world);
        if (!box) return;
        const std::uint32_t coins = online->rewarded.ads->coins;
        engine::ChildSpawner options(world, *box);
        add_option_button(options, world.resource<assets::GameAssets>(), kAdOptionIndex,
                          ad_option_text(lang_of(world), coins), option_width(), option_height())
            .insert(AdOption{});
    } else if (shown.size() == 1) {
        world.despawn(shown.front());
        if (auto state = world.get_resource_mut<ResultsState>(); state && state.get().selected == kAdOptionIndex)
            state->selected = 0;
    }
}

}  // namespace

std::string crate_option_text(Lang lang, std::uint32_t count) {
    return fmt::format(fmt::runtime(kCrate.pick(lang)), count);
}

std::string ad_option_text(Lang lang, std::uint32_t coins) {
    return fmt::format("{}: +{} {}", kWatchAd.pick(lang), coins, kCoins.pick(lang));
}

bool ad_offer_stands(const session::Match& match, const online_menu::OnlineUi& online) {
    return match.online && match.online->ranked && rewarded::ad_watchable(online.rewarded);
}

bool press_ad_option(World& world, std::size_t index) {
    if (index != kAdOptionIndex || world.query<const AdOption>().count() == 0) return false;
    rewarded::start_rewarded_ad(world);
    return true;
}

engine::SystemConfigs offer_systems() {
    return engine::chain(offer_crate_option, offer_ad_option).run_if(engine::any_with_component<OptionsBox>());
}

}  // namespace kestrova::client::results
