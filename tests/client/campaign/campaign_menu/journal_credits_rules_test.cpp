// The Mine Journal's and the credits' pure rules: the rows a page shows, the
// chapter titles, the roll's lines and heights, its top over time and the
// picture's fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/campaign/campaign_menu/credits_page.hpp"
#include "client/campaign/campaign_menu/journal_page.hpp"
#include "client/campaign/campaign_story/animation.hpp"

namespace journal_credits_rules {

namespace cm = kestrova::client::campaign_menu;
namespace cs = kestrova::client::campaign_story;
using kestrova::client::Lang;

// The expected windows read as selected row, first row shown and the end, which is exclusive. The
// first row is the selection minus 3, held at 0 near the top and at count minus 6 near the bottom:
// of 15 entries with 9 selected, rows 6 to 11 show, while 14 selected starts at 9 rather than 11.
TEST(JournalRules, SixRowsWithTheFocusFourthWhereTheListAllows) {
    struct Case {
        std::size_t count, selected;
        cm::JournalWindow window;
    };
    // A selection past the end falls back to the last entry, so 40 of 15 becomes 14. An empty list
    // must give zeros throughout whatever was selected, since count minus 1 would wrap around in
    // an unsigned size.
    const Case cases[] = {
        {15, 0, {0, 0, 6}},   {15, 3, {3, 0, 6}},   {15, 4, {4, 1, 7}},  {15, 9, {9, 6, 12}},
        {15, 14, {14, 9, 15}}, {15, 40, {14, 9, 15}}, {6, 5, {5, 0, 6}},   {7, 6, {6, 1, 7}},
        {0, 3, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cm::journal_window(c.count, c.selected), c.window) << c.count << " " << c.selected;
}

// The row count is the number the window takes as its third argument, so the two rules are checked
// together here; without that argument the window shows six.
TEST(JournalRules, AnUprightScreenShowsTheRowsThatFitAndAWideOneSix) {
    struct Case {
        float width, height;
        bool touch;
        std::size_t rows;
    };
    // Touch matters only on an upright screen with room to spare: at 270 by 480 it leaves 11 rows
    // instead of 12. The 200 by 201 case is upright by a single unit and still gets the minimum of
    // six.
    const Case cases[] = {
        {480, 270, false, 6}, {480, 360, false, 6}, {800, 600, false, 6},  // wide: six, however tall
        {270, 480, true, 11},  {270, 480, false, 12},                       // upright: what fits
        {270, 300, true, 6},   {200, 201, false, 6},                        // upright but short: never fewer
    };
    for (const Case& c : cases)
        EXPECT_EQ(cm::journal_rows(c.width, c.height, c.touch), c.rows) << c.width << "x" << c.height << " " << c.touch;
    // The window and its paging follow the number: eleven rows, the focus kept in view to the end.
    EXPECT_EQ(cm::journal_window(15, 0, 11), (cm::JournalWindow{0, 0, 11}));
    // The last page stays full: the end is held at 15, so the first row is 15 - 11 = 4 and not 14
    // - 3 = 11.
    EXPECT_EQ(cm::journal_window(15, 14, 11), (cm::JournalWindow{14, 4, 15}));
    EXPECT_EQ(cm::journal_window(11, 10, 11), (cm::JournalWindow{10, 0, 11})) << "one page, no pager needed";
}

// A title depends on the language, the story id and the known flag. Among these cases the flag
// changes the title of one id, final-ouro, which reads as the golden heart until it is set.
TEST(JournalRules, ChapterTitlesByStory) {
    struct Case {
        const char* story;
        bool known;
        const char *pt, *en, *es;
    };
    // Several ids may share a title, as boca-fim and perfuratriz do. An id must match whole:
    // prologo-extra gets the question marks although it begins with a listed id, and the known
    // flag does not help it.
    const Case cases[] = {
        {"prologo", false, "Prólogo · Queda no Poço", "Prologue · Down the Shaft", "Prólogo · Caída al Pozo"},
        {"boca-fim", false, "Boca da Mina · A Trégua", "Mine Mouth · The Truce", "Boca de la Mina · La Tregua"},
        {"paiol", false, "2A · O Paiol", "2A · Powder Magazine", "2A · El Polvorín"},
        {"cristal", false, "2B · Gruta de Cristal", "2B · Crystal Grotto", "2B · Gruta de Cristal"},
        {"recruta-anao", false, "Prof. 2 · O Velho Engenheiro", "Depth 2 · The Old Engineer", "Prof. 2 · El Viejo Ingeniero"},
        {"britagem", false, "3A · A Britagem", "3A · Crushing Plant", "3A · La Trituradora"},
        {"escorada", false, "3B · Mina Escorada", "3B · Shored Mine", "3B · Mina Apuntalada"},
        {"recruta-esqueleto", false, "Prof. 3 · Turno de 30 Anos", "Depth 3 · 30-Year Shift", "Prof. 3 · Turno de 30 Años"},
        {"ramal", false, "4A · O Ramal", "4A · Rail Spur", "4A · El Ramal"},
        {"gaiolas", false, "4B · Poço das Gaiolas", "4B · Cage Shaft", "4B · Pozo de las Jaulas"},
        {"termal", false, "5A · Fonte Termal", "5A · Hot Spring", "5A · Fuente Termal"},
        {"alagada", false, "5B · Gruta Alagada", "5B · Flooded Grotto", "5B · Gruta Anegada"},
        {"coracao", false, "6 · Coração da Mina", "6 · Heart of the Mine", "6 · Corazón de la Mina"},
        {"final-ouro", false, "Final · Coração Dourado", "Ending · Golden Heart", "Final · Corazón Dorado"},
        {"final-ouro", true, "Final · Ouro de Tolo", "Ending · Fool's Gold", "Final · Oro de Tontos"},
        {"final-verdadeiro", true, "Final Verdadeiro · Amanhecer", "True Ending · Daybreak", "Final Verdadero · Amanecer"},
        // The carried content's names of the scenes after the drill and depths 2 and 4.
        {"perfuratriz", false, "Boca da Mina · A Trégua", "Mine Mouth · The Truce", "Boca de la Mina · La Tregua"},
        {"profundidade-2", false, "Prof. 2 · O Velho Engenheiro", "Depth 2 · The Old Engineer", "Prof. 2 · El Viejo Ingeniero"},
        {"profundidade-4", false, "Prof. 4 · Mais Fundo", "Depth 4 · Deeper Down", "Prof. 4 · Más Hondo"},
        {"prologo-extra", true, "???", "???", "???"},
        {"", false, "???", "???", "???"},
    };
    // The id is printed on failure because one loop covers the whole table; final-ouro appears
    // twice, so there the expected title tells the rows apart.
    for (const Case& c : cases) {
        EXPECT_EQ(cm::chapter_title(Lang::Pt, c.story, c.known), c.pt) << c.story;
        EXPECT_EQ(cm::chapter_title(Lang::En, c.story, c.known), c.en) << c.story;
        EXPECT_EQ(cm::chapter_title(Lang::Es, c.story, c.known), c.es) << c.story;
    }
}

TEST(CreditsRules, TheRollsLinesAndHeights) {
    const std::vector<cm::CreditLine> lines = cm::credit_lines(Lang::En, 1);
    ASSERT_EQ(lines.size(), 22u);
    // The same 310 is the height used in the next test to tell when the roll has left the screen,
    // so a change to the lines or their sizes must be carried over there.
    EXPECT_EQ(cm::credits_height(lines), 310.0f);
    EXPECT_EQ(lines[0].text, "Kestrova");
    EXPECT_EQ(lines[1].text, "The true ending");
    EXPECT_EQ(cm::credit_lines(Lang::Pt, 1)[1].text, "Final verdadeiro");
    EXPECT_EQ(cm::credit_lines(Lang::Es, 1)[1].text, "Final verdadero");
    EXPECT_EQ(cm::credit_lines(Lang::Pt, 0)[1].text, "Final do ouro de tolo");
    const std::vector<std::pair<std::size_t, std::string>> fixed{
        {4, "A game by"}, {7, "Made with"}, {10, "The game, levels and bosses"}, {13, "The pixel art"},
        {14, "drawn by code"}, {15, ""}, {16, "The soundtrack and sound effects"}, {17, "synthesized by code"},
        {20, "Thanks for going down the mine."}, {21, "The mine stays open."}};
    for (const auto& [i, text] : fixed) EXPECT_EQ(lines[i].text, text) << i + 1;
    EXPECT_EQ(cm::credit_lines(Lang::Es, 0)[17].text, "sintetizados por código");
    EXPECT_EQ(cm::credit_lines(Lang::Pt, 0)[20].text, "Obrigado por descer a mina.");
    // Small text grows on touch and large text does not: 7 gains 1.5, 11 gains 1, and from 13 on
    // the listed sizes stay as they are.
    for (const auto& [size, touch] : {std::pair{7.0f, 8.5f}, {8.0f, 9.5f}, {10.0f, 11.5f}, {11.0f, 12.0f},
                                      {13.0f, 13.0f}, {20.0f, 20.0f}})
        EXPECT_EQ(cm::credits_touch_size(size), touch) << size;
}

// The top starts 14 above the bottom edge, or 38 with touch, and rises 24 per unit of time: at 10
// it is 796 - 240 = 556. A negative time counts as zero.
TEST(CreditsRules, TheColumnRisesFromTheBottomAndThePictureCovers) {
    EXPECT_EQ(cs::credits_top(810, false, 0), 796.0f);
    EXPECT_EQ(cs::credits_top(810, true, 0), 772.0f);
    EXPECT_EQ(cs::credits_top(810, false, -5), 796.0f) << "a start still to come";
    EXPECT_EQ(cs::credits_top(810, false, 10), 556.0f);
    // The roll has left once the top is past -12 - 310.
    EXPECT_GT(cs::credits_top(810, false, 46.5f), -322.0f);
    // At 46.5 the top is 796 - 1116 = -320, still short of the limit; at 46.6 it is -322.4, just
    // past it.
    EXPECT_LT(cs::credits_top(810, false, 46.6f), -322.0f);
    // A lower canvas starts the roll nearer the top, so it ends sooner: 256 - 24 * 24 = -320, and
    // a tenth later -322.4.
    EXPECT_GT(cs::credits_top(270, false, 24.0f), -322.0f);
    EXPECT_LT(cs::credits_top(270, false, 24.1f), -322.0f);
    // The picture is slightly wider than 16:9, so filling the height of 900 gives a width of
    // 1607.14. The excess of 7.14 is split between both sides, hence the negative left.
    const cm::PictureFit fit = cm::credits_picture(1600, 900);
    EXPECT_NEAR(fit.width, 1607.14f, 0.01f);
    EXPECT_EQ(fit.height, 900.0f);
    EXPECT_NEAR(fit.left, -3.57f, 0.01f);
    EXPECT_EQ(fit.top, 0.0f);
    // Upright, the whole picture across the width, as much backdrop above as below.
    const cm::PictureFit tall = cm::credits_picture(270, 480);
    EXPECT_EQ(tall.left, 0.0f);
    EXPECT_EQ(tall.width, 270.0f);
    EXPECT_NEAR(tall.height, 151.2f, 0.01f);
    EXPECT_NEAR(tall.top, 164.4f, 0.01f);
    EXPECT_NEAR(480 - tall.top - tall.height, tall.top, 0.01f);
    // A square canvas is the boundary between the two fits. Showing the whole picture across 600
    // would make it only 336 high.
    const cm::PictureFit square = cm::credits_picture(600, 600);
    EXPECT_EQ(square.height, 600.0f) << "no taller than wide: it still covers";
}

}  // namespace journal_credits_rules
