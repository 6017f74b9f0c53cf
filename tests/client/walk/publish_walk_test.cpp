// Publishing a draft from the editor's publish sheet in the real program,
// against our web service, at a wide and a tall window: an account a day old
// is refused, and the service's word stands inside the window where the
// sheet's button was; a day later the same press publishes the map and the
// editor says so with the level's code.
#include <SDL2/SDL.h>

#include <optional>
#include <span>
#include <string>

#include "client/community/community.hpp"
#include "client/editor/drafts.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/walk/hub_buttons.hpp"
#include "client/walk/service_walk.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/generated.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window_plugin.hpp"

namespace {

namespace editor = kestrova::client::editor;
namespace eui = kestrova::engine::ui;
using kestrova::engine::KeyCode;

constexpr std::uint64_t kDraft = 4;
constexpr std::uint8_t kSendPublish = 50;

class PublishWalk : public kestrova::testing::ServiceWalk, public ::testing::WithParamInterface<const char*> {
protected:
    void seed() override {
        window_size = GetParam();
        const auto ana = service().add_dev_account("Ana");
        ASSERT_TRUE(ana);
        program_env.emplace_back("KESTROVA_ACCOUNT_TOKEN", ana->token);
        program_env.emplace_back("KELMIT_LANG", "en");
        // The classic arena with two walls of its own, so it copies no map.
        auto map = kestrova::core::classic_layout(kestrova::core::MapKind::Arena, 15, 13);
        map.glyphs[static_cast<std::size_t>(1 * map.width + 7)] = U'#';
        map.glyphs[static_cast<std::size_t>(11 * map.width + 7)] = U'#';
        const auto body = kestrova::core::write_custom_map(map);
        ASSERT_TRUE(body);
        const editor::Draft draft{kDraft, "Cruz de Pedra", "", *body, 1800000000, "", "", ""};
        program_files = {{"kestrova/editor.json", editor::drafts_text(std::span(&draft, 1))}};
    }
    const editor::Editor& ed() { return world().resource<editor::Editor>(); }
    const editor::dialog::Publish* form() { return std::get_if<editor::dialog::Publish>(&ed().dialog); }
    std::optional<editor::EditorAction> focus() { return world().resource<editor::hub_nav::HubFocus>().focus; }
    bool focus_on_send() { return focus() && kestrova::testing::community_code(kSendPublish)(*focus()); }

    // Whether a node holding exactly `text` lies whole inside the window and
    // inside whatever clips it.
    bool on_screen(const std::string& text) {
        int w = 0, h = 0;
        SDL_GetWindowSize(kestrova::engine::primary_native_window(world()), &w, &h);
        bool seen = false;
        world().query<const kestrova::engine::text::Text, const eui::ComputedNode>().each(
            [&](const kestrova::engine::text::Text& t, const eui::ComputedNode& n) {
                if (t.value != text || !n.visible || !(n.width > 0) || !(n.height > 0)) return;
                const float x1 = n.x + n.width, y1 = n.y + n.height;
                if (n.x < 0 || n.y < 0 || x1 > w + 0.5f || y1 > h + 0.5f) return;
                if (n.clipped && (n.x < n.clip[0] - 0.5f || n.y < n.clip[1] - 0.5f || x1 > n.clip[2] + 0.5f ||
                                  y1 > n.clip[3] + 0.5f))
                    return;
                seen = true;
            });
        return seen;
    }
    // Down through the sheet until the keys' focus is on its button (which
    // brings it into view), and Enter.
    void press_publish() {
        ASSERT_TRUE(frames_until([&] { return focus().has_value(); }, 20));
        for (int i = 0; i < 20 && !focus_on_send(); ++i) press(KeyCode::ArrowDown);
        ASSERT_TRUE(focus_on_send());
        frames(3);
        press(KeyCode::Enter);
    }
};

TEST_P(PublishWalk, ARefusalShowsInTheWindowAndASuccessIsConfirmed) {
    // Home's Maps row to the hub's My maps, the draft opened: down to the
    // shortcuts' row (at its Clan on a wide Home, at its Shop on the tall
    // one), then along it.
    ASSERT_TRUE(select_row(std::string(GetParam()) == "810x1440" ? "Shop" : "Clan"));
    ASSERT_TRUE(select_row("Maps", KeyCode::ArrowRight));
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == kestrova::client::AppState::Editor; }, 30));
    ASSERT_TRUE(frames_until([&] { return ed().hub_tab == editor::HubTab::MyMaps; }, 10));
    // Signed in first: the hub is built again when the account comes, and a
    // click in between may land on the page it replaces.
    ASSERT_TRUE(live_until([&] { return kestrova::client::community::is_signed_in(world()); }));
    // The keys' first focus is the draft's card: Enter selects it, the
    // next opens it (the tall window is taller than the test's display, so
    // the pointer cannot reach the lower buttons).
    for (int i = 0; i < 4 && !(ed().doc && ed().doc_page); ++i) {
        press(KeyCode::Enter);
        frames_until([&] { return ed().doc && ed().doc_page; }, 10);
    }
    ASSERT_TRUE(ed().doc && ed().doc_page) << "the draft never opened";
    ASSERT_TRUE(frames_until([&] { return ed().doc->error_count == 0; }, 400));

    // The menu's Publish, then the sheet's button: the account is too new.
    press(KeyCode::Escape);
    press(KeyCode::ArrowDown);
    press(KeyCode::Enter);
    ASSERT_TRUE(form());
    press_publish();
    ASSERT_TRUE(live_until([&] { return form() && form()->message.has_value(); })) << "no answer to the publication";
    const std::string refusal = *form()->message;
    EXPECT_EQ(refusal, "Your account is too new: wait 24 hours.");
    frames(3);
    EXPECT_TRUE(on_screen(refusal)) << refusal << " lies outside the window at " << GetParam();
    shot("publish-refused");

    // A day later the same button publishes it.
    service().advance(25 * 3600);
    press_publish();
    ASSERT_TRUE(live_until([&] { return ed().doc && !ed().doc->code.empty(); })) << "never published";
    const std::string confirmation = "Published! Code " + ed().doc->code;
    frames(3);
    EXPECT_FALSE(form()) << "the sheet closes";
    EXPECT_EQ(ed().notice, std::optional<std::string>(confirmation));
    EXPECT_TRUE(on_screen(confirmation)) << confirmation << " not shown at " << GetParam();
    shot("publish-confirmed");
}

INSTANTIATE_TEST_SUITE_P(Windows, PublishWalk, ::testing::Values("1280x720", "810x1440"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Wide" : "Tall"); });

}  // namespace
