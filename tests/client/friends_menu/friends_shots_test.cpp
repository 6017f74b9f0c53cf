// Pictures of the friends page for looking at by eye: loading, the empty
// list, and a full page (invitations, requests, friends in all four
// presences, a removal asked about), skipped unless KESTROVA_RENDER_SHOTS
// names a folder: wide, below 400 px and as the tall touch layout, in the
// three languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/app/app.hpp"
#include "client/friends_menu/model.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace menu = kestrova::client::menu;
namespace protocol = kestrova::protocol;
namespace pr = protocol::presence;
using client::Lang;

// Friends 11 and 12 are used by id further down: 11 is the one whose removal is asked about, 12
// the one selected. The list also holds a name well over the 16 characters a row shows, and a
// lobby with room beside a full one.
protocol::FriendsView full_view() {
    protocol::FriendsView v;
    v.friends = {{11, "ZeDaPicareta", pr::Offline{}, false},
                 {12, "BiaBrasa", pr::Lobby{"QWER", kestrova::core::Mode::GoldRush, 2, 4}, false},
                 {13, "UmNomeMuitoMuitoComprido30chr", pr::Online{}, false},
                 {14, "GabiPavio", pr::Playing{kestrova::core::Mode::Paint}, false},
                 {15, "Tonho", pr::Lobby{"ZXCV", kestrova::core::Mode::Classic, 4, 4}, false},
                 {16, "MaluMineiro", pr::Online{}, false}};
    v.incoming = {{21, "CaioCarvao"}, {22, "Duda"}};
    v.outgoing = {{31, "EvaExplosiva"}};
    return v;
}

// Adds nothing to the base fixture, from which the test takes env_.
class FriendsShots : public kestrova::testing::DataFolderTest {};

// Three windows, three languages and four pictures make 36 files, named like
// friends/full-pt-wide.png.
TEST_F(FriendsShots, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    // GTEST_SKIP returns from the test body, so without the variable no folder is made and no app
    // is built.
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "friends";
    std::filesystem::create_directories(dir);
    struct Screen {
        const char* window;
        bool touch;
        const char* suffix;
    };
    const Screen screens[] = {{"1440x810", false, "wide"}, {"390x844", false, "narrow"}, {"810x1440", true, "tall"}};
    const Lang langs[] = {Lang::Pt, Lang::En, Lang::Es};
    for (const Screen& screen : screens) {
        // The window and touch variables are set before the app is built, and each screen gets an
        // app of its own.
        env_.set("KESTROVA_WINDOW", screen.window);
        if (screen.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        program.update();
        auto& w = program.world();
        w.resource_mut<client::settings::Settings>()->account_token = "t";
        // Captures the program and the screen by reference, so it may be called only inside this
        // pass of the loop. The frames run first let a change of state reach the picture.
        const auto shoot = [&](const std::string& name) {
            for (int i = 0; i < 20; ++i) program.update();
            engine::render::screenshot(w, (dir / (name + "-" + screen.suffix + ".png")).string());
            // The picture is read back in the frames after the call.
            for (int i = 0; i < 2; ++i) program.update();
        };
        // Sets the menu state directly, with Home as the page to go back to, in place of walking
        // there by key presses.
        const auto open = [&](std::size_t selected) {
            auto st = w.resource_mut<menu::MenuState>();
            st->back = {{menu::MenuPage::Home, 0, 0}};
            st->page = menu::MenuPage::Friends;
            st->selected = selected;
        };
        for (std::size_t l = 0; l < 3; ++l) {
            // The tag and langs are both picked by l, so their orders must agree, or files would
            // carry the wrong language's name.
            const std::string tag = l == 0 ? "pt" : l == 1 ? "en" : "es";
            w.resource_mut<client::settings::Settings>()->lang = langs[l];
            {
                // The braces end this handle before open and shoot use the world again.
                auto ui = w.resource_mut<client::online_menu::OnlineUi>();
                // No value at all means the list is still loading. The pass before left a full
                // list here, so without the reset the second language would have no loading
                // picture.
                ui->friends.reset();
                ui->kept_invites.clear();
                ui->remove_confirm.reset();
            }
            open(0);
            shoot("loading-" + tag);
            // A list that is present but empty shows the empty page, which is not the same state
            // as loading.
            w.resource_mut<client::online_menu::OnlineUi>()->friends = protocol::FriendsView{};
            shoot("empty-" + tag);
            // Read just before use, because the frames run for the earlier pictures have moved the
            // app's clock on.
            const float now = w.resource<engine::Time>().elapsed_secs();
            {
                auto ui = w.resource_mut<client::online_menu::OnlineUi>();
                ui->friends = full_view();
                ui->kept_invites = {{3, "LuaDinamite", "ABCD", kestrova::core::Mode::BattleRoyale, now},
                                    {2, "PedroPolvora", "EFGH", kestrova::core::Mode::Deathmatch, now}};
                // The removal question is on friend 11 while friend 12 is selected, so the picture
                // shows both states on separate rows.
                ui->remove_confirm = 11;
                ui->action_index = 0;
            }
            const auto entries = client::friends_menu::current_friends_entries(w);
            // The row is looked up by its content, since its index depends on the invitations and
            // requests listed before it.
            const auto at = std::ranges::find(entries, client::friends_menu::to_menu_entry(
                                                           {client::friends_menu::RowKind::Friend, 12}));
            open(static_cast<std::size_t>(at - entries.begin()));
            shoot("full-" + tag);
            // The selection on a request, its first button lit.
            open(5);
            // The question from the full picture is taken away before this one. The row opened
            // just above is a plain index, so it depends on how many invitations and requests were
            // put in.
            w.resource_mut<client::online_menu::OnlineUi>()->remove_confirm.reset();
            // The message is fixed text, so it reads the same in all three languages' pictures.
            w.resource_mut<client::online_menu::OnlineUi>()->status =
                client::online_menu::Status{"Não foi possível falar com o servidor", true};
            shoot("request-" + tag);
            // The resets at the top of the loop do not touch the status, so it is cleared here to
            // keep it out of the next language's loading picture.
            w.resource_mut<client::online_menu::OnlineUi>()->status.reset();
        }
    }
}

}  // namespace
