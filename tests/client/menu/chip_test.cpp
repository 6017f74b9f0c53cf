/*
 * Checks how player_chip turns a ChipInput into the account chip's name, second line, face, frame,
 * coins, trophies and league. Both tests keep one input and change it step by step, so a later
 * check also depends on fields set earlier. Looks and Account are passed by pointer and edited in
 * place between calls.
 */
#include "client/menu/chip.hpp"

#include <gtest/gtest.h>

#include "protocol/cosmetics.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::menu {
namespace {

TEST(PlayerChip, Guest) {
    protocol::Looks looks;
    looks.race = protocol::Race::Anao;
    ChipInput in;
    in.looks = &looks;
    // A name made of blanks counts as no name.
    in.player_name = "   ";
    Chip c = player_chip(in);
    EXPECT_EQ(c.name, "Guest");
    EXPECT_EQ(c.line, "Sign in or sign up");
    EXPECT_TRUE(c.invite);
    EXPECT_EQ(c.face, 9958u + 161u * 2u);
    EXPECT_FALSE(c.coins);
    EXPECT_EQ(c.trophies, 0);

    // The padding goes before the length is cut: the 20 letters left become the first 13 and an
    // ellipsis.
    in.player_name = "  abcdefghijklmnopqrst ";
    in.lang = Lang::Pt;
    c = player_chip(in);
    EXPECT_EQ(c.name, "abcdefghijklm…");
    EXPECT_EQ(c.line, "Entrar ou criar conta");

    // A skin not in the catalogue falls back to the race; a frame of picture
    // index 9 or more shows none.
    looks.skin = "no_such_skin";
    // Positions count frame rows alone, in catalogue order. The tenth stays empty in a shorter
    // catalogue, and its check is then skipped.
    std::optional<std::string> tenth_frame, first_frame;
    int frames = 0;
    for (const auto& row : protocol::cosmetic_catalogue()) {
        if (row.slot != protocol::CosmeticSlot::Frame) continue;
        if (frames == 0) first_frame = std::string(row.key);
        if (frames == 9) tenth_frame = std::string(row.key);
        ++frames;
    }
    ASSERT_TRUE(first_frame);
    looks.frame = first_frame;
    c = player_chip(in);
    EXPECT_EQ(c.face, 9958u + 161u * 2u);
    EXPECT_EQ(c.frame, 9740u);
    if (tenth_frame) {
        looks.frame = tenth_frame;
        EXPECT_FALSE(player_chip(in).frame);
    }
    for (const auto& row : protocol::cosmetic_catalogue())
        if (row.slot == protocol::CosmeticSlot::Skin) {
            looks.skin = std::string(row.key);
            break;
        }
    EXPECT_EQ(player_chip(in).face, 9587u);
}

TEST(PlayerChip, SignedIn) {
    ChipInput in;
    in.signed_in = true;
    Chip c = player_chip(in);
    EXPECT_EQ(c.name, "Account");
    EXPECT_EQ(c.line, "Loading…");
    EXPECT_FALSE(c.invite);
    in.server_name = "miner_on_server";
    in.offline = true;
    c = player_chip(in);
    EXPECT_EQ(c.name, "miner_on_serv…");
    EXPECT_EQ(c.line, "Account (offline)");
    in.shop_coins = 5;
    in.shop_diamonds = 7;
    c = player_chip(in);
    EXPECT_EQ(c.coins, 5u);
    EXPECT_EQ(c.diamonds, 7u);
    EXPECT_EQ(c.name, "miner_on_serv…");

    protocol::Account a;
    a.nick = "Digger";
    a.coins = 10;
    a.all_time_peak = 50;
    a.clan = protocol::ClanEmblem{3, 4};
    a.modes.push_back({"classic", 900, std::nullopt, 120, 0, 0, 0, 0});
    in.account = &a;
    // With the shop's amounts cleared, the coins must come from the account: 10, not the 5 shown
    // before.
    in.shop_coins.reset();
    in.shop_diamonds.reset();
    c = player_chip(in);
    EXPECT_EQ(c.name, "Digger");
    EXPECT_EQ(c.line, "no games yet");  // points without games do not count
    EXPECT_EQ(c.trophies, 120);         // but their peak does
    EXPECT_EQ(c.coins, 10u);
    EXPECT_EQ(c.clan, (protocol::ClanEmblem{3, 4}));
    EXPECT_FALSE(c.league);
    // This mode has games, so its 1799 points give the line and league, while the trophies' peak
    // came from the mode without games.
    a.modes.push_back({"paint", 1799, std::nullopt, 10, 0, 0, 4, 1});
    c = player_chip(in);
    EXPECT_EQ(c.line, "Diamond III");
    EXPECT_EQ(c.league, 5);
    EXPECT_NE(chip_key(c), chip_key(player_chip(ChipInput{})));
}

}  // namespace
}  // namespace kestrova::client::menu
