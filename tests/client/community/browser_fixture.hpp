/*
 * Sets up an app whose service calls stop at a hook, which copies the request into sent and
 * reports a network failure. A test reads the request there, builds an answer with the free
 * functions and hands it to apply_level_answer under the id the browser noted, so the test decides
 * the order, staleness and outcome of answers. SetUp keeps a fixed order: switches cleared,
 * before_start, resources, plugins, one frame, then sent emptied, which lets a test count requests
 * from zero.
 */
#pragma once
// The level browser in an app with the editor, the test runs and the maps
// cache; every request is kept and answered by nothing, so a test hands the
// answers in. Shared by the community module's test files.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/api/catalogue.hpp"
#include "client/api/transport/api.hpp"
#include "client/camera/resources.hpp"
#include "client/community/community.hpp"
#include "client/community/hub_links.hpp"
#include "client/community/level_texts.hpp"
#include "client/community/play.hpp"
#include "client/custom_meta.hpp"
#include "client/editor/draft_ops.hpp"
#include "client/editor/editor.hpp"
#include "client/input/input.hpp"
#include "client/maps_cache.hpp"
#include "client/menu/menu.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "client/testrun/testrun.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/registry.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace community_test {

namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace client = kestrova::client;
namespace community = kestrova::client::community;
namespace api = kestrova::client::api;
namespace editor = kestrova::client::editor;
using client::AppState;
using community::Code;

inline std::string body_of(const core::CustomMap& map) { return *core::write_custom_map(map); }

// A challenge level: a hunt for one mole with an exit by the right wall.
inline core::CustomMap challenge_map() {
    core::CustomMap map = core::classic_layout(core::MapKind::Desafio, 15, 13);
    // Glyphs run row by row: 7 * 15 + 13 = 118 is column 13 of row 7, next to column 14, the last
    // of the 15.
    map.glyphs[static_cast<std::size_t>(7 * 15 + 13)] = U'X';
    map.level->objetivo = core::objective::Cacada{};
    map.level->atores = {{"toupeira", 11, 5, false, 1}};
    map.level->tempo = 120;
    map.level->alvo = 60;
    map.level->semente = 7;
    return map;
}

// With no body given corpo stays empty, the state in which play has to wait for the detail.
inline kestrova::protocol::LevelCard card(std::string code, std::optional<std::string> body = std::nullopt) {
    kestrova::protocol::LevelCard c;
    c.codigo = std::move(code);
    c.nome = "Nível " + c.codigo;
    c.autor = "Zeca";
    c.tipo = "arena";
    c.corpo = std::move(body);
    return c;
}

inline api::ApiEvent answer(std::uint64_t id, api::ApiRequest request, api::ApiResult result) {
    return api::ApiEvent{std::move(request), std::move(result), id};
}
// The total is 40 whatever the cards are, so a test can tell it from the number of cards received.
inline api::ApiResult page_of(std::vector<kestrova::protocol::LevelCard> cards, std::uint32_t page, std::uint32_t pages) {
    kestrova::protocol::LevelPage p;
    p.mapas = std::move(cards);
    p.pagina = page;
    p.paginas = pages;
    p.total = 40;
    return api::ApiReply{api::reply::LevelPage{std::move(p)}};
}
inline api::ApiResult detail_of(kestrova::protocol::LevelCard c) {
    kestrova::protocol::LevelDetail d;
    d.card = std::move(c);
    d.estado = "public";
    return api::ApiReply{api::reply::LevelDetail{std::move(d)}};
}
inline api::ApiResult failed(api::ApiFailure f) { return kestrova::Err(std::move(f)); }
// Only the code and the status are filled in, so a text made from this error can rest on nothing
// else.
inline api::ApiFailure service_error(api::ApiErrorCode code, std::uint16_t status) {
    return api::failure::Service{status, api::ApiError{code, {}, {}, {}}};
}

// The browser with the editor, the test runs and the maps cache, in the
// editor; every request is kept and answered by nothing, so the test hands
// the answers in.
class Browser : public kestrova::testing::DataFolderTest {
protected:
    // Before the first frame: the start-up switches are read there.
    virtual void before_start() {}
    void SetUp() override {
        DataFolderTest::SetUp();
        // Both prefixes are cleared, or a switch set in the shell that runs the tests could open a
        // level in the first frame.
        for (const char* s : {"MAP", "MAP_PLAY", "PAGE_SHEET"}) {
            env_.unset(std::string("KESTROVA_") + s);
            env_.unset(std::string("KELMIT_") + s);
        }
        before_start();
        app.init_state(AppState::Editor);
        app.insert_resource(client::settings::default_settings());
        app.insert_resource(client::camera::View{});
        app.insert_resource(client::maps_cache::MapCache{});
        app.insert_resource(client::session::LocalSetup{});
        app.insert_resource(client::menu::MenuState{});
        app.insert_resource(client::online_menu::OnlineUi{});
        app.add_message<client::session::MatchStarted>();
        api::Api api;
        // The lambda holds its own share of the vector. Members are destroyed in reverse order,
        // sent before app, so that share keeps the vector alive for as long as the hook exists.
        api.answer_hook = [sent = sent](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
            sent->push_back(r);
            return failed(api::failure::Network{});
        };
        app.insert_resource(std::move(api));
        app.add_plugin(client::custom_meta::plugin);
        app.add_plugin(community::plugin);
        app.add_plugin(client::testrun::plugin);
        app.add_plugin(editor::plugin);
        app.update();
        // Requests of the first frame, such as the one for a level named by a switch, are not left
        // for the tests to count.
        sent->clear();
    }
    engine::World& world() { return app.world(); }
    // This is the live resource, not a copy; a test that compares before and after must copy it.
    const community::LevelBrowser& browser() { return world().resource<community::LevelBrowser>(); }
    std::uint64_t last_id() { return world().resource<api::Api>().last_id; }
    void run(Code code, std::uint64_t n = 0, std::uint8_t a = 0, std::int8_t b = 0) {
        community::run_community_action(world(), community::action_of(code, n, a, b));
    }
    // Writes the token and the nickname straight into the resources; the browser takes note at its
    // next refresh or frame.
    void sign_in(std::string nick = "Zeca") {
        world().resource_mut<client::settings::Settings>()->account_token = "token";
        kestrova::protocol::Account account;
        account.nick = std::move(nick);
        world().resource_mut<client::online_menu::OnlineUi>()->account = account;
    }
    // std::get throws on another kind of request, so this also checks that request i asked for a
    // page.
    std::string query_sent(std::size_t i) { return api::levels_query_string(std::get<api::ListLevels>(sent->at(i)).query); }

    engine::App app;
    std::shared_ptr<std::vector<api::ApiRequest>> sent = std::make_shared<std::vector<api::ApiRequest>>();
};

}  // namespace community_test
