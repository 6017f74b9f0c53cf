// The editor brought into a state by its start-up switches, in an app of the
// editor alone: the hub's choices and demo drafts, the document's map,
// dialog, tool and mirror, the demo level and the recorded win.
#include "client/editor/start_env.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/camera/camera.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/editor_fixture.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/generated.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace {

namespace core = kestrova::core;
namespace engine = kestrova::engine;
using namespace kestrova::client::editor;
using kestrova::client::AppState;
using Switches = std::vector<std::pair<std::string, std::string>>;

// Names without their prefix. SetUp clears each one, so a switch that start-up begins to read
// belongs in this list too; otherwise a value left in the developer's shell would change the
// results.
constexpr const char* kSwitches[] = {
    "EDITOR_KIND", "EDITOR_TAB", "EDITOR_SIZE", "SEED", "AUTOSHOT_MAP", "EDITOR_THEME", "EDITOR_BODY",
    "EDITOR_MODAL", "EDITOR_ZOOM", "EDITOR_TOOL", "EDITOR_MIRROR", "EDITOR_START", "EDITOR_WON", "EDITOR_BARE",
    "EDITOR_OBJ", "EDITOR_LAYER", "EDITOR_PUBLISH", "MAP", "EDITOR_FILTERS", "EDITOR_DRAFTS", "EDITOR_DELETE",
    "EDITOR_PLAY"};

using kestrova::client::editor::testing::escape_map;

class StartEnv : public kestrova::testing::DataFolderTest {
protected:
    // Both prefixes are cleared although start() sets only the KELMIT_ one, so an inherited value
    // under either name cannot leak into a test.
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* name : kSwitches) {
            env_.unset(std::string("KELMIT_") + name);
            env_.unset(std::string("KESTROVA_") + name);
        }
    }
    // A fresh editor, the switches set, then the start-up.
    void start(bool document, const Switches& switches, void (*before)(engine::World&) = nullptr) {
        // Switches are in the environment before the app is built and leave it once start-up has
        // run, so a later start() in the same test begins without them. An empty value is still
        // set, which is how flags such as EDITOR_FILTERS are given.
        for (const auto& [name, value] : switches) env_.set("KELMIT_" + name, value);
        // The new app replaces the one from the previous start(), so a reference taken through
        // ed(), doc() or drafts() is dangling after the next call; fetch it again each time.
        app_ = std::make_unique<engine::App>();
        app_->init_state(AppState::Menu);
        app_->insert_resource(kestrova::client::settings::Settings{});
        app_->insert_resource(kestrova::client::camera::View{});
        plugin(*app_);
        app_->update();
        // Runs after the first update and before start-up, so hooks put in here are already in
        // place when start-up wants to call them.
        if (before) before(world());
        editor_start_from_env(world(), document);
        for (const auto& [name, value] : switches) env_.unset("KELMIT_" + name);
    }
    engine::World& world() { return app_->world(); }
    const Editor& ed() { return world().resource<Editor>(); }
    // Dereferences without a check: use it only after start(true, ...), which asks for a document.
    const EditorDoc& doc() { return *ed().doc; }
    const Drafts& drafts() { return world().resource<Drafts>(); }
    // EDITOR_BODY takes a path, not the map text, so the map is written to a file first. The map
    // must be one the writer accepts, since its result is dereferenced unchecked.
    std::string body_file(const core::CustomMap& map) {
        const auto path = file("mapas", "corpo.txt");
        write(path, *core::write_custom_map(map));
        return path.string();
    }

    // Null until the first start(); world() and the accessors built on it need that call.
    std::unique_ptr<engine::App> app_;
};

TEST_F(StartEnv, TheHubsChoicesAndDemoDrafts) {
    struct Case {
        const char* name;
        Switches switches;
        core::MapKind kind;
        std::uint64_t size_index, seed;
    };
    // Kind names are case-sensitive, so "BR" leaves the Arena. Side 45 is choice 1, while 40
    // matches no side and gives choice 0. A seed of "-5" or "" leaves 42, but a leading plus is
    // accepted: "+7" is 7.
    const Case cases[] = {
        {"upper-case kind", {{"EDITOR_KIND", "BR"}}, core::MapKind::Arena, 0, 1},
        {"royale of side 45", {{"EDITOR_KIND", "br"}, {"EDITOR_SIZE", "45"}}, core::MapKind::Br, 1, 42},
        {"royale of no side", {{"EDITOR_KIND", "br"}, {"EDITOR_SIZE", "40"}}, core::MapKind::Br, 0, 42},
        {"negative seed", {{"EDITOR_KIND", "br"}, {"SEED", "-5"}}, core::MapKind::Br, 0, 42},
        {"empty seed", {{"EDITOR_KIND", "br"}, {"SEED", ""}}, core::MapKind::Br, 0, 42},
        {"signed seed", {{"EDITOR_KIND", "br"}, {"SEED", "+7"}}, core::MapKind::Br, 0, 7},
    };
    for (const Case& c : cases) {
        start(false, c.switches);
        EXPECT_EQ(ed().new_type, c.kind) << c.name;
        EXPECT_EQ(ed().new_size_index, c.size_index) << c.name;
        // The seed is compared for royales alone, so the 1 in the Arena row is never looked at.
        if (c.kind == core::MapKind::Br) {
            EXPECT_EQ(ed().base_seed, c.seed) << c.name;
        }
    }

    struct Drafted {
        const char* count;  // nullptr: absent
        std::size_t drafts;
        std::uint64_t first_id;
        const char* first_name;
    };
    // A count that is not a number acts like an absent one and gives three drafts; 35 is held to
    // 30. The newest stands first, so the front id equals the number of drafts.
    for (const Drafted& d : {Drafted{"0", 0, 0, ""}, Drafted{"x", 3, 3, "Mina velha"}, Drafted{nullptr, 3, 3, "Mina velha"},
                             Drafted{"35", 30, 30, "Fornalha"}}) {
        Switches s;
        if (d.count) s.push_back({"EDITOR_DRAFTS", d.count});
        start(false, s);
        ASSERT_EQ(drafts().list.size(), d.drafts) << (d.count ? d.count : "absent");
        // front() on an empty list is undefined, so the "0" row stops here.
        if (d.drafts == 0) continue;
        EXPECT_EQ(drafts().list.front().id, d.first_id) << "the last stored comes first";
        EXPECT_EQ(drafts().list.front().name, d.first_name);
    }
    start(false, {{"EDITOR_DRAFTS", "35"}});
    // The ends of the list lie 29 steps of 86400 seconds apart for 30 drafts: 1762560000 at the
    // back, 1765065600 at the front.
    EXPECT_EQ(drafts().list.back().saved, 1762560000u);
    EXPECT_EQ(drafts().list.front().saved, 1762560000u + 29u * 86400u);

    start(false, {{"EDITOR_DRAFTS", "5"}, {"EDITOR_DELETE", ""}});
    EXPECT_EQ(ed().pending_delete, std::optional<std::uint64_t>(5)) << "the first of the list, the highest id";
    // Demo drafts only on My maps.
    start(false, {{"EDITOR_TAB", "criar"}});
    EXPECT_TRUE(drafts().list.empty());
    EXPECT_EQ(ed().hub_tab, HubTab::Create);
}

// The level browser as the editor sees it: through its hooks.
std::vector<CommunityCommand> g_sent;
bool g_sheet_open = false;
void browser_stand_in(engine::World& world) {
    // Commands are forgotten at each start, so g_sent holds those of the latest start alone;
    // g_sheet_open is deliberately kept.
    g_sent.clear();
    auto& hooks = world.init_resource<Hooks>();
    hooks.run_community_action = [](engine::World&, const CommunityCommand& c) {
        g_sent.push_back(c);
        // Code 2 toggles, so sending it to an open sheet would close it. Start-up therefore has to
        // ask filter_sheet_open first.
        if (c.code == 2) g_sheet_open = !g_sheet_open;
    };
    hooks.filter_sheet_open = [](const engine::World&) { return g_sheet_open; };
}

TEST_F(StartEnv, TheHubOpensTheFilterSheetOnceAndPlaysADraftById) {
    g_sheet_open = false;
    start(false, {{"EDITOR_TAB", "explorar"}, {"EDITOR_FILTERS", ""}}, browser_stand_in);
    EXPECT_TRUE(g_sheet_open);
    ASSERT_EQ(g_sent.size(), 1u);
    // Already open: it stays open.
    start(false, {{"EDITOR_TAB", "explorar"}, {"EDITOR_FILTERS", ""}}, browser_stand_in);
    EXPECT_TRUE(g_sheet_open);
    EXPECT_TRUE(g_sent.empty());

    // A draft to play outweighs the requested tab: "explorar" is asked for, yet the hub ends on My
    // maps. The id is read like the seed, with "+2" giving 2, and travels in the command's last
    // field.
    start(false, {{"EDITOR_TAB", "explorar"}, {"EDITOR_PLAY", "+2"}}, browser_stand_in);
    EXPECT_EQ(ed().hub_tab, HubTab::MyMaps);
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0], (CommunityCommand{23, 0, 0, 2}));
    start(false, {{"EDITOR_PLAY", "two"}}, browser_stand_in);
    EXPECT_TRUE(g_sent.empty()) << "not a number";
}

TEST_F(StartEnv, TheDocumentsMapToolAndLayers) {
    // The hub turned 40 down, but the document takes a nearby side. The expected layout uses seed
    // 42, the one a royale has when SEED is absent.
    start(true, {{"EDITOR_KIND", "br"}, {"EDITOR_SIZE", "40"}});
    EXPECT_EQ(doc().map.width, core::br_world_layout(40, 42).width) << "side 40's nearest";

    // A value of 0 does not turn mirroring off; it ends on both axes.
    start(true, {{"EDITOR_MIRROR", "0"}});
    EXPECT_EQ(doc().mirror, Mirror::BothAxes);

    // A valid body beats the theme; a broken one leaves the themed base map.
    core::CustomMap body = core::classic_layout(core::MapKind::Arena, 15, 13);
    // The theme is part of the written body, so reading 5 back shows that the map came from the
    // file.
    body.theme = 5;
    start(true, {{"EDITOR_THEME", "cristal"}, {"EDITOR_BODY", body_file(body)}});
    EXPECT_EQ(doc().map.theme, 5);
    // Nothing is ever written to this path, so there is no body to read.
    start(true, {{"EDITOR_THEME", "cristal"}, {"EDITOR_BODY", file("torto", "nada").string()}});
    EXPECT_EQ(doc().map.theme, core::theme_from_name("cristal"));

    // A Challenge gets the demo level and ends on the scenery layer; placing
    // the actors took the pencil.
    start(true, {{"EDITOR_KIND", "desafio"}, {"EDITOR_TOOL", "retangulo"}});
    EXPECT_FALSE(doc().actor_layer);
    EXPECT_EQ(doc().tool, Tool::Pencil);
    EXPECT_EQ(doc().new_actor_from, 2);
    EXPECT_EQ(doc().map.level->atores.size(), 4u);
    // Asking for the actor layer keeps it on after the demo level is placed, and EDITOR_OBJ
    // replaces that level's objective.
    start(true, {{"EDITOR_KIND", "desafio"}, {"EDITOR_LAYER", "atores"}, {"EDITOR_OBJ", "sobreviver"}});
    EXPECT_TRUE(doc().actor_layer);
    const auto* survive = std::get_if<core::objective::Sobreviver>(&doc().map.level->objetivo);
    ASSERT_NE(survive, nullptr);
    EXPECT_EQ(survive->ondas.size(), 2u) << "the default wave and one more";
    // Without demo actors nothing takes the pencil, so the requested rectangle survives, and
    // new_actor_from stays at 1 instead of the 2 seen above.
    start(true, {{"EDITOR_KIND", "desafio"}, {"EDITOR_BARE", ""}, {"EDITOR_TOOL", "retangulo"}});
    EXPECT_TRUE(doc().map.level->atores.empty());
    EXPECT_EQ(doc().tool, Tool::Rectangle) << "taken on the scenery layer";
    EXPECT_EQ(doc().new_actor_from, 1);
}

TEST_F(StartEnv, TheRecordedWin) {
    // The escape held right is won: its tape proves this very map.
    start(true, {{"EDITOR_BODY", body_file(escape_map())}, {"EDITOR_WON", ""}, {"EDITOR_BARE", ""},
                 {"EDITOR_OBJ", "sobreviver"}});
    EXPECT_FALSE(doc().tape.empty());
    EXPECT_EQ(doc().tape_state, 1);
    EXPECT_TRUE(doc().map.level->atores.empty()) << "no demo level with a win";
    // EDITOR_OBJ asked for survival but the escape stays: another objective would make it a
    // different map from the one the tape was played on.
    EXPECT_TRUE(std::holds_alternative<core::objective::Fuga>(doc().map.level->objetivo));
    // A second run on a freshly built map must give the same tape, so the run has to be
    // deterministic.
    EXPECT_EQ(winning_run(escape_map()), doc().tape);

    // No level at all, or a level not won by holding right: no tape.
    EXPECT_EQ(winning_run(core::classic_layout(core::MapKind::Arena, 15, 13)), "");
    start(true, {{"EDITOR_KIND", "desafio"}, {"EDITOR_WON", ""}});
    EXPECT_EQ(doc().tape_state, 0) << doc().tape.size();
    // EDITOR_WON leaves the demo level out even when the attempt gave no tape.
    EXPECT_TRUE(doc().map.level->atores.empty());
}

}  // namespace
