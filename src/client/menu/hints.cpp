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
    std::uint8_t label;
};

std::vector<Row> page_rows(MenuPage page, bool exchange_open) {
    using G = Group;
    switch (page) {
        case MenuPage::Home:
            return {{G::AllArrows, 76}, {G::Confirm, 78}};
        case MenuPage::NewMatch:
            return {{G::UpDown, 76}, {G::LeftRight, 77}, {G::Tabs, 83}, {G::Confirm, 78}, {G::Back, 79}};
        case MenuPage::Players:
        case MenuPage::Ranked:
        case MenuPage::Account:
        case MenuPage::Clan:
        case MenuPage::TrophyRoad:
        case MenuPage::Controls:
            return {{G::AllArrows, 76}, {G::Confirm, 78}, {G::Back, 79}};
        case MenuPage::SignIn:
            return {{G::UpDown, 76}, {G::Confirm, 78}, {G::Back, 79}};
        case MenuPage::RankedSearch:
        case MenuPage::Profile:
            return {{G::Confirm, 78}, {G::Back, 79}};
        case MenuPage::Leaderboard:
            return {{G::AllArrows, 76}, {G::Tabs, 82}, {G::Confirm, 78}, {G::Back, 79}};
        case MenuPage::Friends:
            return {{G::AllArrows, 76}, {G::Tabs, 81}, {G::Confirm, 78}, {G::Back, 79}};
        case MenuPage::Shop:
            if (exchange_open) return {{G::UpDown, 76}, {G::Confirm, 78}, {G::Back, 79}};
            return {{G::AllArrows, 76}, {G::Tabs, 81}, {G::Confirm, 78}, {G::Back, 79}};
        case MenuPage::Options:
            return {{G::UpDown, 76}, {G::LeftRight, 77}, {G::Tabs, 84}, {G::Confirm, 78}, {G::Back, 79}};
        case MenuPage::PlayerControls:
            return {{G::AllArrows, 76}, {G::Confirm, 80}, {G::Back, 79}};
        case MenuPage::SoundTest:
            return {{G::AllArrows, 76}, {G::Confirm, 85}, {G::Back, 79}};
        case MenuPage::Rules:
        case MenuPage::Room:
        default:
            return {{G::UpDown, 76}, {G::LeftRight, 77}, {G::Confirm, 78}, {G::Back, 79}};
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
        std::string out{menu_text(lang, capture->device == 0 ? 14 : 15)};
        out += '\n';
        out += menu_text(lang, 16);
        return out;
    }
    if (edit) return std::string(menu_text(lang, 118));
    return std::nullopt;
}

}  // namespace kestrova::client::menu
