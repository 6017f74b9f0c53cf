// The sign-in page: a welcome column with the player's look and what an
// account brings, and the e-mail code form in its three steps.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "client/account_pages/account_pages.hpp"
#include "client/account_pages/palette.hpp"
#include "client/assets/assets.hpp"
#include "client/assets/default_picture.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/truncate.hpp"
#include "client/net/net.hpp"
#include "client/online/status.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/boxes.hpp"
#include "client/ui/captions.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/heading.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::account_pages {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using menu::Tri;
using T = AccountRowTag;
namespace colors = ui::colors;

namespace {

// Builds the sign-in page and turns the state it shows into a key string. build_sign_in_panel
// makes one PageContext and hands it to the welcome column and to the form, which reads the login
// step from the online state: 1 asks for the code, 2 for the nickname and birth year, any other
// value for the address. That step drives the indicator, the sentence under it and the rows, so a
// new step has to be added to all three. The rows come from the shared account widgets, which find
// their menu entry by tag. The login is only read here, not changed.
constexpr float kSide = 176;

Color step_grey() { return srgb(0.478f, 0.525f, 0.620f); }
Color ice() { return srgb(0.7f, 0.85f, 1.0f); }

std::string words_in(Tri t, Lang lang) { return std::string(t.pick(lang)); }

// Picks the picture of the skin the player wears. 148 stands in for each way of having none: no
// settings, no skin chosen, an id that find_cosmetic does not know, an item of another slot, or a
// skin without an ordinal.
sprites::SpriteId worn_figure(const settings::Settings* s) {
    if (!s || !s->looks.skin) return 148;
    const protocol::Cosmetic* item = protocol::find_cosmetic(*s->looks.skin);
    if (!item || item->slot != protocol::CosmeticSlot::Skin) return 148;
    const auto ordinal = protocol::skin_ordinal(*s->looks.skin);
    // The pictures are taken 68 ids apart from 4963 on: ordinal 2 gives 4963 + 136 = 5099. The cap
    // at 67 keeps the id at or below 9519, so a higher ordinal shows the same figure as 67 instead
    // of running into unrelated ids.
    return ordinal ? static_cast<sprites::SpriteId>(4963 + 68 * std::min<std::uint32_t>(*ordinal, 67)) : 148;
}

// One line of the welcome list: the icon in its gold-edged box with the text beside it. The row
// and the box ignore the pointer, as there is nothing to press here.
void spawn_benefit(ChildSpawner& parent, const PageContext& c, sprites::SpriteId icon, std::string text, float width) {
    eui::Node row;
    row.column_gap = eui::px(5);
    row.align_items = eui::AlignItems::Center;
    row.flex_shrink = 0;
    parent.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        eui::Node box;
        box.width = box.height = eui::px(16);
        box.flex_shrink = 0;
        box.border = eui::UiRect::all(eui::px(1));
        box.align_items = eui::AlignItems::Center;
        box.justify_content = eui::JustifyContent::Center;
        const Color fill = ui::mix_srgb(srgb(0.047f, 0.063f, 0.110f, 0.843f), ui::with_alpha(colors::kGold, 0.843f), 0.12f);
        r.spawn(box, eui::BackgroundColor{fill}, eui::BorderColor{ui::with_alpha(colors::kGold, 0.5f)},
                eui::Pickable::ignore())
            .with_children([&](ChildSpawner& b) {
                // The coin is drawn in its own golds: tinted gold on top it
                // turns a muddy orange beside the white glyphs tinted gold.
                const bool coin = icon == 9723;
                ui::spawn_picture(b, *c.assets, icon, coin ? 9.0f : 10.0f, coin ? 9.0f : 10.0f,
                                  coin ? colors::kWhite : colors::kGold);
            });
        eui::Node words;
        // The text gets what the icon box (16) and the gap (5) leave: 141 of a width of 162. The
        // floor of 40 keeps a very thin column from giving a zero or negative width.
        words.max_width = eui::px(std::max(width - 21, 40.0f));
        ui::spawn_text(r, std::move(text), {large_text(6.0f), colors::kLabel, ui::Shadow::Standard, true}, words);
    });
}

// Draws three circles with their names, joined by two lines, with step counted from 0. At step 1
// the first circle is green with a tick, the second gold with a "2" and the third grey with a "3".
void spawn_step_indicator(ChildSpawner& parent, const PageContext& c, std::uint8_t step) {
    eui::Node row;
    row.column_gap = eui::px(4);
    row.align_items = eui::AlignItems::Center;
    row.align_self = eui::AlignSelf::Center;
    row.flex_shrink = 0;
    constexpr Tri kNames[] = {{"E-mail", "Email", "Correo"}, {"Código", "Code", "Código"}, {"Apelido", "Nickname", "Apodo"}};
    parent.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        for (std::uint8_t i = 0; i < 3; ++i) {
            // A line belongs to the circle after it, so the first circle has none. It turns gold
            // once that circle is reached: at step 1 the first line is gold and the second still
            // faint grey.
            if (i > 0) {
                eui::Node line;
                line.width = eui::px(14);
                line.height = eui::px(1);
                line.flex_shrink = 0;
                r.spawn(line, eui::BackgroundColor{step >= i ? colors::kGold : ui::with_alpha(step_grey(), 0.5f)},
                        eui::Pickable::ignore());
            }
            const Color color = i < step ? green() : i == step ? colors::kGold : step_grey();
            eui::Node circle;
            circle.width = circle.height = eui::px(11);
            circle.flex_shrink = 0;
            circle.border = eui::UiRect::all(eui::px(1));
            circle.align_items = eui::AlignItems::Center;
            circle.justify_content = eui::JustifyContent::Center;
            r.spawn(circle, eui::BackgroundColor{ui::with_alpha(color, i == step ? 0.25f : 0.08f)},
                    eui::BorderColor{color}, eui::BorderRadius::circle(), eui::Pickable::ignore())
                .with_children([&](ChildSpawner& k) {
                    if (i < step) {
                        eui::Node mark;
                        mark.width = mark.height = eui::px(7);
                        // The default picture goes in first and is replaced only when the tick's
                        // own image is found, so the node has an image to draw in both cases.
                        eui::ImageNode image = assets::default_picture(*c.assets);
                        if (const auto tick = assets::ui_image(*c.assets, kTickIcon)) image.image = *tick;
                        image.color = green();
                        k.spawn(mark, image, eui::Pickable::ignore());
                    } else {
                        ui::spawn_text(k, std::to_string(i + 1), {large_text(5.5f), color, ui::Shadow::None});
                    }
                });
            ui::spawn_text(r, words_in(kNames[i], c.lang), {large_text(6.0f), i == step ? colors::kWhite : color});
        }
    });
}

// Fills a node that the caller has already placed and sized. Direction, padding, gap and alignment
// are set here and overwrite whatever the node held for them.
void build_sign_in_welcome(ChildSpawner& parent, const PageContext& c, eui::Node node) {
    node.flex_direction = eui::FlexDirection::Column;
    node.padding = {eui::px(7), eui::px(7), eui::px(6), eui::px(8)};
    node.row_gap = eui::px(4);
    node.align_items = eui::AlignItems::Center;
    // The column less its padding of 7 on both sides: 176 - 14 = 162 on a wide page. The figure
    // box, the title and the list all use this width, so a change to the side padding above has to
    // change the 14 too.
    const float inner = (c.narrow ? c.width : kSide) - 14;
    parent.spawn(node, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
        ui::spawn_frame(s, *c.assets, 2468, 8);
        // A narrow page leaves the figure out, as the form follows below in the same column and
        // would be pushed further down. A wide but short page keeps it in a box 50 high instead of
        // 70.
        if (!c.narrow) {
            const bool low = c.short_page;
            ui::spawn_choice_box(s, *c.assets, worn_figure(c.settings), colors::kGold, inner, low ? 50.0f : 70.0f,
                                 low ? 1.0f : 2.0f);
        }
        ui::spawn_text(s,
                       words_in(Tri{"Entre ou crie sua conta", "Sign in or create your account", "Entra o crea tu cuenta"},
                            c.lang),
                       {ui::touch_layout() ? 10.0f : 8.5f, colors::kWhite, ui::Shadow::Standard, true,
                        tx::Justify::Center},
                       [&] {
                           eui::Node n;
                           n.max_width = eui::px(inner);
                           return n;
                       }());
        // Each picture id stands beside its three translations. spawn_benefit compares with 9723
        // to leave the coin untinted, so another id for the coin has to be changed there as well.
        const std::pair<sprites::SpriteId, Tri> benefits[] = {
            {2474,
             {"Ranqueada em 4 modos, com ligas e temporadas", "Ranked in 4 modes, with leagues and seasons",
              "Clasificatoria en 4 modos, con ligas y temporadas"}},
            {2480,
             {"Amigos e convites para as suas salas", "Friends and invitations to your rooms",
              "Amigos e invitaciones a tus salas"}},
            {9723,
             {"Moedas, visuais e o Passe de Temporada", "Coins, looks and the Season Pass",
              "Monedas, aspectos y el Pase de Temporada"}},
            {2475,
             {"Sem senha: um código no e-mail basta", "No password: a code by email is enough",
              "Sin contraseña: basta un código en el correo"}},
        };
        eui::Node list;
        list.flex_direction = eui::FlexDirection::Column;
        list.row_gap = eui::px(4);
        list.width = eui::px(inner);
        s.spawn(list, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
            for (const auto& [icon, text] : benefits) spawn_benefit(l, c, icon, words_in(text, c.lang), inner);
        });
    });
}

// Draws the form for the current step. The rows chosen here have to match the menu's entries for
// that step: the account widgets look theirs up by tag and draw nothing when it is missing, so a
// mismatch shows as a gap in the form.
void build_sign_in_form(ChildSpawner& parent, const PageContext& c, float width, eui::Node node) {
    // A copy, or a default Login when there is no online state, so the code below needs no null
    // test.
    const comp::Login login = c.online ? c.online->login : comp::Login{};
    node.width = eui::px(width);
    ui::spawn_bordered_box(parent, node, c.focus).with_children([&](ChildSpawner& f) {
        ui::spawn_labeled_row(f, nullptr, 0, Tri{"Entrar", "Sign in", "Entrar"}.pick(c.lang), width - 10);
        spawn_step_indicator(f, c, login.step);
        eui::Node line;
        line.max_width = eui::px(width - 26);
        line.align_self = eui::AlignSelf::Center;
        ui::spawn_text(f, sign_in_step_text(login, c.lang),
                       {large_text(6.5f), ice(), ui::Shadow::Standard, true, tx::Justify::Center}, line);
        // Fields and buttons share one width, the form's less 34 and at most 250: a form 300 wide
        // gives 250, one 200 wide gives 166.
        const float r = std::min(width - 34, 250.0f);
        eui::Node rows;
        rows.flex_direction = eui::FlexDirection::Column;
        rows.align_items = eui::AlignItems::Center;
        rows.row_gap = eui::px(5);
        rows.width = eui::percent(100);
        rows.margin.top = eui::px(3);
        f.spawn(rows, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
            using F = text_input::TextField;
            switch (login.step) {
                case 1: {
                    // The six boxes are one menu row, T::Code, and not six. The false asks for the
                    // gold accent instead of the red one.
                    spawn_code_boxes(s, c, T::Code, false);
                    eui::Node pair;
                    pair.column_gap = eui::px(4);
                    pair.flex_shrink = 0;
                    s.spawn(pair, eui::Pickable::ignore()).with_children([&](ChildSpawner& p) {
                        eui::Node button;
                        // Two buttons and the gap of 4 fill the row: with r = 250 each is 123, and
                        // 123 + 4 + 123 = 250. Rounding down keeps the pair from becoming wider
                        // than r.
                        button.width = eui::px(std::floor((r - 4) / 2));
                        button.height = eui::px(c.small_button + 2);
                        button.flex_shrink = 0;
                        spawn_account_button(p, c, T::ResendCode,
                                             words_in(Tri{"Reenviar código", "Resend code", "Reenviar código"}, c.lang),
                                             kReloadIcon, button, false, false);
                        spawn_account_button(p, c, T::OtherEmail,
                                             words_in(Tri{"Usar outro e-mail", "Use another email", "Usar otro correo"}, c.lang),
                                             kPencilIcon, button, false, false);
                    });
                    break;
                }
                // Each field passes both its row tag and its text field kind: the tag finds the
                // menu entry, the kind tells spawn_field_row whether this is the one being typed
                // in.
                case 2:
                    spawn_field_row(s, c, T::NewNickname, F::Nickname,
                                    words_in(Tri{"Como os outros veem você; dá para trocar uma vez a cada 30 dias",
                                          "How others see you; you can change it once every 30 days",
                                          "Cómo te ven los demás; puedes cambiarlo una vez cada 30 días"},
                                         c.lang),
                                    r);
                    spawn_field_row(s, c, T::NewBirthYear, F::BirthYear,
                                    words_in(Tri{"Só o ano. Menor de 18 tem um limite de compras por mês",
                                          "Just the year. Under 18 has a monthly purchase limit",
                                          "Solo el año. Menores de 18 tienen un límite de compras por mes"},
                                         c.lang),
                                    r);
                    spawn_form_button(s, c, T::CreateAccount, r);
                    break;
                // Any step not handled above shows the address field, in line with the default of
                // sign_in_step_text. A step given a case in only one of the two would show a
                // sentence that does not fit its rows.
                default:
                    spawn_field_row(s, c, T::Email, F::Email,
                                    words_in(Tri{"Mandamos um código de 6 dígitos para ele", "We send a 6-digit code to it",
                                          "Le enviamos un código de 6 dígitos"},
                                         c.lang),
                                    r);
                    spawn_form_button(s, c, T::SendCode, r);
                    break;
            }
        });
    });
}

}  // namespace

// Gives the sentence under the step indicator from the login and the language alone, so it can be
// called without a page context.
std::string sign_in_step_text(const comp::Login& login, Lang lang) {
    switch (login.step) {
        case 1:
            // The format string is picked by language at run time, hence fmt::runtime, and the
            // compiler no longer checks it against the arguments. Each translation may hold one {}
            // only: a second one would throw when the text is made. The address is cut to 40
            // characters so that a long one does not swell the sentence.
            return fmt::format(fmt::runtime(Tri{"Mandamos um código para {}", "We sent a code to {}",
                                                "Enviamos un código a {}"}
                                                .pick(lang)),
                               menu::truncate_chars(login.email, 40, false));
        case 2:
            return words_in(Tri{"Primeira vez por aqui! Escolha um apelido de 3 a 16 letras: ele é único e os outros o veem",
                         "First time here! Pick a nickname of 3 to 16 letters: it is unique and others see it",
                         "¡Primera vez por aquí! Elige un apodo de 3 a 16 letras: es único y los demás lo ven"},
                        lang);
        default:
            return words_in(Tri{"Digite seu e-mail: mandamos um código de 6 dígitos para entrar ou criar a conta",
                         "Enter your email: we send a 6-digit code to sign in or create your account",
                         "Escribe tu correo: te enviamos un código de 6 dígitos para entrar o crear la cuenta"},
                        lang);
    }
}

void build_sign_in_panel(ChildSpawner& root, const menu::PageBuild& build) {
    const PageContext c = page_context(build);
    // Without assets there are no frames or pictures to draw, and without entries no row can be
    // found, so the page then stays empty, its status line included.
    if (!c.assets || !c.entries) return;
    if (c.narrow) {
        // On a narrow page the two parts share one scrolling column, the welcome first and the
        // form below it with the page's whole width.
        spawn_page_column(root, c, eui::Node{}).with_children([&](ChildSpawner& col) {
            eui::Node side;
            side.width = eui::percent(100);
            side.flex_shrink = 0;
            build_sign_in_welcome(col, c, side);
            build_sign_in_form(col, c, c.width, eui::Node{});
        });
    } else {
        // On a wide page the two parts lie side by side at fixed places, both as high as the
        // content. With a content width of 480 the welcome takes 176, the gap 4 and the form 300.
        // The form's left edge and its width both count the 176 and the 4, so they have to change
        // together.
        eui::Node side;
        side.position_type = eui::PositionType::Absolute;
        side.left = eui::px(c.left);
        side.top = eui::px(c.top);
        side.width = eui::px(kSide);
        side.height = eui::px(c.bottom - c.top);
        build_sign_in_welcome(root, c, side);
        eui::Node form;
        form.position_type = eui::PositionType::Absolute;
        form.left = eui::px(c.left + kSide + 4);
        form.top = eui::px(c.top);
        form.height = eui::px(c.bottom - c.top);
        build_sign_in_form(root, c, c.width - kSide - 4, form);
    }
    // Spawned on the root and not in the column, so it keeps its place below the content while a
    // narrow page scrolls.
    spawn_page_status(root, c, menu::MenuPage::SignIn);
}

// Appends the login state the page depends on, then its status line; without the online state it
// appends nothing. Login state newly shown on the page belongs in here too, or the key stays the
// same when that state changes.
void sign_in_key(std::string& out, const menu::PageKeyInput& in) {
    const auto* online = in.world->get_resource<online_menu::OnlineUi>();
    if (!online) return;
    const comp::Login& login = online->login;
    // A \x1f ends each part so that neighbours cannot run together: address "a" with nickname "bc"
    // gives another key than "ab" with "c". The last part says whether a form is pending, which is
    // what dims the form button.
    out += fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f", login.step, login.email, login.nick, login.birth,
                       online->pending_form.has_value());
    put_page_status(out, *in.world, menu::MenuPage::SignIn);
}

}  // namespace kestrova::client::account_pages
