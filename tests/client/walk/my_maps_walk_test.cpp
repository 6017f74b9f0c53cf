// My maps in the real program against our web service, for a player signed
// in from the start whose first page of the level hub it is: the player's
// published levels come at once, with no word of signing in; signed out of
// every device elsewhere, the page says to sign in and lists none of them.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "client/community/community.hpp"
#include "client/editor/drafts.hpp"
#include "client/editor/editor.hpp"
#include "client/walk/service_walk.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/generated.hpp"

namespace {

namespace client = kestrova::client;
namespace community = kestrova::client::community;
namespace editor = kestrova::client::editor;
using kestrova::engine::KeyCode;

const std::string kSignInText = "Sign in to publish and see your published maps.";

class MyMapsWalk : public kestrova::testing::ServiceWalk {
protected:
    void SetUp() override {
        demo_players = 0;
        ServiceWalk::SetUp();
    }
    void seed() override {
        const auto ana = service().add_dev_account("Ana");
        ASSERT_TRUE(ana);
        ana_ = *ana;
        // Ana is the first account, so she is the author of the first of the
        // seeded levels and of every fourth after it.
        service().seed_levels();
        service().on_signed_out_everywhere([this](std::int64_t account) { game_server().sign_out(account); });
        program_env.emplace_back("KESTROVA_ACCOUNT_TOKEN", ana_.token);
        program_env.emplace_back("KELMIT_LANG", "en");
        // A draft, so the hub opens on My maps.
        const auto body = kestrova::core::write_custom_map(
            kestrova::core::classic_layout(kestrova::core::MapKind::Arena, 15, 13));
        ASSERT_TRUE(body);
        const editor::Draft draft{4, "Rascunho", "", *body, 1800000000, "", "", ""};
        program_files = {{"kestrova/editor.json", editor::drafts_text(std::span(&draft, 1))}};
    }
    void TearDown() override {
        service().on_signed_out_everywhere({});
        ServiceWalk::TearDown();
    }
    const community::LevelBrowser& browser() { return world().resource<community::LevelBrowser>(); }
    std::vector<std::string> own_codes() {
        std::vector<std::string> out;
        for (const auto& l : browser().my_levels) out.push_back(l.card.codigo);
        std::sort(out.begin(), out.end());
        return out;
    }
    kestrova::peer::HttpReply ask(std::string method, std::string path, std::string body = {}) {
        kestrova::peer::HttpRequest r;
        r.method = std::move(method);
        r.target = r.path = std::move(path);
        r.headers = {{"Authorization", "Bearer " + ana_.token}, {"Content-Type", "application/json"}};
        r.body = std::move(body);
        return service().handle(r);
    }

    kestrova::webservice::DevAccount ana_;
};

TEST_F(MyMapsWalk, OpenedFirstItListsThePlayersLevelsAndFollowsASignOutElsewhere) {
    const auto mine = ask("GET", "/api/me/levels");
    ASSERT_EQ(mine.status, 200) << mine.body;
    ASSERT_NE(mine.body.find("PAXAL2"), std::string::npos) << mine.body;
    ASSERT_NE(mine.body.find("RAMAL6"), std::string::npos) << mine.body;

    // Home's Maps row, before any other page of the hub was seen.
    ASSERT_TRUE(select_row("Clan"));  // the shortcuts' row
    ASSERT_TRUE(select_row("Maps", KeyCode::ArrowRight));
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == client::AppState::Editor; }, 30));
    ASSERT_EQ(world().resource<editor::Editor>().hub_tab, editor::HubTab::MyMaps);
    ASSERT_TRUE(live_until([&] { return std::holds_alternative<community::load::Loaded>(browser().my_levels_state); }))
        << "the own levels were never asked for";
    EXPECT_EQ(own_codes(), (std::vector<std::string>{"PAXAL2", "RAMAL6"}));
    frames(3);
    EXPECT_TRUE(shows("Paiol do Zé"));
    EXPECT_TRUE(shows("Ramal Sete"));
    EXPECT_FALSE(shows(kSignInText));
    shot("my-maps-signed-in");

    // Signed out of every device from elsewhere: the game link is ended, and
    // the account's data read again on the way back is refused; the page
    // shown follows. (The link is up first: its first hello refused would
    // end nothing that reads the account again.)
    ASSERT_TRUE(live_until([&] { return !links_of(ana_.id).empty(); })) << "the account's link never came up";
    ASSERT_EQ(ask("POST", "/api/logout", "{\"all_devices\":true}").status, 204);
    ASSERT_TRUE(live_until([&] { return !community::is_signed_in(world()); })) << "never signed out";
    frames(3);
    EXPECT_TRUE(browser().my_levels.empty());
    EXPECT_TRUE(shows(kSignInText));
    EXPECT_FALSE(shows("Paiol do Zé"));
    shot("my-maps-signed-out");
}

}  // namespace
