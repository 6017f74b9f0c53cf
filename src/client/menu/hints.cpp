#include "client/menu/hints.hpp"

#include "client/input/input.hpp"

namespace kestrova::client::menu {

namespace {

struct Captions {
    std::string_view confirm, back, prev_tab, next_tab;
};
constexpr Captions kKeyboard{"Enter", "Esc", "Q", "E"};
constexpr Captions kGamepad{"A", "B", "LB", "RB"};

enum class Group : std::uint8_t { AllArrows, UpDown, LeftRight, Tabs, Confirm, Back };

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

struct Row {
    Group group;
    MenuText label;
};

std::vector<Row> page_rows(MenuPage page, bool exchange_open) {
    using G = Group;
    switch (page) {
        case MenuPage::Home:
            return {{G::AllArrows, MenuText::HintSelect}, {G::Confirm, MenuText::HintConfirm}};
        case MenuPage::NewMatch:
            return {{G::UpDown, MenuText::HintSelect}, {G::LeftRight, MenuText::HintChange}, {G::Tabs, MenuText::HintMode}, {G::Confirm, MenuText::HintConfirm}, {G::Back, MenuText::HintBack}};
        case MenuPage::Players:
        case MenuPage::Ranked:
        case MenuPage::Account:
        case MenuPage::Clan:
        case MenuPage::TrophyRoad:
        case MenuPage::Controls:
            return {{G::AllArrows, MenuText::HintSelect}, {G::Confirm, MenuText::HintConfirm}, {G::Back, MenuText::HintBack}};
        case MenuPage::SignIn:
            return {{G::UpDown, MenuText::HintSelect}, {G::Confirm, MenuText::HintConfirm}, {G::Back, MenuText::HintBack}};
        case MenuPage::RankedSearch:
        case MenuPage::Profile:
            return {{G::Confirm, MenuText::HintConfirm}, {G::Back, MenuText::HintBack}};
        case MenuPage::Leaderboard:
            return {{G::AllArrows, MenuText::HintSelect}, {G::Tabs, MenuText::HintSwitchBoard}, {G::Confirm, MenuText::HintConfirm}, {G::Back, MenuText::HintBack}};
        case MenuPage::Friends:
            return {{G::AllArrows, MenuText::HintSelect}, {G::Tabs, MenuText::HintSwitchTab}, {G::Confirm, MenuText::HintConfirm}, {G::Back, MenuText::HintBack}};
        case MenuPage::Shop:
            if (exchange_open) return {{G::UpDown, MenuText::HintSelect}, {G::Confirm, MenuText::HintConfirm}, {G::Back, MenuText::HintBack}};
            return {{G::AllArrows, MenuText::HintSelect}, {G::Tabs, MenuText::HintSwitchTab}, {G::Confirm, MenuText::HintConfirm}, {G::Back, MenuText::HintBack}};
        case MenuPage::Options:
            return {{G::UpDown, MenuText::HintSelect}, {G::LeftRight, MenuText::HintChange}, {G::Tabs, MenuText::HintSection}, {G::Confirm, MenuText::HintConfirm}, {G::Back, MenuText::HintBack}};
        case MenuPage::PlayerControls:
            return {{G::AllArrows, MenuText::HintSelect}, {G::Confirm, MenuText::HintChangeBinding}, {G::Back, MenuText::HintBack}};
        case MenuPage::SoundTest:
            return {{G::AllArrows, MenuText::HintSelect}, {G::Confirm, MenuText::HintPlay}, {G::Back, MenuText::HintBack}};
        case MenuPage::Rules:
        case MenuPage::Room:
        default:
            return {{G::UpDown, MenuText::HintSelect}, {G::LeftRight, MenuText::HintChange}, {G::Confirm, MenuText::HintConfirm}, {G::Back, MenuText::HintBack}};
    }
}

}  // namespace

std::vector<Hint> page_hints(MenuPage page, input::InputKind kind, bool exchange_dialog_open) {
    const Captions& c = kind == input::InputKind::Gamepad ? kGamepad : kKeyboard;
    std::vector<Hint> out;
    for (const Row& r : page_rows(page, exchange_dialog_open)) out.push_back({pieces(r.group, c), r.label});
    return out;
}

std::optional<std::string> hints_notice(Lang lang, const std::optional<BindCapture>& capture,
                                        const std::optional<TextEdit>& edit) {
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
