// The pairing modal's page: rebuilt whole when what it shows changes (the
// room, a seat, the focus), the language or the canvas size.

#include "client/remote_pad_ui/pairing_page.hpp"

#include <string>

#include "client/assets/assets.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/remote_pad_ui/look.hpp"
#include "client/remote_pad_ui/remote_pad_ui.hpp"
#include "client/remote_pad_ui/texts.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::remote_pad_ui {

namespace {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using K = PadUiAction::Kind;

// Computed once at start-up and shared by all rebuilds of the page.
const Color kGold = pad_gold();
const Color kLight = pad_light();
const Color kMuted = pad_muted();
const Color kWhite{1, 1, 1, 1};

// What the helpers below share for one rebuild. It is a local of `build_pairing_page`, and the
// tree lambdas capture it by reference, so they must have run before that function returns. The
// press handlers outlive it and therefore capture nothing of it, at most a seat number by value.
struct Build {
    const assets::GameAssets* assets = nullptr;
    Lang lang = Lang::Pt;
    // The focused action itself and not its index, so a button can tell whether it is lit without
    // knowing its place in the list.
    PadUiAction focused;
    engine::render::ImageId qr;
    bool has_qr = false;
};

// Passes `fixed` as false, so the modal's texts all follow the large-text rule.
engine::EntityCommands text(ChildSpawner& parent, std::string value, float size, Color colour, bool large,
                            bool ui_font = false, const eui::Node& node = {}, bool wrap = false) {
    return pad_label(parent, std::move(value), {size, colour, large, ui_font, false, wrap}, node);
}

// A button of the modal: its frame (the lit one while focused), its label,
// and the command its press queues.
template <typename OnPress>
void button(ChildSpawner& parent, const Build& b, eui::Node node, bool focused, sprites::SpriteId frame,
            std::string label, OnPress on_press) {
    // Focus replaces the button's own frame with 139 and turns the label from light to white; size
    // and place stay the same, so moving the focus shifts nothing.
    pad_button(parent, *b.assets, node, focused ? sprites::SpriteId{139} : frame, std::move(label),
               focused ? kWhite : kLight, on_press);
}

// Compares kind and seat together. Actions other than Kick must be given seat 0, as
// `pad_modal_actions` lists them, or they would never match.
bool is_focused(const Build& b, PadUiAction a) { return b.focused == a; }

void header(ChildSpawner& panel, const Build& b) {
    eui::Node row;
    row.width = eui::percent(100);
    row.align_items = eui::AlignItems::Center;
    row.justify_content = eui::JustifyContent::SpaceBetween;
    panel.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        text(r, std::string(pad_text(b.lang, PadText::Title)), 10.5f, kGold, true, true);
        eui::Node close;
        close.width = eui::px(22);
        close.height = eui::px(18);
        // Close has two buttons, this X and the wide one at the foot of the column. The list holds
        // it once, so both light up together.
        const bool f = is_focused(b, {K::Close, 0});
        button(r, b, close, f, 138, "X", [](engine::World& w) { apply_pad_ui_action(w, {K::Close, 0}); });
    });
}

// Stacks the picture or its placeholder, the room code, the pad address when there is one, and the
// status line. The box is 150 px wide beside the seats, or as wide as the panel's inside on a
// narrow canvas.
void qr_box(ChildSpawner& body, const Build& b, const remote_pad::RemotePads& pads, const PairingLayout& layout) {
    eui::Node box;
    box.flex_direction = eui::FlexDirection::Column;
    box.width = eui::px(layout.qr_box);
    box.flex_shrink = 0;
    box.padding = eui::UiRect{eui::px(6), eui::px(6), eui::px(6), eui::px(6)};
    box.row_gap = eui::px(4);
    box.align_items = eui::AlignItems::Center;
    body.spawn(box, eui::BackgroundColor{rgb8(12, 16, 28, 220)}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& q) {
            if (b.has_qr) {
                eui::Node frame;
                // The white padding adds 4 px of light margin round the picture; a QR reader needs
                // a light margin to find the code.
                frame.padding = eui::UiRect{eui::px(4), eui::px(4), eui::px(4), eui::px(4)};
                frame.flex_shrink = 0;
                q.spawn(frame, eui::BackgroundColor{kWhite}, eui::Pickable::ignore())
                    .with_children([&](ChildSpawner& f) {
                        eui::Node image;
                        image.width = image.height = eui::px(96);
                        image.flex_shrink = 0;
                        eui::ImageNode picture;
                        picture.image = b.qr;
                        f.spawn(image, picture, eui::Pickable::ignore());
                    });
            } else {
                eui::Node place;
                place.width = place.height = eui::px(96);
                place.flex_shrink = 0;
                place.align_items = eui::AlignItems::Center;
                place.justify_content = eui::JustifyContent::Center;
                q.spawn(place, eui::BackgroundColor{rgb8(24, 30, 48)}, eui::Pickable::ignore())
                    .with_children([&](ChildSpawner& p) {
                        // A failed link connects no more: the box says so
                        // rather than go on "connecting".
                        const bool failed = std::holds_alternative<remote_pad::host_state::Failed>(pads.state);
                        text(p, std::string(pad_text(b.lang, failed ? PadText::NoConnection : PadText::Connecting)),
                             6.5f, failed ? pad_error() : kMuted, false);
                    });
            }
            const std::string* code = remote_pad::shown_code(pads.state);
            // Dashes hold the line's place until the state has a code to show, so the lines below
            // do not move up.
            text(q, code ? *code : "----", 15, kGold, true, true);
            // Null while the state has no address; the line is then left out. The QR picture is
            // made from this same address.
            if (const std::string* url = remote_pad::shown_pad_url(pads.state)) {
                eui::Node line;
                line.max_width = eui::px(142);
                text(q, *url, 5.2f, kMuted, false, false, line, true);
            }
            eui::Node status;
            // The box less its 6 px of padding on both sides: 138 px of 150, so a long status
            // wraps inside the box.
            status.max_width = eui::px(layout.qr_box - 12);
            text(q, status_line(b.lang, pads.state), 5.2f, kLight, false, false, status, true);
        });
}

// Draws one seat as connected, reserved or open. The small square has the seat's colour in every
// case, while the border takes it only once the seat is taken, so a free seat can still be told by
// its colour.
void seat_row(ChildSpawner& column, const Build& b, const remote_pad::RemotePads& pads, std::uint8_t k) {
    const auto& seat = pads.seats[k];
    const bool taken = seat.connected || seat.reserved;
    eui::Node row;
    row.width = eui::percent(100);
    row.height = eui::px(22);
    row.flex_shrink = 0;
    row.padding = eui::UiRect{eui::px(6), eui::px(6), eui::px(0), eui::px(0)};
    row.border = eui::UiRect{eui::px(1), eui::px(1), eui::px(1), eui::px(1)};
    row.column_gap = eui::px(4);
    row.align_items = eui::AlignItems::Center;
    row.justify_content = eui::JustifyContent::SpaceBetween;
    column
        .spawn(row, eui::BackgroundColor{rgb8(16, 22, 36, 220)},
               eui::BorderColor{taken ? seat_colour(k) : rgb8(54, 66, 98, 200)}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& r) {
            eui::Node left;
            left.column_gap = eui::px(4);
            left.align_items = eui::AlignItems::Center;
            r.spawn(left, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
                eui::Node square;
                square.width = square.height = eui::px(8);
                square.flex_shrink = 0;
                l.spawn(square, eui::BackgroundColor{seat_colour(k)}, eui::Pickable::ignore());
                text(l, seat_label(b.lang, k), 6.2f, kLight, false);
            });
            eui::Node right;
            right.column_gap = eui::px(4);
            right.align_items = eui::AlignItems::Center;
            r.spawn(right, eui::Pickable::ignore()).with_children([&](ChildSpawner& g) {
                // Connected is tested first and wins if both marks are set; reserved alone reads
                // as reconnecting.
                const PadText state = seat.connected  ? PadText::SeatConnected
                                      : seat.reserved ? PadText::SeatReconnecting
                                                      : PadText::SeatOpen;
                text(g, std::string(pad_text(b.lang, state)), 5.8f, seat.connected ? kGold : kMuted, false);
                // Leaves only this lambda, so an open seat's row simply has no button. The test is
                // the one by which `pad_modal_actions` lists a Kick; if the two differed, the
                // focus could rest on a button that is not drawn.
                if (!taken) return;
                eui::Node kick;
                kick.width = eui::px(34);
                kick.height = eui::px(15);
                // The seat is captured by value, because the press comes long after this row's
                // locals are gone.
                button(g, b, kick, is_focused(b, {K::Kick, k}), 138, std::string(pad_text(b.lang, PadText::Kick)),
                       [k](engine::World& w) { apply_pad_ui_action(w, {K::Kick, k}); });
            });
        });
}

// The buttons stand from top to bottom in the order of `pad_modal_actions`, so Down moves the
// light downwards. An action added to one place needs its button or entry in the other, at the
// same position.
void pads_column(ChildSpawner& body, const Build& b, const remote_pad::RemotePads& pads, const PairingLayout& layout,
                 bool any_connected) {
    eui::Node col;
    col.flex_direction = eui::FlexDirection::Column;
    col.row_gap = eui::px(4);
    col.flex_grow = 1;
    // Set only on a narrow canvas. Otherwise the column grows into what the code box leaves: 410
    // less 20 of padding, 150 of box and 10 of gap is 230 px.
    if (layout.pads_column) col.width = eui::px(*layout.pads_column);
    body.spawn(col, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
        for (std::uint8_t k = 0; k < 4; ++k) seat_row(c, b, pads, k);
        // One node serves three buttons. `button` takes it by value, so changing the height
        // afterwards does not touch those already spawned.
        eui::Node wide;
        wide.width = eui::percent(100);
        wide.height = eui::px(20);
        button(c, b, wide, is_focused(b, {K::UseThisDevice, 0}), 10612,
               std::string(pad_text(b.lang, PadText::UseThisDevice)),
               [](engine::World& w) { apply_pad_ui_action(w, {K::UseThisDevice, 0}); });
        // Same condition as for the KickAll entry in the action list: a connected seat, not merely
        // a reserved one.
        if (any_connected) {
            wide.height = eui::px(18);
            button(c, b, wide, is_focused(b, {K::KickAll, 0}), 138, std::string(pad_text(b.lang, PadText::KickAll)),
                   [](engine::World& w) { apply_pad_ui_action(w, {K::KickAll, 0}); });
        }
        wide.height = eui::px(20);
        button(c, b, wide, is_focused(b, {K::Close, 0}), 10608, std::string(pad_text(b.lang, PadText::Close)),
               [](engine::World& w) { apply_pad_ui_action(w, {K::Close, 0}); });
    });
}

}  // namespace

// Builds the page from the record as it stands and changes nothing in it. `in.assets` must not be
// null, since the frames dereference it. Any former page has to be despawned by the caller first.
void build_pairing_page(engine::Commands& commands, const PairingInput& in, remote_pad::RemotePads& pads) {
    const std::vector<PadUiAction> actions = pad_modal_actions(pads);
    Build b;
    b.assets = in.assets;
    b.lang = in.lang;
    // The list may have shrunk since the cursor was set, so it is clamped as in `navigate_modal`:
    // a cursor of 4 over a list of 2 lights entry 1, Close. The cursor itself is not corrected
    // here.
    b.focused = actions[std::min<std::size_t>(pads.modal_cursor, actions.size() - 1)];
    // The optional is tested before it is read, and an id that is present but empty counts as no
    // picture; either way the placeholder is drawn.
    b.has_qr = in.qr.has_value() && static_cast<bool>(*in.qr);
    if (b.has_qr) b.qr = *in.qr;
    const PairingLayout layout = pairing_layout(in.canvas_width);
    bool any_connected = false;
    for (const auto& s : pads.seats) any_connected |= s.connected;

    // This root gets z-index 60, under the local pad screen's 62, so that screen covers the modal
    // when both are up.
    const eui::Node root = pad_screen_root();
    eui::Node panel;
    panel.flex_direction = eui::FlexDirection::Column;
    panel.width = eui::px(layout.panel);
    panel.padding = eui::UiRect{eui::px(10), eui::px(10), eui::px(10), eui::px(10)};
    panel.row_gap = eui::px(7);
    eui::Node body;
    body.width = eui::percent(100);
    // Both gaps are set because the direction varies: 8 px separates the parts when stacked, 10 px
    // when side by side.
    body.row_gap = eui::px(8);
    body.column_gap = eui::px(10);
    body.align_items = eui::AlignItems::Center;
    body.flex_direction = layout.narrow ? eui::FlexDirection::Column : eui::FlexDirection::Row;
    // The backdrop keeps pointer presses from the page beneath it.
    commands
        .spawn(PadModalRoot{}, root, eui::BackgroundColor{rgb8(8, 11, 20, 224)}, eui::GlobalZIndex{60},
               eui::Pickable{true, false})
        .with_children([&](ChildSpawner& top) {
            top.spawn(panel, eui::Pickable::ignore()).with_children([&](ChildSpawner& p) {
                ui::spawn_frame(p, *in.assets, 136, 8);
                header(p, b);
                p.spawn(body, eui::Pickable::ignore()).with_children([&](ChildSpawner& bd) {
                    qr_box(bd, b, pads, layout);
                    pads_column(bd, b, pads, layout, any_connected);
                });
            });
        });
}

}  // namespace kestrova::client::remote_pad_ui
