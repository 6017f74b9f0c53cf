// The community level's card and stats block: the compact count as a table,
// and what they show for rated, new and untagged levels.
#include "client/editor/hub/level_cards.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/editor/hub/thumbs.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/view/frame.hpp"
#include "client/ui/style.hpp"
#include "client/ui/widget_test_support.hpp"
#include "protocol/web_levels.hpp"

namespace {

namespace hub = kestrova::client::editor::hub;
using kestrova::client::Lang;

// Below ten thousand the count is rounded to tenths of a thousand and a zero tenth is dropped:
// 1049 is 10.49 tenths, so "1k", while 1050 is 10.5, so "1.1k". 9950 rounds up to "10k". In the
// larger rows the rest is cut off, not rounded: 1234567 gives 1234, not 1235. The last row is the
// largest 32-bit value, where adding 50 to round in 32 bits would overflow.
TEST(LevelCards, CompactCountsRoundToTenthsOfAThousand) {
    struct Case {
        std::int32_t count;
        const char *pt, *en;
    };
    const Case cases[] = {
        {-5, "-5", "-5"},          {999, "999", "999"},        {1000, "1 mil", "1k"},
        {1049, "1 mil", "1k"},     {1050, "1,1 mil", "1.1k"},  {9949, "9,9 mil", "9.9k"},
        {9950, "10 mil", "10k"},   {10049, "10 mil", "10k"},   {1234567, "1234 mil", "1234k"},
        {2147483647, "2147483 mil", "2147483k"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hub::compact_count_text(Lang::Pt, c.count), c.pt) << c.count;
        EXPECT_EQ(hub::compact_count_text(Lang::En, c.count), c.en) << c.count;
    }
    // Spanish shares the Portuguese form, with a decimal comma and "mil".
    EXPECT_EQ(hub::compact_count_text(Lang::Es, 1050), "1,1 mil");
}

class LevelBlocks : public widget_test::WidgetWorld {
protected:
    // The context points at members of the fixture, so it must not outlive the test body. The
    // language is Portuguese, which the expected texts below depend on.
    kestrova::client::editor::panels::PanelContext context() {
        kestrova::client::editor::panels::PanelContext c;
        c.assets = &assets;
        c.icons = &icons;
        c.frame = &frame;
        c.lang = Lang::Pt;
        c.thumbs = &thumbs;
        return c;
    }
    // Compares whole strings, so "4,3" on the card is not satisfied by the "4,3 (10)" of the stats
    // block.
    static bool has(const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }
    kestrova::client::editor::icons::Icons icons;
    kestrova::client::editor::view::Frame frame;
    kestrova::client::editor::hub_art::Thumbs thumbs;
};

TEST_F(LevelBlocks, ACardAndItsStatsShowRatingPlayersAndTags) {
    kestrova::protocol::LevelCard card;
    card.nome = "Ponte";
    card.autor = "Zeca";
    card.tipo = "arena";
    // 43 stars over 10 ratings make the 4,3 shown, and 1284 players are 12.84 tenths of a
    // thousand, which round to "1,3 mil". The tags are stored as plain keys and shown as accented
    // labels.
    card.estrelas_soma = 43;
    card.estrelas_n = 10;
    card.jogadores = 1284;
    card.etiquetas = {"caotico", "bonito"};
    const auto c = context();
    auto list = texts(build([&](kestrova::engine::ChildSpawner& p) {
        hub::build_level_card(p, c, 68, 77, 44, card, false, kestrova::client::editor::action::Back{});
    }));
    for (const char* s : {"Ponte", "@Zeca", "4,3", "1,3 mil", "Arena"}) EXPECT_TRUE(has(list, s)) << s;

    // The stats block is built from the same card but adds the number of ratings, the word for
    // players and the tags, which the check of the card above does not ask for.
    list = texts(build([&](kestrova::engine::ChildSpawner& p) { hub::spawn_level_stats_block(p, c, card, 140); }));
    for (const char* s : {"4,3 (10)", "1,3 mil jogadores", "Arena", "Caótico", "Bonito"}) EXPECT_TRUE(has(list, s)) << s;

    // A new level without tags: the word, the badge alone.
    card.estrelas_n = 2;
    // The star sum stays at 43, so it is the number of ratings, now 2, that turns the average into
    // "Novo".
    card.etiquetas.clear();
    card.tipo = "Arena";
    list = texts(build([&](kestrova::engine::ChildSpawner& p) { hub::spawn_level_stats_block(p, c, card, 140); }));
    EXPECT_TRUE(has(list, "Novo"));
    EXPECT_TRUE(has(list, "?")) << "a type with a capital letter is not known";
    EXPECT_FALSE(has(list, "Caótico"));
}

}  // namespace
