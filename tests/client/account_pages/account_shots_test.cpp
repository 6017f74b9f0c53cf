// Pictures of the sign-in page's three steps and of the leaderboard
// (loading, an empty board, page 2 with the player's own row) for looking at
// by eye, of the account page (loading, no flow, the two code flows) and of
// the profile page (someone else's, the player's own, loading, unknown), skipped unless KESTROVA_RENDER_SHOTS names a folder: wide, at
// 800 × 600 and as the narrow portrait touch layout, in the three languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/app/app.hpp"
#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "engine/app/app.hpp"
#include "engine/render/render.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace menu = kestrova::client::menu;
namespace protocol = kestrova::protocol;
using client::Lang;
using menu::MenuPage;

protocol::BoardRow standing(std::uint32_t position, const std::string& nick) {
    protocol::BoardRow r;
    r.position = position;
    r.nick = nick;
    // Position 21 gives 123456 - 777 = 122679. The sum is unsigned, so past position 3336 it wraps
    // and the cast makes it negative; a standing that far down needs its points set afterwards, as
    // board_state does for the player's own row.
    r.points = static_cast<std::int32_t>(123456 - 37 * position);
    // Every fourth position gets an emblem, so a page of 20 rows shows both kinds: on positions 21
    // to 40 these are 24, 28, 32, 36 and 40.
    if (position % 4 == 0) r.clan = protocol::ClanEmblem{static_cast<std::uint8_t>(position % 8), 3};
    return r;
}

// The board's states the pictures show: 0 loading, 1 empty, 2 page 2 of a
// mode board with the own row.
client::comp::BoardUi board_state(int which) {
    client::comp::BoardUi b;
    // Set before the state is chosen, so the seasons are there even while the board loads or has
    // failed.
    b.seasons = {{3, "Temporada 3", 0, {}}, {2, "Temporada 2", 0, {}}, {1, "Temporada 1", 0, {}}};
    if (which == 0 || which == 3) {
        b.loading = which == 0;
        b.failed = which == 3;  // the first page came back as a failure
        return b;
    }
    // An empty board is an answer that came back: data is set but has no rows and zero pages,
    // whereas loading and failure leave data unset.
    protocol::LeaderboardPage p;
    p.season.name = "Temporada 3";
    if (which == 1) {
        p.page = 1;
        p.pages = 0;
        b.data = p;
        return b;
    }
    b.board = 2;
    b.page = 2;
    p.page = 2;
    p.pages = 3;
    // Page 2 of 20 rows starts at position 21; the sixth row, position 26, carries a longer name
    // than its neighbours.
    for (std::uint32_t i = 0; i < 20; ++i)
        p.rows.push_back(standing(21 + i, i == 5 ? "UmNomeBemComprido19" : "MineiraDaSerra" + std::to_string(21 + i)));
    p.me = standing(100057, "MariaDaSerraAlta");
    // Replaces the wrapped value that standing computes for position 100057.
    p.me->points = 104512;
    b.data = p;
    // The first three are handed over separately, since the rows of page 2 start at position 21
    // and don't include them.
    b.top = {standing(1, "GabrielaPavioCur"), standing(2, "GabiPavio"), standing(3, "WWWWWWWWWWWWWWWW")};
    return b;
}

// A profile with wide numbers and five past seasons, one with a long name and each with a negative
// rating, to show how the page copes. The ratings are filled by position, so they depend on the
// order of the members of ModeRating.
protocol::Profile profile_record(const std::string& nick) {
    protocol::Profile p;
    p.nick = nick;
    p.season.name = "Temporada 3";
    p.total = 123456;
    p.total_position = 100234;
    p.stats = {459012, 160345, 918234, 379456};
    p.modes = {{"classic", 40, 47, 120, 0, 0, 12, 7},   {"deathmatch", 102060, 100005, 102060, 0, 0, 130000, 120000},
               {"gold", 1794, 15, 1850, 0, 0, 25, 11}, {"paint", 610, 7, 610, 0, 0, 3, 1}};
    const char* names[] = {"Temporada 2", "Temporada 1", "Temporada de Testes Longa", "Temporada 0", "Extra"};
    // The bound must match the names above. Classic points climb by 10 a season, from 1800 to
    // 1840, so the seasons can be told apart in the picture.
    for (int s = 0; s < 5; ++s) {
        protocol::PastSeason past;
        past.season.name = names[s];
        past.boards = {{"classic", 12, 1800 + 10 * s, 0}, {"deathmatch", 30, 650, 0}, {"battle_royale", 9, -40, 0}};
        p.past.push_back(past);
    }
    return p;
}

protocol::Account account_record() {
    protocol::Account a;
    // The longest values the pages must hold: a 16-character nickname, a
    // 40-character address, six-digit points and coins, diamonds in debt.
    a.nick = "MariaDaSerraAlta";
    a.email = "maria.da.serra.alta.mineira@exemplos.com";
    a.coins = 987654;
    a.diamonds = -25;
    a.total = 123456;
    a.total_position = 100234;
    a.nick_change_at = 1772841600;  // 7 March 2026
    a.modes = {{"classic", 640, 31, 700, 0, 0, 12, 7}, {"gold", 104512, 4, 104512, 0, 0, 20, 13}};
    return a;
}

// The base class supplies env_, through which each screen's window and touch settings are made.
class AccountShots : public kestrova::testing::DataFolderTest {};

// Compares nothing: it passes if every page can be drawn, and the result is for the eye. Each
// language on each screen gives 3 sign-in, 4 account, 4 profile and 4 board pictures, 15 in all,
// so a full run over three screens and three languages writes 135.
TEST_F(AccountShots, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "account";
    std::filesystem::create_directories(dir);
    struct Screen {
        const char* window;
        bool touch;
        const char* suffix;
    };
    const Screen screens[] = {{"1440x810", false, "wide"}, {"800x600", false, "800"}, {"810x1440", true, "tall"}};
    const Lang langs[] = {Lang::Pt, Lang::En, Lang::Es};
    for (const Screen& screen : screens) {
        // The window and touch variables are set before the program is built, and each screen gets
        // a program of its own. Touch is unset explicitly, so a value from outside the test can't
        // turn the wide pictures into touch ones.
        env_.set("KESTROVA_WINDOW", screen.window);
        if (screen.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        program.update();
        auto& w = program.world();
        const char* only = std::getenv("KESTROVA_RENDER_SHOTS_ONLY");  // a part of the names to take
        const auto shoot = [&](const std::string& name) {
            // The part is looked for in the name before the screen's suffix is added:
            // "board-page2" takes 9 pictures, one per language and screen, but "tall" takes none.
            if (only && name.find(only) == std::string::npos) return;
            // Twenty updates run between a change of state and its picture, and two more follow
            // the request before the caller changes the state again.
            for (int i = 0; i < 20; ++i) program.update();
            engine::render::screenshot(w, (dir / (name + "-" + screen.suffix + ".png")).string());
            for (int i = 0; i < 2; ++i) program.update();
        };
        // Puts the menu straight on a page, with Home as the only way back, instead of walking
        // there by input. It also drops any text being edited, so an edit meant for the picture
        // has to be set after this call.
        const auto open = [&](MenuPage page, std::size_t selected) {
            auto st = w.resource_mut<menu::MenuState>();
            st->back = {{MenuPage::Home, 0, 0}};
            st->page = page;
            st->arg = 0;
            st->selected = selected;
            st->edit.reset();
        };
        for (std::size_t l = 0; l < 3; ++l) {
            const Lang lang = langs[l];
            const std::string tag = l == 0 ? "pt" : l == 1 ? "en" : "es";
            w.resource_mut<client::settings::Settings>()->lang = lang;
            for (std::uint8_t step = 0; step < 3; ++step) {
                {
                    // The inner block ends the life of ui before open and shoot work on the same
                    // world.
                    auto ui = w.resource_mut<client::online_menu::OnlineUi>();
                    // The last member is filled on the third step only; the texts are the same on
                    // all three.
                    ui->login = client::comp::Login{step, "maria.da.serra.alta.mineira@exemplos.com", "MariaDaSerraAlta", "1990",
                                                    step == 2 ? std::optional<std::string>("t") : std::nullopt};
                    // Clears the wrong-code message of step 1 before step 2 is drawn, and whatever
                    // an earlier picture left.
                    ui->status.reset();
                    if (step == 1)
                        ui->status = client::online_menu::Status{"Código incorreto. Tentativas restantes: 4", true};
                }
                open(MenuPage::SignIn, step == 2 ? 1 : 0);
                // Has to follow open, which resets the edit; set earlier, the half-typed code
                // would be missing from the picture.
                if (step == 1) {
                    client::text_input::TextEdit edit;
                    edit.field = client::text_input::TextField::VerifyCode;
                    edit.buffer = "123";
                    w.resource_mut<menu::MenuState>()->edit = edit;
                }
                shoot("signin-" + std::to_string(step) + "-" + tag);
            }
            // The account page: loading, then the record with no flow, the
            // e-mail change's code and the deletion's.
            for (int which = 0; which < 4; ++which) {
                {
                    auto ui = w.resource_mut<client::online_menu::OnlineUi>();
                    // Picture 0 keeps the record unset, and that absence is what the page shows as
                    // loading.
                    ui->account.reset();
                    if (which > 0) ui->account = account_record();
                    // Starts each picture without a flow; pictures 2 and 3 then put in their own.
                    ui->account_ui = {};
                    ui->status.reset();
                    if (which == 2) {
                        ui->account_ui.flow = client::comp::account_flow::EmailCode{"novo.endereco.bem.comprido.mesmo@example.com"};
                        ui->status = client::online_menu::Status{"Mandamos um código para novo.endereco@example.com", false};
                    }
                    if (which == 3) {
                        ui->account_ui.flow = client::comp::account_flow::DeleteCode{};
                        ui->status = client::online_menu::Status{"Não tem volta!", true};
                    }
                }
                // Signed in, as the page is only reached so: the header's
                // card then shows the player, not a guest.
                w.resource_mut<client::settings::Settings>()->account_token = "t";
                open(MenuPage::Account, 0);
                const char* names[] = {"loading", "idle", "email", "delete"};
                shoot(std::string("account-") + names[which] + "-" + tag);
                // Signs out again after every picture, so the leaderboard and the next language's
                // sign-in pages are drawn without a token.
                w.resource_mut<client::settings::Settings>()->account_token.reset();
            }
            // The profile page: someone else's (with the friend button),
            // the player's own, loading, and a nickname nobody has.
            for (int which = 0; which < 4; ++which) {
                {
                    auto ui = w.resource_mut<client::online_menu::OnlineUi>();
                    ui->account = account_record();
                    ui->status.reset();
                    ui->friends.reset();
                    // The player's own nickname in capitals, while the record has it as
                    // MariaDaSerraAlta: the picture shows whether the page knows its owner
                    // regardless of case.
                    const std::string nick = which == 1 ? "MARIADASERRAALTA" : "GabrielaPavioCur";
                    ui->profile = client::comp::ProfileUi{nick, std::nullopt, which == 2, 1};
                    // Only the first two have a profile to show. Picture 2 is marked as loading,
                    // and picture 3 has neither data nor that mark, just the message set below.
                    if (which < 2) ui->profile.data = profile_record(nick);
                    if (which == 3) ui->status = client::online_menu::Status{"Não encontrado", true};
                }
                w.resource_mut<client::settings::Settings>()->account_token = "t";
                open(MenuPage::Profile, 0);
                const char* names[] = {"other", "own", "loading", "unknown"};
                shoot(std::string("profile-") + names[which] + "-" + tag);
                w.resource_mut<client::settings::Settings>()->account_token.reset();
            }
            // Clears what the profile pictures left, above all the record and the "Não encontrado"
            // message, which would otherwise still be set for the boards.
            w.resource_mut<client::online_menu::OnlineUi>()->profile = {};
            w.resource_mut<client::online_menu::OnlineUi>()->account.reset();
            w.resource_mut<client::online_menu::OnlineUi>()->account_ui = {};
            w.resource_mut<client::online_menu::OnlineUi>()->status.reset();
            for (int which = 0; which < 4; ++which) {
                w.resource_mut<client::online_menu::OnlineUi>()->board = board_state(which);
                // The failure comes last, so its message can't reach the other boards; the reset
                // after the loop keeps it from the next language.
                if (which == 3)
                    w.resource_mut<client::online_menu::OnlineUi>()->status =
                        client::online_menu::Status{"Resposta inesperada do servidor (503)", true};
                open(MenuPage::Leaderboard, which == 2 ? 24 : 0);
                const char* names[] = {"loading", "empty", "page2", "failed"};
                shoot(std::string("board-") + names[which] + "-" + tag);
            }
            w.resource_mut<client::online_menu::OnlineUi>()->status.reset();
        }
    }
}

}  // namespace
