// The results' offers: a crate button while crates wait to be opened, and
// the ad option while a rewarded ad is ready after a ranked online match.
// The buttons are the state: each is added once per period of its
// condition and its label keeps the figures it was built with; the crate
// button alone is built again when the ad comes or goes, so that it stays
// the last option the keys reach.

#include "client/results/offers.hpp"

#include <fmt/format.h>

#include <vector>

#include "client/assets/assets.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/texts.hpp"
#include "client/records/online_ui.hpp"
#include "client/results/build.hpp"
#include "client/results/match_offers.hpp"
#include "client/results/results.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/app/app.hpp"
#include "engine/app/world.hpp"
#include "engine/render/color.hpp"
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
    node.width = eui::px(world.get<OptionsBox>(box)->width);
    node.height = eui::px(option_height());
    node.flex_shrink = 0;
    node.flex_direction = eui::FlexDirection::Row;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    node.column_gap = eui::px(5);
    node.border = eui::UiRect::all(eui::px(1));
    // After the options of the row and the ad's, whichever shows.
    const std::size_t index = kAdOptionIndex + (world.query<const AdOption>().count() > 0 ? 1 : 0);
    engine::ChildSpawner options(world, box);
    engine::EntityCommands button = options.spawn(CrateOption{index}, ui::Selectable{index}, node,
                                                  eui::BorderColor{}, eui::UiTransform{});
    watch_option_button(button, index);
    engine::ChildSpawner inside(world, button.id());
    ui::spawn_frame(inside, assets, kCrateFace, 5);
    ui::spawn_picture(inside, assets, kCrateIcon, 12, 12);
    ui::spawn_text(inside, crate_option_text(lang_of(world), count),
                   {ui::touch_or(8.5f, 10.0f), {1, 1, 1, 1}, ui::Shadow::Strong});
}

// An option that goes while selected hands the selection back to the first.
void unselect(World& world, std::size_t index) {
    if (auto state = world.get_resource_mut<ResultsState>(); state && state.get().selected == index) state->selected = 0;
}

// The crate button goes; the next frame puts it back after the options
// before it, when crates still wait.
void drop_crate_button(World& world) {
    for (const engine::Entity e : world.query<const CrateOption>().entities()) {
        unselect(world, world.get<CrateOption>(e)->index);
        world.despawn(e);
    }
}

void offer_crate_option(World& world) {
    const auto* online = world.get_resource<online_menu::OnlineUi>();
    const std::uint32_t n = menu::crate_count(online);
    const std::size_t shown = world.query<const CrateOption>().count();
    if (n > 0) {
        if (shown == 1 || !world.has_resource<assets::GameAssets>()) return;
        if (const auto box = single_box(world)) spawn_crate_button(world, *box, n);
    } else if (shown == 1) {
        drop_crate_button(world);
    }
}

// The crate button grows and takes a gold edge while selected.
void show_crate_focus(World& world) {
    const auto* state = world.get_resource<ResultsState>();
    if (!state) return;
    world.query<const CrateOption, eui::UiTransform, eui::BorderColor>().each(
        [&](const CrateOption& crate, const engine::Mut<eui::UiTransform>& transform,
            const engine::Mut<eui::BorderColor>& border) {
            const bool on = state->selected == crate.index;
            const float s = on ? 1.06f : 1.0f;
            transform.set_if_neq(eui::UiTransform{{0, 0}, {s, s}, 0});
            border.set_if_neq(eui::BorderColor{on ? engine::render::srgb(1.0f, 0.83f, 0.3f, 1) : engine::render::Color{0, 0, 0, 0}});
        });
}

const MatchOffers* offers(const World& world) { return world.get_resource<MatchOffers>(); }

void offer_ad_option(World& world) {
    const auto* extra = offers(world);
    const std::optional<std::uint32_t> coins = extra && extra->ad_coins ? extra->ad_coins(world) : std::nullopt;
    const std::vector<engine::Entity> shown = world.query<const AdOption>().entities();
    if (coins) {
        if (shown.size() == 1 || !world.has_resource<assets::GameAssets>()) return;
        const auto box = single_box(world);
        if (!box) return;
        engine::ChildSpawner options(world, *box);
        add_option_button(options, world.resource<assets::GameAssets>(), kAdOptionIndex,
                          ad_option_text(lang_of(world), *coins), world.get<OptionsBox>(*box)->width,
                          option_height())
            .insert(AdOption{});
        drop_crate_button(world);
    } else if (shown.size() == 1) {
        world.despawn(shown.front());
        unselect(world, kAdOptionIndex);
        drop_crate_button(world);
    }
}

}  // namespace

std::string crate_option_text(Lang lang, std::uint32_t count) {
    return fmt::format(fmt::runtime(kCrate.pick(lang)), count);
}

std::string ad_option_text(Lang lang, std::uint32_t coins) {
    return fmt::format("{}: +{} {}", kWatchAd.pick(lang), coins, kCoins.pick(lang));
}

bool press_ad_option(World& world, std::size_t index) {
    if (index != kAdOptionIndex || world.query<const AdOption>().count() == 0) return false;
    if (const auto* extra = offers(world); extra && extra->watch_ad) extra->watch_ad(world);
    return true;
}

bool press_crate_option(World& world, std::size_t index) {
    bool shown = false;
    world.query<const CrateOption>().each([&](const CrateOption& c) { shown = shown || c.index == index; });
    if (!shown) return false;
    if (const auto* extra = offers(world); extra && extra->open_crate) extra->open_crate(world);
    return true;
}

engine::SystemConfigs offer_systems() {
    return engine::chain(offer_crate_option, offer_ad_option, show_crate_focus)
        .run_if(engine::any_with_component<OptionsBox>());
}

}  // namespace kestrova::client::results
