// The Shop's first visit in the headless program taking its pages as a
// shown window does (a few rows a frame): opened at once from Home, every
// card in view shows its figure a bounded number of frames after the
// decoding threads have its pages, however many other outfits' frames are
// on their way. Frames are counted from then, so the figure does not move
// with the machine's load.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/assets/page_stream.hpp"
#include "client/headless_program.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/page_rows.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/rows.hpp"
#include "client/shop_screen/preview.hpp"
#include "client/shop_screen/shop_screen.hpp"
#include "client/shop_screen/stage.hpp"
#include "client/ui/anim.hpp"
#include "engine/gpu/renderer.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window.hpp"
#include "protocol/cosmetics.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
using namespace kestrova::client::menu;

class ShopFirstVisit : public kestrova::testing::HeadlessProgramTest {
  protected:
    struct Figure {
        std::size_t page = 0, cell = 0;
    };
    // The animated figures of the cards the frame shows: inside the cards'
    // scrolled clip, on an outfit page.
    std::vector<Figure> figures_in_view() {
        std::vector<Figure> out;
        const auto& pages = world().resource<client::assets::GameAssets>().pages;
        world().query<const engine::ui::ImageNode, const engine::ui::ComputedNode, const client::ui::UiAnim>().each(
            [&](engine::Entity, const engine::ui::ImageNode& image, const engine::ui::ComputedNode& c,
                const client::ui::UiAnim&) {
                if (!c.visible || !image.atlas) return;
                if (c.clipped && (c.x >= c.clip[2] || c.y >= c.clip[3] || c.x + c.width <= c.clip[0] ||
                                  c.y + c.height <= c.clip[1]))
                    return;
                for (std::size_t p = 0; p < pages.size(); ++p)
                    if (pages[p].image == image.image && client::assets::PAGE_SPECS[p].sheet == "skins_pack")
                        out.push_back({p, image.atlas->index});
            });
        return out;
    }

    // Signed in with every sold item offered, and a window on show.
    void sign_in_and_show_home() {
        namespace protocol = kestrova::protocol;
        world().resource_mut<engine::Window>()->headless = false;
        {
            // Signed in to a loopback address nothing answers: the view below
            // is the one the cards show.
            auto settings = world().resource_mut<client::settings::Settings>();
            settings->server_url = "wss://127.0.0.1:9/ws";
            settings->account_token = "token";
        }
        {
            auto ui = world().resource_mut<client::online_menu::OnlineUi>();
            ui->shop.emplace();
            ui->shop->coins = 900;
            const auto& c = protocol::cosmetic_catalogue();
            for (std::size_t i = 0; i < c.size(); ++i)
                if (c[i].sold)
                    ui->shop->offers.push_back({std::string(c[i].key),
                                                c[i].set == 1 ? protocol::Currency::Diamonds : protocol::Currency::Coins,
                                                c[i].price, std::nullopt});
        }
        const auto& ctx = world().resource<engine::render::RenderContext>();
        for (int frame = 0; frame < 600 && ctx.hold_window; ++frame) frame_and_rest();
        ASSERT_FALSE(ctx.hold_window);
    }

    void frame_and_rest() {
        application.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // The showcase loop's clock moved on to the start of its next cheer.
    void skip_to_the_cheer() {
        auto time = world().resource_mut<engine::Time>();
        const double now = time->elapsed.as_secs_f64();
        const double cheer = (std::floor(now / 6.0) + 1.0) * 6.0 + 4.45;
        time->elapsed.ns += static_cast<std::int64_t>((cheer - now) * 1e9);
    }

    // The figures playing the showcase loop in the frame (the detail
    // panel's), each with the page and cell it shows.
    std::vector<Figure> loop_figures() {
        std::vector<Figure> out;
        const auto& pages = world().resource<client::assets::GameAssets>().pages;
        world().query<const engine::ui::ImageNode, const engine::ui::ComputedNode, const client::shop_screen::Stage>().each(
            [&](engine::Entity, const engine::ui::ImageNode& image, const engine::ui::ComputedNode& c,
                const client::shop_screen::Stage&) {
                if (!c.visible || !image.atlas) return;
                for (std::size_t p = 0; p < pages.size(); ++p)
                    if (pages[p].image == image.image) out.push_back({p, image.atlas->index});
            });
        return out;
    }

    // Runs frames until `wanted` of them reached the window with a figure
    // of the loop (held frames reach nobody); on each, every such figure
    // shows a picture that is in.
    void expect_loop_figures_in(int wanted, const char* what) {
        const auto& ctx = world().resource<engine::render::RenderContext>();
        int shown = 0;
        for (int frame = 0; frame < 3000 && shown < wanted; ++frame) {
            frame_and_rest();
            if (ctx.hold_window) continue;
            const std::vector<Figure> figures = loop_figures();
            shown += figures.empty() ? 0 : 1;
            for (const Figure& f : figures)
                ASSERT_TRUE(client::assets::cell_in(world(), f.page, f.cell))
                    << what << ": shown frame " << shown << " draws page " << f.page << " cell " << f.cell
                    << ", not in";
        }
        EXPECT_EQ(shown, wanted) << what;
    }

    // The page's rows of outfits from the catalogue, in order.
    std::vector<std::size_t> outfit_rows() {
        const auto rows = client::shop::shop_rows(world().resource<client::online_menu::OnlineUi>(), true);
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == client::shop::ShopRowKind::Cosmetic &&
                client::shop_screen::shop_row_look(kestrova::client::Lang::En, rows[i]).kind ==
                    client::shop_screen::PreviewKind::Skin)
                out.push_back(i);
        return out;
    }
};

TEST_F(ShopFirstVisit, EveryCardInViewShowsItsFigureWithinAFewFramesOfItsPagesDecoding) {
    // Home on show, then the Shop at once.
    sign_in_and_show_home();
    if (HasFatalFailure()) return;
    const auto& ctx = world().resource<engine::render::RenderContext>();
    push_menu_page(*world().resource_mut<MenuState>(), MenuPage::Shop, 0);
    application.update();  // the cards built, their pictures asked for
    application.update();  // and in view: the frame drew them
    const std::vector<Figure> shown = figures_in_view();
    ASSERT_GE(shown.size(), 6u) << "a row of cards and more";
    for (int i = 0; i < 2400 && !client::assets::asked_pages_decoded(world()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(client::assets::asked_pages_decoded(world()));

    const auto all_in = [&] {
        for (const Figure& f : shown)
            if (!client::assets::cell_in(world(), f.page, f.cell)) return false;
        return true;
    };
    int frames = 0;
    for (; frames < 120 && !all_in(); ++frames) application.update();
    ASSERT_TRUE(all_in());
    // The pages in view first, one after another, at 2 MiB of rows a
    // frame: the frame that takes them, their rows, and a frame's slack for
    // the budget left unused where a page's rows end. The pages of the
    // cards out of view come after.
    const auto& gpu = *ctx.gpu;
    const auto& pages = world().resource<client::assets::GameAssets>().pages;
    std::vector<std::size_t> in_view;
    std::size_t bytes = 0;
    for (const Figure& f : shown) {
        if (std::find(in_view.begin(), in_view.end(), f.page) != in_view.end()) continue;
        in_view.push_back(f.page);
        const engine::gpu::Extent held = gpu.image_size(pages[f.page].image);
        bytes += std::size_t(held.width) * held.height * 4;
    }
    const int bound = 2 + int((bytes + (std::size_t(2) << 20) - 1) / (std::size_t(2) << 20));
    EXPECT_LE(frames, bound) << in_view.size() << " pages in view, " << bytes << " bytes";
}

// The same at a size that keeps the software renderer's frames short: no
// check here counts the cards in view.
class ShopDetailFigure : public ShopFirstVisit {
  protected:
    ShopDetailFigure() { small_window = "640x360"; }
};

TEST_F(ShopDetailFigure, ShowsOnlyPicturesThatAreInFromItsFirstFrame) {
    sign_in_and_show_home();
    if (HasFatalFailure()) return;
    // A player resting on Home's Shop entry: the cards are asked ahead and in.
    {
        const PageRows& rows = page_rows(world());
        const auto at = std::find_if(rows.entries.begin(), rows.entries.end(),
                                     [](const MenuEntry& e) { return e.kind == EntryKind::Shop; });
        ASSERT_NE(at, rows.entries.end());
        world().resource_mut<MenuState>()->selected = static_cast<std::size_t>(at - rows.entries.begin());
    }
    frame_and_rest();
    for (int i = 0; i < 2400 && !client::assets::asked_pages_in(world()); ++i) frame_and_rest();
    ASSERT_TRUE(client::assets::asked_pages_in(world()));
    const std::vector<std::size_t> outfits = outfit_rows();
    ASSERT_GE(outfits.size(), 2u);

    // Opened on an outfit as the showcase loop cheers: the cheer's frames
    // were never asked for.
    skip_to_the_cheer();
    {
        auto state = world().resource_mut<MenuState>();
        push_menu_page(*state, MenuPage::Shop, 0);
        state->selected = outfits[0];
    }
    expect_loop_figures_in(40, "the Shop opened");
    if (HasFailure()) return;

    // The selection moved onto another outfit in the next cheer: the page
    // stays on show, and the new figure walks until its cheer is in.
    for (int i = 0; i < 2400 && !client::assets::asked_pages_in(world()); ++i) frame_and_rest();
    skip_to_the_cheer();
    world().resource_mut<MenuState>()->selected = outfits[1];
    expect_loop_figures_in(40, "the selection moved");
}

}  // namespace
