/*
 * Builds menu page titles in the requested language. page_title_text gets its base from
 * page_title, which picks the profile nick, a descriptor's live_title result or its fixed title,
 * then adds a suffix where needed. No state is kept between calls, so a title reflects only the
 * values passed in.
 */
#include "client/menu/titles.hpp"

#include "client/menu/extra_pages.hpp"
#include "client/menu/page_table.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"

namespace kestrova::client::menu {

std::string rules_title(const TitleInput& in) {
    std::string out{page_desc(MenuPage::Rules).title.pick(in.lang)};
    out += " - ";
    // Modes of 6 and above take mode 0's name, keeping the key within 0..5.
    out += mode_name(in.lang, in.mode < 6 ? in.mode : 0);
    return out;
}

std::string room_title(const TitleInput& in) {
    if (in.net && in.net->room && in.net->room->ranked) return std::string(page_desc(MenuPage::Ranked).title.pick(in.lang));
    return std::string(page_desc(MenuPage::Room).title.pick(in.lang));
}

std::string player_controls_title(const TitleInput& in) {
    // arg counts from zero: 3 gives "Player 4" in English, with the purple slot's name in
    // brackets.
    std::string out = player_label(in.lang, in.arg + 1);
    out += " (";
    out += slot_colour(in.lang, in.arg);
    out += ')';
    return out;
}

std::string page_title(MenuPage page, std::uint64_t arg, Lang lang, std::uint8_t mode, const net::Net* net,
                       const online_menu::OnlineUi* online, const ExtraPages* extra) {
    if (page == MenuPage::Profile) return online ? online->profile.nick : std::string();
    const PageDesc& desc = page_desc(page, extra);
    // The braces fill TitleInput by position, so this order must follow its fields.
    if (desc.live_title) return desc.live_title({arg, lang, mode, net});
    return std::string(desc.title.pick(lang));
}

std::string page_title_text(MenuPage page, std::uint64_t arg, Lang lang, std::uint8_t mode,
                            const TitleContext& context) {
    std::string title = page_title(page, arg, lang, mode, context.net, context.online, context.extra);
    if (page == MenuPage::Rules && context.online_room) {
        // With no net or room, host stays false and the title gets the read-only suffix.
        const bool host =
            context.net && context.net->room && context.net->room->host == context.net->room->you;
        if (!host) {
            title += " (";
            title += menu_text(lang, MenuText::ReadOnly);
            title += ')';
        }
    }
    return title;
}

}  // namespace kestrova::client::menu
