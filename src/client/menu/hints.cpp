/*
 * Builds the hints bar from the page's own table of hint rows. The input kind picks one caption
 * set, each row's group expands into arrows or captions, and the row's label is carried over
 * untouched. The waiting notice is built separately from the capture and edit states.
 */
#include "client/menu/hints.hpp"

#include "client/input/input.hpp"
#include "client/menu/extra_pages.hpp"
#include "client/menu/page_table.hpp"

namespace kestrova::client::menu {

namespace {

struct Captions {
    std::string_view confirm, back, prev_tab, next_tab;
};
constexpr Captions kKeyboard{"Enter", "Esc", "Q", "E"};
constexpr Captions kGamepad{"A", "B", "LB", "RB"};

using Group = HintGroup;

// Arrows come out the same for both devices; the tab, confirm and back groups read the caption
// set.
std::vector<HintPiece> pieces(Group g, const Captions& c) {
    switch (g) {
        case Group::AllArrows:
            return {{0.f}, {180.f}, {270.f}, {90.f}};
        case Group::UpDown:
            return {{0.f}, {180.f}};
        case Group::LeftRight:
            return {{270.f}, {90.f}};
        case Group::Tabs:
            return {{c.prev_tab}, {c.next_tab}};
        case Group::Confirm:
            return {{c.confirm}};
        case Group::Back:
            return {{c.back}};
    }
    return {};
}

}  // namespace

std::vector<Hint> page_hints(MenuPage page, input::InputKind kind, bool exchange_dialog_open,
                             const ExtraPages* extra) {
    const Captions& c = kind == input::InputKind::Gamepad ? kGamepad : kKeyboard;
    std::vector<Hint> out;
    const PageDesc& desc = page_desc(page, extra);
    // An open exchange dialog replaces the page's rows, but a page that lists no dialog rows keeps
    // its normal hints.
    const HintRows& rows = exchange_dialog_open && desc.dialog_hints.count > 0 ? desc.dialog_hints : desc.hints;
    for (std::size_t i = 0; i < rows.count; ++i)
        out.push_back({pieces(rows.rows[i].group, c), rows.rows[i].label});
    return out;
}

std::optional<std::string> hints_notice(Lang lang, const std::optional<BindCapture>& capture,
                                        const std::optional<TextEdit>& edit) {
    // Capture is tested before the text edit, so its notice wins if both are set.
    if (capture) {
        std::string out{menu_text(lang, capture->device == 0 ? MenuText::PressKey : MenuText::PressPadButton)};
        out += '\n';
        out += menu_text(lang, MenuText::CaptureCancel);
        return out;
    }
    if (edit) return std::string(menu_text(lang, MenuText::Typing));
    return std::nullopt;
}

}  // namespace kestrova::client::menu
