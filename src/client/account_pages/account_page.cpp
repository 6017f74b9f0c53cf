// The account page: the player panel beside the account box (nickname,
// address, birth year, the profile and clan links), or the code box while a
// change of address or the deletion waits for its code.
#include <fmt/format.h>

#include <algorithm>
#include <variant>

#include "client/account_pages/palette.hpp"
#include "client/account_pages/player_panel.hpp"
#include "client/assets/assets.hpp"
#include "client/assets/default_picture.hpp"
#include "client/input/input.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/layout.hpp"
#include "client/menu/nav_rules.hpp"
#include "client/menu/truncate.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/boxes.hpp"
#include "client/ui/heading.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::account_pages {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using T = AccountRowTag;
namespace colors = ui::colors;

namespace {

// Replaces the side width that came with the page context; the wide layout takes it off the page's
// width to size the account box.
constexpr float kSideColumn = 176;



// Tells whether the account box should be lit as a whole. The tag test is a range, so it relies on
// the enum keeping the box's rows together from Nickname to ClanLink; a row added to the box must
// sit between them. A selection past the end of the list counts as none.
bool box_row_selected(const PageContext& c) {
    if (!c.focus || !c.entries || c.selected >= c.entries->size()) return false;
    const menu::MenuEntry& e = (*c.entries)[c.selected];
    return e.kind == menu::EntryKind::AccountRow && e.row.tag >= static_cast<std::uint64_t>(T::Nickname) &&
           e.row.tag <= static_cast<std::uint64_t>(T::ClanLink);
}

// Points into the online state's own optional and is not a copy, so it must not be kept past a
// change of account. Null means no online state or nobody signed in.
const protocol::Account* account_of(const PageContext& c) {
    return c.online && c.online->account ? &*c.online->account : nullptr;
}

// The key rule has no PageContext, so it works the layout out again from the window's size. It
// must agree with the narrow flag used for drawing, or the keys would move through columns that
// are not on screen.
bool page_metrics_narrow(const menu::NavContext& c) { return menu::page_metrics(c.width, c.height, c.touch).narrow; }

// Returns a copy, and a default-constructed flow when there is no online state, so callers can
// test alternatives without a null check.
comp::AccountFlow flow_of(const PageContext& c) { return c.online ? c.online->account_ui.flow : comp::AccountFlow{}; }

void spawn_wrapped(ChildSpawner& parent, std::string text, float size, Color color, float width) {
    eui::Node n;
    // Callers pass the box's width less a margin, which gets small in a tight box; the floor keeps
    // a column to wrap in. A width of 30 gives 40.
    n.max_width = eui::px(std::max(width, 40.0f));
    n.flex_shrink = 0;
    ui::spawn_text(parent, std::move(text), {size, color, ui::Shadow::Standard, true, tx::Justify::Center}, n);
}

}  // namespace

std::string nickname_note(Lang lang, const protocol::Account* account) {
    // The pattern is picked by language at run time, so fmt cannot check it at compile time: each
    // translation must keep a single placeholder, since a second one would throw when formatted.
    if (account && account->nick_change_at)
        return fmt::format(fmt::runtime(pick(Names{"Você poderá trocar o apelido de novo em {}",
                                                   "You can change your nickname again on {}",
                                                   "Podrás cambiar el apodo de nuevo el {}"},
                                             lang)),
                           menu::format_date(lang == Lang::En, *account->nick_change_at));
    return pick(Names{"Como os outros veem você; dá para trocar uma vez a cada 30 dias",
                      "How others see you; you can change it once every 30 days",
                      "Cómo te ven los demás; puedes cambiarlo una vez cada 30 días"},
                lang);
}

// A change of address takes the new address from the flow, because the account still holds the old
// one. Every other flow falls back to the account's address, and with no account the sentence ends
// in an empty one.
std::string code_sent_line(Lang lang, const comp::AccountFlow& flow, const protocol::Account* account) {
    std::string address;
    if (const auto* change = std::get_if<comp::account_flow::EmailCode>(&flow))
        address = change->email;
    else if (account)
        address = account->email;
    return fmt::format(fmt::runtime(pick(Names{"Mandamos um código para {}", "We sent a code to {}",
                                               "Enviamos un código a {}"},
                                         lang)),
                       menu::truncate_chars(address, 34, false));
}

void build_account_profile_box(ChildSpawner& parent, const PageContext& c, float width, eui::Node node) {
    using F = text_input::TextField;
    // The caller's node keeps its position and flex settings; only the width and the shrinking are
    // set here. The rows inside get 10 less than the box, so a box of 320 has rows of 310.
    node.width = eui::px(width);
    node.flex_shrink = 0;
    ui::spawn_bordered_box(parent, node, box_row_selected(c)).with_children([&](ChildSpawner& b) {
        ui::spawn_labeled_row(b, c.assets, 2475, pick(Names{"Conta", "Account", "Cuenta"}, c.lang), width - 10);
        const float r = width - 10;
        // Each row pairs a tag with its text field. The tags drawn in this box are the ones that
        // box_row_selected and account_page_rule take as its rows, so the three must change
        // together.
        spawn_field_row(b, c, T::Nickname, F::Nickname, nickname_note(c.lang, account_of(c)), r);
        spawn_field_row(b, c, T::AccountEmail, F::Email,
                        pick(Names{"Onde chega o código para entrar; trocar pede um código no e-mail novo",
                                   "Where the sign-in code arrives; changing it asks for a code at the new email",
                                   "Donde llega el código para entrar; cambiarlo pide un código en el correo nuevo"},
                             c.lang),
                        r);
        spawn_field_row(b, c, T::BirthYear, F::BirthYear,
                        pick(Names{"Só o ano. Menor de 18 tem um limite de compras por mês",
                                   "Just the year. Under 18 has a monthly purchase limit",
                                   "Solo el año. Menores de 18 tienen un límite de compras por mes"},
                             c.lang),
                        r);
        spawn_link_row(b, c, T::ViewProfile, pick(Names{"Ver perfil", "View profile", "Ver perfil"}, c.lang),
                       pick(Names{"Seus ranks, estatísticas e temporadas passadas", "Your ranks, stats and past seasons",
                                  "Tus rangos, estadísticas y temporadas pasadas"},
                            c.lang),
                       r);
        spawn_link_row(b, c, T::ClanLink, pick(Names{"Clã", "Clan", "Clan"}, c.lang),
                       pick(Names{"Jogue com o seu grupo: a meta da semana dá prêmios a quem ajudar",
                                  "Play with your group: the weekly goal rewards everyone who helps",
                                  "Juega con tu grupo: la meta de la semana premia a quien ayude"},
                            c.lang),
                       r);
    });
}

void build_account_code_form(ChildSpawner& parent, const PageContext& c, float width, eui::Node node) {
    const comp::AccountFlow flow = flow_of(c);
    // Only the deletion is recognised; any other flow, Idle included, would be drawn as a change
    // of address. build_account_panel therefore calls this only when the flow is not Idle.
    const bool deleting = std::holds_alternative<comp::account_flow::DeleteCode>(flow);
    node.width = eui::px(width);
    node.flex_shrink = 0;
    auto box = ui::spawn_bordered_box(parent, node, !deleting);
    // Added after the box is spawned so that the red border and faint red fill take the place of
    // the box's standard colours. The deletion also asks for the box without its highlight above.
    if (deleting)
        box.insert(eui::BorderColor{ui::with_alpha(red(), 0.85f)},
                   eui::BackgroundColor{ui::mix_srgb(ui::panel_background(), red(), 0.06f)});
    box.with_children([&](ChildSpawner& b) {
        ui::spawn_labeled_row(b, nullptr, 0,
                              deleting ? pick(Names{"Excluir conta", "Delete account", "Eliminar cuenta"}, c.lang)
                                       : pick(Names{"Trocar e-mail", "Change email", "Cambiar correo"}, c.lang),
                              width - 10);
        eui::Node column;
        column.flex_direction = eui::FlexDirection::Column;
        column.align_items = eui::AlignItems::Center;
        column.row_gap = eui::px(6);
        column.width = eui::percent(100);
        column.flex_shrink = 0;
        b.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& col) {
            eui::Node icon;
            icon.width = icon.height = eui::px(18);
            icon.flex_shrink = 0;
            // Starts from the default picture, which stays in place when the icon is not found
            // among the loaded assets. This dereferences the assets, which build_account_panel has
            // already checked.
            eui::ImageNode image = assets::default_picture(*c.assets);
            if (const auto known = assets::ui_image(*c.assets, deleting ? kWarningIcon : kTickIcon)) image.image = *known;
            image.color = deleting ? red() : colors::kGold;
            col.spawn(icon, image, eui::Pickable::ignore());
            spawn_wrapped(col, code_sent_line(c.lang, flow, account_of(c)), ui::touch_layout() ? 9.0f : 7.5f,
                          colors::kWhite, width - 18);
            // The deletion's text names what is lost, in a red lightened with white so that it
            // stays readable on the tinted box; the change of address only says what to type.
            spawn_wrapped(col,
                          deleting ? pick(Names{"Isto apaga a conta: o e-mail, os pontos, os diamantes e o passe. Não "
                                                "tem volta.",
                                                "This deletes the account: the email, points, diamonds and pass. It "
                                                "cannot be undone.",
                                                "Esto elimina la cuenta: el correo, los puntos, los diamantes y el pase. "
                                                "No hay vuelta atrás."},
                                          c.lang)
                                   : pick(Names{"Digite o código que chegou no e-mail novo para confirmar a troca",
                                                "Type the code that arrived at the new email to confirm the change",
                                                "Escribe el código que llegó al correo nuevo para confirmar el cambio"},
                                          c.lang),
                          ui::touch_layout() ? 7.5f : 6.0f,
                          deleting ? ui::mix_srgb(red(), colors::kWhite, 0.3f) : srgb(0.659f, 0.714f, 0.824f),
                          width - 30);
            // The last argument turns the digit boxes red, in step with the border and icon of a
            // deletion.
            spawn_code_boxes(col, c, T::FlowCode, deleting);
            eui::Node button;
            button.width = eui::px(110);
            button.height = eui::px(c.small_button + 2);
            button.flex_shrink = 0;
            spawn_account_button(col, c, T::FlowCancel, pick(Names{"Cancelar", "Cancel", "Cancelar"}, c.lang),
                                 kCancelIcon, button, false, false);
        });
    });
}

void build_account_panel(ChildSpawner& root, const menu::PageBuild& build) {
    // Taken by value because the side width is changed below, before any widget reads it.
    PageContext c = page_context(build);
    if (!c.assets || !c.entries) return;
    // As wide as the sign-in page's: the longest sign-out label fits.
    c.side_width = kSideColumn;
    // Decides between the profile box and the code form in both layouts. While a code is awaited
    // the profile rows are not drawn at all, so the two never share the page.
    const bool idle = std::holds_alternative<comp::account_flow::Idle>(flow_of(c));
    // One column that stacks the player panel, then the box, then the actions, all in normal flow.
    // The actions are left out while a code is awaited, leaving the form's own Cancel button.
    if (c.narrow) {
        spawn_page_column(root, c, eui::Node{}).with_children([&](ChildSpawner& col) {
            eui::Node panel;
            panel.width = eui::percent(100);
            panel.flex_shrink = 0;
            build_player_panel(col, c, panel);
            if (idle) {
                build_account_profile_box(col, c, c.width, eui::Node{});
                spawn_account_actions(col, c);
            } else {
                build_account_code_form(col, c, c.width, eui::Node{});
            }
        });
    } else {
        eui::Node side;
        // Placed absolutely against the root, as is the holder below, so neither column's content
        // can push the other.
        side.position_type = eui::PositionType::Absolute;
        side.left = eui::px(c.left);
        side.top = eui::px(c.top);
        side.width = eui::px(c.side_width);
        side.height = eui::px(c.bottom - c.top);
        build_player_panel(root, c, side);
        // The 4 is the gap between the columns and must match the one in holder.left. With a width
        // of 500 and a side of 176, the box is 320 wide and starts 180 in, so it ends at 500
        // exactly.
        const float w = c.width - c.side_width - 4;
        eui::Node holder;
        holder.position_type = eui::PositionType::Absolute;
        holder.left = eui::px(c.left + c.side_width + 4);
        holder.top = eui::px(c.top);
        holder.width = eui::px(w);
        holder.height = eui::px(c.bottom - c.top);
        holder.flex_direction = eui::FlexDirection::Column;
        // Only the profile box on touch gets a scrolling holder. Its offset is set from the
        // context's scroll, because a redraw spawns the holder anew and would otherwise jump back
        // to the top.
        if (idle && c.touch) {
            holder.overflow = eui::Overflow::scroll_y();
            root.spawn(holder, eui::ScrollPosition{0, c.scroll}, touch::DragScroll{})
                .with_children([&](ChildSpawner& h) {
                    spawn_page_column(h, c, eui::Node{}).with_children([&](ChildSpawner& col) {
                        build_account_profile_box(col, c, w, eui::Node{});
                    });
                });
        } else {
            root.spawn(holder, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
                if (idle)
                    build_account_profile_box(h, c, w, eui::Node{});
                else
                    build_account_code_form(h, c, w, eui::Node{});
            });
        }
    }
    // Spawned on the root after either layout, so the status line does not scroll with the
    // content.
    spawn_page_status(root, c, menu::MenuPage::Account);
}

// Builds the text that is compared to decide whether the page must be redrawn. Whatever the page
// shows has to be put here, or a change to it would leave the old picture on screen. Without an
// online state nothing is added.
void account_key(std::string& out, const menu::PageKeyInput& in) {
    const auto* online = in.world->get_resource<online_menu::OnlineUi>();
    if (!online) return;
    const auto put = [&](auto v) {
        out += fmt::format("{}", v);
        // A separator after each value keeps neighbours apart: coins 1 and diamonds 23 would
        // otherwise read the same as 12 and 3.
        out += '\x1f';
    };
    if (const auto& a = online->account) {
        put(a->nick);
        put(a->email);
        put(a->birth_year.value_or(0));
        put(a->nick_change_at.value_or(-1));
        put(a->coins);
        put(a->diamonds);
        for (const auto& m : a->modes) {
            put(m.mode);
            put(m.points);
            put(m.games);
        }
    } else {
        // Marks the signed-out state, so signing in or out changes the key.
        out += "-\x1f";
    }
    // The shop carries its own coins and diamonds beside the account's, and either pair can change
    // without the other.
    if (online->shop) {
        put(online->shop->coins);
        put(online->shop->diamonds);
    }
    // The index catches a switch between the profile box and the code form. It stays the same when
    // one pending address replaces another, so the address is added as well.
    put(online->account_ui.flow.index());
    if (const auto* change = std::get_if<comp::account_flow::EmailCode>(&online->account_ui.flow)) put(change->email);
    put(online->pending_form.has_value());
    if (const auto* net = in.world->get_resource<net::Net>()) put(net->name);
    if (const auto* s = in.world->get_resource<settings::Settings>()) {
        put(s->looks.skin.value_or(""));
        put(s->looks.frame.value_or(""));
    }
    put_page_status(out, *in.world, menu::MenuPage::Account);
    if (const auto* kind = in.world->get_resource<input::InputKind>()) put(static_cast<int>(*kind));
}

// Moves the selection between two columns built afresh from the entry list at each key press, so
// rows that are not listed are skipped without special handling.
menu::NavOutcome account_page_rule(const menu::NavContext& c, menu::NavMove move) {
    using menu::NavMove;
    using menu::NavOutcome;
    // Confirm is handed over here, which is why its case in the switch below does nothing.
    if (move == NavMove::Confirm || page_metrics_narrow(c)) return menu::list_rule(c, move);
    // Both hold indices into the entry list, in list order: a for the account box's rows, b for
    // the actions. The range tests rely on the order of the tags in the enum.
    std::vector<std::size_t> a, b;
    for (std::size_t i = 0; i < c.entries->size(); ++i) {
        const menu::MenuEntry& e = (*c.entries)[i];
        if (e.kind != menu::EntryKind::AccountRow) continue;
        const auto tag = static_cast<T>(e.row.tag);
        if (tag >= T::Nickname && tag <= T::ClanLink) a.push_back(i);
        if (tag >= T::SignOutDevice && tag <= T::DeleteAccount) b.push_back(i);
    }
    // Gives the selected entry's position within a column, or nothing when it is not there; that
    // position, not the entry index, is what carries across.
    const auto place = [&](const std::vector<std::size_t>& column) -> std::optional<std::size_t> {
        const auto it = std::ranges::find(column, c.selected);
        if (it == column.end()) return std::nullopt;
        return static_cast<std::size_t>(it - column.begin());
    };
    const auto select = [](std::size_t i) { return NavOutcome{NavOutcome::Kind::Select, i, 0}; };
    const auto in_a = place(a), in_b = place(b);
    const auto* column = in_a ? &a : in_b ? &b : nullptr;
    // A selection in neither column has no place to move from, so the plain list order applies.
    if (!column) return menu::list_rule(c, move);
    const std::size_t at = in_a ? *in_a : *in_b;
    const std::vector<std::size_t>& other = in_a ? b : a;
    switch (move) {
        // The ends do not wrap: at the first or last row of a column the outcome selects nothing.
        case NavMove::Up:
            return at > 0 ? select((*column)[at - 1]) : NavOutcome{};
        case NavMove::Down:
            return at + 1 < column->size() ? select((*column)[at + 1]) : NavOutcome{};
        case NavMove::Left:
        case NavMove::Right: {
            // The actions' column stands left of the account box.
            const bool across = (move == NavMove::Left) == bool(in_a);
            if (!across || other.empty()) return NavOutcome{};
            // Lands at the same height, or on the last row of a shorter column: from position 4
            // into three actions, min(4, 2) gives 2. The empty check above keeps size() - 1 from
            // wrapping round.
            return select(other[std::min(at, other.size() - 1)]);
        }
        case NavMove::Confirm:
            break;
    }
    return NavOutcome{};
}

}  // namespace kestrova::client::account_pages
