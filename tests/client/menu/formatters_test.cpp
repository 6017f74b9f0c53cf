/*
 * Checks the text the menu shows: shortened names, dates, key and button captions, page titles and
 * hint lines, mostly as exact strings in Portuguese, English or Spanish. The helpers under test
 * are called directly with the language as an argument, so no program or window is started. Tests
 * that need online state build a small record by hand, and the title test changes one field at a
 * time to show which one alters the result.
 */
#include "client/menu/formatters.hpp"

#include <gtest/gtest.h>

#include <string>

#include "client/input/input.hpp"
#include "client/menu/hints.hpp"
#include "client/menu/titles.hpp"
#include "client/menu/truncate.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"

namespace {

using namespace kestrova::client::menu;
using kestrova::client::settings::Lang;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace protocol = kestrova::protocol;
using kestrova::client::input::InputKind;

TEST(TruncateChars, CountsCharactersAndNeverCutsInsideOne) {
    struct Case {
        std::string_view text;
        // The ellipsis counts toward the limit: "Helena Cruz" at 8 keeps seven characters, the
        // space among them, and adds "…". A limit of 0 is the exception, since non-empty text
        // still gives "…".
        std::size_t limit;
        // True drops the start instead of the end, so the ellipsis leads.
        bool keep_end;
        std::string_view want;
    };
    const Case cases[] = {
        {"Helena Cruz", 12, false, "Helena Cruz"},
        {"Helena Cruz", 8, false, "Helena …"},
        {"Helena Cruz", 8, true, "…na Cruz"},
        {"Helena Cruz", 11, false, "Helena Cruz"},
        {"", 0, false, ""},
        {"", 3, true, ""},
        {"abc", 1, false, "…"},
        {"abc", 1, true, "…"},
        {"abc", 0, false, "…"},
        {"abc", 0, true, "…"},
        {"ação", 4, false, "ação"},
        {"ação", 3, false, "aç…"},
        {"ação", 3, true, "…ão"},
        // Over 32 bytes the count goes a word at a time.
        {"Exploração da Gruta de Cristal — fase três", 42, false,
         "Exploração da Gruta de Cristal — fase três"},
        {"Exploração da Gruta de Cristal — fase três", 41, false,
         "Exploração da Gruta de Cristal — fase tr…"},
        {"Exploração da Gruta de Cristal — fase três", 12, true, "…— fase três"},
    };
    // The cases share one EXPECT_EQ, so the message has to name the text, limit and side that
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(truncate_chars(c.text, c.limit, c.keep_end), c.want)
            << "'" << c.text << "' limit " << c.limit << (c.keep_end ? " keep end" : "");
    // 42 characters take 47 bytes here: ç, ã and ê add one byte each and the dash adds two. A byte
    // count would fail.
    EXPECT_EQ(char_count("Exploração da Gruta de Cristal — fase três"), 42u);
}

TEST(Formatters, DatesAreUtcCalendarDays) {
    // True as the first argument puts the month before the day. 1700000000 falls at 22:13:20 UTC,
    // so a conversion to local time would give the 15th in zones east of UTC+1:46.
    EXPECT_EQ(format_date(false, 1700000000), "14/11/2023");
    EXPECT_EQ(format_date(true, 1700000000), "11/14/2023");
    EXPECT_EQ(format_date(false, 0), "01/01/1970");
    // One second before the epoch belongs to the previous day. Division that truncates toward zero
    // would give day 0 and print 01/01/1970, so the day count must round down.
    EXPECT_EQ(format_date(false, -1), "31/12/1969");
    // 2000 is divisible by 400, so it keeps its leap day although it is a century year.
    EXPECT_EQ(format_date(false, 951782400), "29/02/2000");
    EXPECT_EQ(format_date(true, -86400 * 365), "01/01/1969");
}

TEST(Formatters, KeysButtonsAndPads) {
    EXPECT_EQ(binding_label(Lang::Pt, engine::KeyCode::Space), "Espaço");
    EXPECT_EQ(binding_label(Lang::Es, engine::KeyCode::ShiftLeft), "Mayús izq.");
    EXPECT_EQ(binding_label(Lang::En, engine::KeyCode::ArrowUp), "Up arrow");
    EXPECT_EQ(binding_label(Lang::En, engine::KeyCode::Escape), "Esc");
    EXPECT_EQ(binding_label(Lang::En, engine::KeyCode::KeyA), "A");
    // An unbound action still needs something visible in its row, hence a dash and not an empty
    // string.
    EXPECT_EQ(binding_label(Lang::En, std::nullopt), "—");
    // Codes with no caption give "?", so a stored number that matches no known button can still be
    // shown.
    EXPECT_EQ(pad_button_name(12), "?");
    EXPECT_EQ(pad_button_name(4), "?");
    // The code comes from pad_button_code, so the check covers the round trip from engine button
    // to number to caption and does not fix the number itself.
    EXPECT_EQ(pad_button_name(pad_button_code(engine::GamepadButton::North)), "Y");
    EXPECT_EQ(pad_button_name(pad_button_code(engine::GamepadButton::RightTrigger)), "RB");
    // The slot is zero-based in the code and one-based on screen, so 3 reads "4". With false the
    // text is the word for none and the number does not appear.
    EXPECT_EQ(pad_slot_text(true, 3, Lang::Pt), "4");
    EXPECT_EQ(pad_slot_text(false, 0, Lang::Es), "ninguno");
}

TEST(Formatters, NamesPresenceAndGifts) {
    EXPECT_EQ(arena_name(Lang::En, core::map_choice::Fixed{core::Trick::Gaiolas}), "Cage Shaft");
    EXPECT_EQ(arena_name(Lang::Pt, core::map_choice::Random{}), "Sortear");
    EXPECT_EQ(arena_name(Lang::En, core::map_choice::Custom{}), "Community map");
    EXPECT_EQ(power_up_name(Lang::Es, core::Item::Roller), "Rodillo");
    EXPECT_EQ(trick_description(Lang::Pt, core::Trick::Alagada),
              "água rasa atrasa o passo e molha o estopim");
    EXPECT_EQ(mode_description(Lang::En, core::Mode::Paint),
              "dynamite bursts into paint of your color;\nmost floor painted in 2 minutes wins");

    std::string out;
    // The last argument is the room the reader is in, if there is one. Four of four players adds
    // the "(full)" mark.
    presence_label(out, Lang::En, protocol::presence::Lobby{"ABCD", core::Mode::Paint, 4, 4}, std::nullopt);
    EXPECT_EQ(out, "In room ABCD · Paint · 4/4 (full)");
    // The same string is passed again without clearing it, so presence_label must replace its
    // content; appending would leave the previous sentence in front. The matching code also drops
    // mode and player count.
    presence_label(out, Lang::En, protocol::presence::Lobby{"ABCD", core::Mode::Paint, 4, 4}, "ABCD");
    EXPECT_EQ(out, "In your room");
    presence_label(out, Lang::Es, protocol::presence::Offline{}, std::nullopt);
    EXPECT_EQ(out, "Desconectado");
    presence_label(out, Lang::Pt, protocol::presence::Playing{core::Mode::GoldRush}, std::nullopt);
    EXPECT_EQ(out, "Jogando Garimpo");
    EXPECT_EQ(gift_to_text(Lang::Es, "Rui"), "¿Regalar a Rui?");

    // A local type works because rank_for_mode is a template; this one supplies just a mode name
    // and a value to tell the entries apart.
    struct Rank {
        std::string mode;
        int points;
    };
    // Paint appears twice, with 3 and 7 points, to show that the first match wins. Classic is
    // absent and must give a null pointer, which callers have to check before reading points.
    const std::vector<Rank> ranks{{"paint", 3}, {"battle_royale", 9}, {"paint", 7}};
    ASSERT_NE(rank_for_mode(ranks, core::Mode::Paint), nullptr);
    EXPECT_EQ(rank_for_mode(ranks, core::Mode::Paint)->points, 3);
    EXPECT_EQ(rank_for_mode(ranks, core::Mode::Classic), nullptr);

    EXPECT_EQ(entry_description(entry(EntryKind::RoundTime), Lang::En), "Length of each round");
    EXPECT_EQ(entry_description(indexed(EntryKind::PowerUp, 13), Lang::Pt), "anda por cima de dinamites");
    // A row without a description gives an empty result, not an empty string.
    EXPECT_FALSE(entry_description(entry(EntryKind::Start), Lang::En));
}

TEST(PageTitles, ModesSlotsAndTheReadOnlySuffix) {
    // For PlayerControls the second argument is a zero-based player slot, so 3 becomes player 4,
    // and the slot also picks the color name.
    EXPECT_EQ(page_title(MenuPage::PlayerControls, 3, Lang::Es, 0, nullptr, nullptr), "Jugador 4 (Morado)");
    EXPECT_EQ(page_title(MenuPage::PlayerControls, 0, Lang::Pt, 0, nullptr, nullptr), "Jogador 1 (Vermelho)");
    EXPECT_EQ(page_title(MenuPage::PlayerControls, 1, Lang::En, 0, nullptr, nullptr), "Player 2 (Blue)");
    // The fourth argument is the mode's index and matters to the Rules title: 4 gives Battle
    // Royale, and 0 gives Classic further down.
    EXPECT_EQ(page_title(MenuPage::Rules, 0, Lang::En, 4, nullptr, nullptr), "Rules - Battle Royale");
    EXPECT_EQ(page_title(MenuPage::Rules, 0, Lang::Pt, 4, nullptr, nullptr), "Regras - Battle Royale");
    EXPECT_EQ(page_title(MenuPage::Room, 0, Lang::En, 0, nullptr, nullptr), "Private room");
    EXPECT_EQ(page_title(MenuPage::Clan, 0, Lang::Es, 0, nullptr, nullptr), "Clan");
    // The profile title is the player's nick, so without online data it is empty.
    EXPECT_EQ(page_title(MenuPage::Profile, 0, Lang::En, 0, nullptr, nullptr), "");
    kestrova::client::online_menu::OnlineUi with_profile;
    with_profile.profile.nick = "MaluMineiro";
    EXPECT_EQ(page_title(MenuPage::Profile, 0, Lang::Pt, 0, nullptr, &with_profile), "MaluMineiro");

    kestrova::client::net::Net net;
    net.room.emplace();
    net.room->ranked = true;
    net.room->host = 0;
    net.room->you = 1;
    EXPECT_EQ(page_title(MenuPage::Room, 0, Lang::Es, 0, &net, nullptr), "Clasificatoria");
    // The context refers to net, so the later edits to net.room show in the next title without
    // rebuilding it. The suffix needs both an online room and a player who is not its host: you 1
    // with host 0 gets it, you 0 does not, and clearing online_room removes it again.
    TitleContext ctx{&net, nullptr, true};
    EXPECT_EQ(page_title_text(MenuPage::Rules, 0, Lang::En, 0, ctx), "Rules - Classic (read only)");
    net.room->you = 0;
    EXPECT_EQ(page_title_text(MenuPage::Rules, 0, Lang::En, 0, ctx), "Rules - Classic");
    ctx.online_room = false;
    net.room->you = 1;
    EXPECT_EQ(page_title_text(MenuPage::Rules, 0, Lang::En, 0, ctx), "Rules - Classic");
}

// Flattens hints into one string so that a single comparison covers pieces, order and labels.
// Angles print as <180>, captions as [Esc], and the English label closes each hint.
std::string hints_text(const std::vector<Hint>& hints) {
    std::string out;
    for (const Hint& h : hints) {
        for (const HintPiece& p : h.pieces) {
            if (const auto* angle = std::get_if<float>(&p.piece))
                out += "<" + std::to_string(int(*angle)) + ">";
            else
                out += "[" + std::string(std::get<std::string_view>(p.piece)) + "]";
        }
        out += std::string(menu_text(Lang::En, h.label)) + "; ";
    }
    return out;
}

TEST(Hints, CaptionsFollowTheDeviceAndNoticesReplaceTheHints) {
    EXPECT_EQ(hints_text(page_hints(MenuPage::Friends, InputKind::Keyboard, false)),
              "<0><180><270><90>select; [Q][E]switch tab; [Enter]confirm; [Esc]back; ");
    // Same groups in the same order as for the keyboard; just the captions change. Touch, below,
    // keeps the keyboard's Enter caption.
    EXPECT_EQ(hints_text(page_hints(MenuPage::Friends, InputKind::Gamepad, false)),
              "<0><180><270><90>select; [LB][RB]switch tab; [A]confirm; [B]back; ");
    EXPECT_EQ(hints_text(page_hints(MenuPage::Home, InputKind::Touch, false)),
              "<0><180><270><90>select; [Enter]confirm; ");
    EXPECT_EQ(hints_text(page_hints(MenuPage::Profile, InputKind::Keyboard, false)),
              "[Enter]confirm; [Esc]back; ");
    EXPECT_EQ(hints_text(page_hints(MenuPage::Shop, InputKind::Keyboard, true)),
              "<0><180>select; [Enter]confirm; [Esc]back; ");
    EXPECT_EQ(page_hints(MenuPage::PlayerControls, InputKind::Keyboard, false).size(), 3u);

    // A default capture waits for a key; setting device to 1 switches the wording to the gamepad.
    std::optional<BindCapture> capture = BindCapture{};
    EXPECT_EQ(hints_notice(Lang::En, capture, std::nullopt), "Press a key…\n(click or wait 5 s to cancel)");
    capture->device = 1;
    EXPECT_EQ(hints_notice(Lang::Pt, capture, std::nullopt),
              "Aperte um botão no controle…\n(clique ou espere 5 s para cancelar)");
    EXPECT_EQ(hints_notice(Lang::Es, std::nullopt, TextEdit{}),
              "Escribe el texto   Enter: confirmar   Esc: cancelar");
    // With neither a capture nor a text edit there is no notice, which leaves the place to the
    // usual hints.
    EXPECT_FALSE(hints_notice(Lang::En, std::nullopt, std::nullopt));
}

}  // namespace
