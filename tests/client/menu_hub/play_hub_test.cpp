// Home's play hub: where its parts stand, the cards' words in the three
// languages, the trophy milestones, and the page driven in the program.
#include "client/menu_hub/play_hub.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "client/audio/audio.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/panel.hpp"
#include "client/menu_scene/menu_scene.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/settings/store.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace hub = kestrova::client::menu_hub;
using client::menu::EntryKind;
using client::menu::Lang;
using client::menu::MenuPage;

// Each row gives a view size with its two switches, then the measures play_hub_layout must return
// exactly. The two 480-wide campaign rows differ in height alone and so show what a short view
// costs: from 270 down to 250 the squeeze goes from 0 to 12 and the gap from 8 to 6.
TEST(PlayHubLayout, ColumnsCardsAndSqueeze) {
    struct Case {
        float w, h;
        bool touch, campaign;
        float column, primary, friends, squeeze, gap;
        bool narrow;
    };
    const Case cases[] = {
        {400, 270, false, false, 118, 136, 146, 0, 8, false},
        {800, 450, false, false, 136, 174, 146, 0, 8, false},
        {480, 250, false, false, 136, 174, 134, 12, 6, false},
        {480, 270, false, true, 136, 174, 96, 0, 8, false},
        {480, 250, false, true, 136, 174, 88, 12, 6, false},
        {270, 480, true, false, 118, 124, 146, 0, 8, true},
    };
    for (const Case& c : cases) {
        const hub::PlayHubLayout l = hub::play_hub_layout(c.w, c.h, c.touch, c.campaign);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.campaign ? " campaign" : ""));
        EXPECT_EQ(l.column_width, c.column);
        EXPECT_EQ(l.primary_width, c.primary);
        // Standing alone, the friends card loses the whole squeeze: 146 - 12 = 134. With the
        // campaign it shares that height with the compact card, 88 + 6 + 40 = 134 in the short
        // view and 96 + 8 + 42 = 146 in the taller one, so changing one of the three numbers means
        // making up for it in the others.
        EXPECT_EQ(l.friends_height, c.friends);
        EXPECT_EQ(l.squeeze, c.squeeze);
        EXPECT_EQ(l.gap, c.gap);
        EXPECT_EQ(l.narrow, c.narrow);
    }
    // hero_top and column_top are compared with the layout's own top, so the test fixes how they
    // relate to it and leaves the value of top open.
    const hub::PlayHubLayout short_view = hub::play_hub_layout(480, 250, false, false);
    EXPECT_EQ(short_view.hero_top, short_view.top + 70);
    EXPECT_EQ(short_view.compact_height, 40);
    EXPECT_EQ(short_view.column_top, 40 + 0.35f * short_view.top - 6);
    EXPECT_EQ(hub::play_hub_layout(270, 480, true, false).narrow_width, 254);

    // The portrait column's cards all fit between the hero and the tab bar:
    // a 9:16 phone closes the gaps and trims each card a little.
    struct Column {
        float h;
        bool campaign;
        float gap, trim;
    };
    // At 480 high it is the campaign's fourth card that closes the gap to 4 and trims 3 off each
    // card. With three cards, or at 585, the gap of 8 stands and nothing is trimmed. At 400 the
    // gap stays at 4 and the trim grows to 8.
    for (const Column& c : {Column{480, true, 4, 3}, Column{480, false, 8, 0}, Column{585, true, 8, 0},
                            Column{400, true, 4, 8}}) {
        const hub::PlayHubLayout l = hub::play_hub_layout(270, c.h, true, c.campaign);
        SCOPED_TRACE(testing::Message() << "270x" << c.h << (c.campaign ? " campaign" : ""));
        EXPECT_EQ(l.card_gap, c.gap);
        EXPECT_EQ(l.card_trim, c.trim);
        const float cards = c.campaign ? 4 : 3;
        // The trim is taken once per card and the gap is counted between cards, so four cards have
        // three gaps. For the campaign at 480 the trims give back 4 * 3 = 12 and the gaps cost 3 *
        // 4 = 12, where untrimmed cards with gaps of 8 would cost 24: the column gets 24 shorter.
        const float used = 48 + 56 + 50 + (c.campaign ? l.compact_height : 0) - cards * l.card_trim +
                           (cards - 1) * l.card_gap + 14;
        // The fit is promised from 480 up. The 400 row checks only which gap and trim are chosen.
        if (c.h >= 480) {
            EXPECT_LE(used, c.h - hub::kNarrowColumnBottom - (l.top + hub::kNarrowColumnTop));
        }
    }
}

// Calls hub_tile_texts directly, without a program, so a changed word or accent in any row fails
// here with the card's title in the trace.
TEST(HubTileTexts, CardWordsInThreeLanguages) {
    // The touch layout is process-wide: a test before this one may leave it on.
    client::ui::set_touch_layout(false);
    struct Case {
        Lang lang;
        EntryKind kind;
        bool signed_in;
        std::string_view title, subtitle, badge, extra;
    };
    const Case cases[] = {
        {Lang::Pt, EntryKind::Play, false, "Jogar", "Contra bots ou amigos no mesmo PC", "LOCAL", ""},
        {Lang::En, EntryKind::Play, false, "Play", "Against bots or friends on one PC", "LOCAL", ""},
        {Lang::Es, EntryKind::Play, false, "Jugar", "Contra bots o amigos en un PC", "LOCAL", ""},
        {Lang::Pt, EntryKind::Ranked, false, "Ranqueada", "Suba de liga em 4 modos", "ONLINE", "Entre na conta para jogar"},
        {Lang::En, EntryKind::Ranked, false, "Ranked", "Climb the leagues in 4 modes", "ONLINE", "Sign in to play"},
        {Lang::Es, EntryKind::Ranked, false, "Clasificatoria", "Sube de liga en 4 modos", "EN LÍNEA", "Inicia sesión para jugar"},
        {Lang::En, EntryKind::Ranked, true, "Ranked", "Climb the leagues in 4 modes", "ONLINE", "Loading…"},
        {Lang::Pt, EntryKind::WithFriends, false, "Com amigos", "Crie uma sala e mande o link", "ONLINE", ""},
        {Lang::En, EntryKind::WithFriends, false, "With friends", "Create a room, send the link", "ONLINE", ""},
        {Lang::Es, EntryKind::Shop, false, "Con amigos", "Crea una sala y manda el enlace", "EN LÍNEA", ""},
        {Lang::En, EntryKind::Campaign, false, "Campaign", "Local & online with friends", "", ""},
    };
    for (const Case& c : cases) {
        // A null online state is valid input. The ranked card then asks for the sign-in when
        // signed_in is false and says it is loading when signed_in is true, since there is no
        // account to read a league from.
        const hub::HubTileTexts t = hub::hub_tile_texts(c.lang, nullptr, c.signed_in, c.kind);
        SCOPED_TRACE(std::string(c.title));
        EXPECT_EQ(t.title, c.title);
        EXPECT_EQ(t.subtitle, c.subtitle);
        EXPECT_EQ(t.badge, c.badge);
        // The extra line is optional. A missing one and an empty one pass as the same here, which
        // lets the table use "" for cards without it.
        EXPECT_EQ(t.extra.value_or(""), c.extra);
    }
    client::online_menu::OnlineUi online;
    // An account that has arrived but holds no ratings is a state of its own: the card says there
    // are no matches instead of loading, and the best tier falls to 0.
    online.account.emplace().nick = "Mina";
    EXPECT_EQ(hub::hub_tile_texts(Lang::Pt, &online, true, EntryKind::Ranked).extra, "sem partidas");
    EXPECT_EQ(hub::best_ranked_tier(&online), 0);
    // In the touch layout the Play card speaks of bots only and drops the friends on one PC. The
    // flag is put back right after the check, and because EXPECT does not stop the test, that
    // happens even when the words are wrong.
    client::ui::set_touch_layout(true);
    EXPECT_EQ(hub::hub_tile_texts(Lang::Es, nullptr, false, EntryKind::Play).subtitle, "Tú contra los bots");
    client::ui::set_touch_layout(false);
}

TEST(HubTileTexts, TheRankedCardNamesTheBestPlayedLeague) {
    client::online_menu::OnlineUi online;
    // This refers to the list inside the account, so each assignment below changes what
    // hub_tile_texts and best_ranked_tier read. Emplacing the account again would leave the
    // reference dangling.
    auto& modes = online.account.emplace().modes;
    const auto rating = [](const char* mode, std::int32_t points, std::uint32_t games) {
        kestrova::protocol::ModeRating r;
        r.mode = mode;
        r.points = points;
        r.games = games;
        return r;
    };
    // Twelve games at 1290 in one mode; a higher mode never played does not count.
    modes = {rating("classic", 1290, 12), rating("deathmatch", 2500, 0), rating("gold", 400, 3)};
    // One set of ratings is read in three languages: the league's name is translated and its
    // division numeral stays the same.
    const std::pair<Lang, const char*> labels[] = {{Lang::Pt, "Ouro I"}, {Lang::En, "Gold I"}, {Lang::Es, "Oro I"}};
    for (const auto& [lang, label] : labels)
        EXPECT_EQ(hub::hub_tile_texts(lang, &online, true, EntryKind::Ranked).extra, label);
    EXPECT_EQ(hub::best_ranked_tier(&online), 4);
    // One game is enough for a mode to count. 1799 and 1800 stand on both sides of a league
    // border: one point turns Diamond III into the top name seen here, which carries no division
    // numeral and is tier 6.
    modes = {rating("paint", 1799, 1)};
    EXPECT_EQ(hub::hub_tile_texts(Lang::En, &online, true, EntryKind::Ranked).extra, "Diamond III");
    modes = {rating("paint", 1800, 1)};
    EXPECT_EQ(hub::hub_tile_texts(Lang::Pt, &online, true, EntryKind::Ranked).extra, "Diamante Negro");
    EXPECT_EQ(hub::best_ranked_tier(&online), 6);
    // Points can be negative. They are held at the lowest league, so -40 reads as its first
    // division and tier 0 instead of an index below the table.
    modes = {rating("paint", -40, 5)};
    EXPECT_EQ(hub::hub_tile_texts(Lang::Es, &online, true, EntryKind::Ranked).extra, "Grava I");
    EXPECT_EQ(hub::best_ranked_tier(&online), 0);
}

TEST(TrophyMilestones, NextThresholdAndProgress) {
    // A milestone that is reached counts as done: 99 still aims at 100, while 100 already aims at
    // 200. Negative counts aim at the first one, and past the last the answer stays at 2400, so
    // callers get a threshold for 2500 too.
    const std::pair<int, unsigned> next[] = {{-5, 100}, {0, 100}, {99, 100}, {100, 200}, {449, 450}, {450, 600}, {2399, 2400}, {2500, 2400}};
    for (const auto& [t, n] : next) EXPECT_EQ(hub::next_milestone(t), n) << t;
    // Progress is held between 0 and 1 at both ends. 225 gives 0.75, which is 225 / 300: the share
    // is counted from zero, not from the milestone last passed.
    EXPECT_EQ(hub::trophy_progress(-40), 0);
    EXPECT_EQ(hub::trophy_progress(2500), 1);
    EXPECT_FLOAT_EQ(hub::trophy_progress(225), 0.75f);
}

// The flag in the last argument changes the English leaderboard label from the plural to the
// singular.
TEST(HubTabLabel, RanksOnlyInlineInEnglish) {
    EXPECT_EQ(hub::hub_tab_label(Lang::En, EntryKind::Leaderboard, false), "Ranks");
    EXPECT_EQ(hub::hub_tab_label(Lang::En, EntryKind::Leaderboard, true), "Rank");
    EXPECT_EQ(hub::hub_tab_label(Lang::Pt, EntryKind::Clan, false), "Clã");
    EXPECT_EQ(hub::hub_tab_label(Lang::Es, EntryKind::Quit, false), "Opciones");
}

// The plate under the hero names the worn skin in the language, else the race.
TEST(HeroLabel, WornSkinByItsNameElseTheRace) {
    client::settings::Settings s;
    s.looks.race = kestrova::protocol::Race::Anao;
    EXPECT_EQ(hub::hero_label(Lang::En, s), "Dwarf");
    // The race set above stays a dwarf, so these checks also prove that a worn skin wins over the
    // race. The skin is stored by its id and the name is looked up for each language.
    s.looks.skin = "capivara";
    EXPECT_EQ(hub::hero_label(Lang::Pt, s), "Capivara");
    EXPECT_EQ(hub::hero_label(Lang::Es, s), "Carpincho");
    // An unknown skin id shows a question mark. It does not fall back to the race, although one is
    // set.
    s.looks.skin = "no-such-skin";
    EXPECT_EQ(hub::hero_label(Lang::En, s), "?");
}

TEST(StatusTone, InformationErrorAndNeutral) {
    using kestrova::engine::render::srgb;
    EXPECT_EQ(hub::status_tone_color(0), srgb(0.70f, 0.85f, 1.0f, 1));
    // The second argument is the opacity and is 1 when left out. It changes the alpha alone, not
    // the tone's red, green and blue.
    EXPECT_EQ(hub::status_tone_color(1, 0.75f), srgb(1.0f, 0.55f, 0.50f, 0.75f));
    EXPECT_EQ(hub::status_tone_color(2), hub::status_tone_color(7)) << "any other tone is neutral";
    EXPECT_EQ(hub::status_tone_color(2), srgb(0xA8 / 255.0f, 0xB6 / 255.0f, 0xD2 / 255.0f, 1));
}

// Runs the real program without a window and drives Home through injected input. The helpers find
// nodes by the kind of their entry instead of by position, so the tests survive a change in the
// order of the cards.
class PlayHubProgram : public kestrova::testing::HeadlessProgramTest {
  protected:
    // No check reads a picture.
    PlayHubProgram() { no_pictures = true; }
    // Each key gets a frame of its own, so a later key acts on the page and selection the earlier
    // one left.
    void keys(std::initializer_list<engine::KeyCode> list) {
        for (engine::KeyCode k : list) {
            engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), k);
            application.update();
        }
    }
    // Reading takes the sounds heard since the last read. That is why the tests also call it and
    // drop the result: it clears what came before the step they want to measure.
    std::vector<int> sfx() {
        std::vector<int> out;
        for (const auto& m : world().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    template <typename M>
    std::vector<M> messages() {
        std::vector<M> out;
        for (const auto& m : world().read_messages<M>()) out.push_back(m);
        return out;
    }
    const client::menu::MenuState& state() { return world().resource<client::menu::MenuState>(); }
    // Built anew at each call from the current page and context, since the list changes with the
    // page and with the campaign hook. An index from an earlier list must not be kept across such
    // a change.
    std::vector<client::menu::MenuEntry> entries() {
        return client::menu::page_entries(state().page, state().arg, kestrova::core::Mode::Classic,
                                          client::menu::page_context(world(), state()), false);
    }
    EntryKind selected_kind() { return entries().at(state().selected).kind; }
    // A kind that is not on the page fails the test and then yields 0, so the run continues on the
    // first entry with the failure already reported.
    std::size_t index_of(EntryKind kind) {
        const auto list = entries();
        const auto at = hub::find_entry(list, kind);
        EXPECT_TRUE(at.has_value()) << int(kind);
        return at.value_or(0);
    }
    // Writes the selection directly instead of walking there with arrows, so a test can reach an
    // entry without depending on the route between cards.
    void select(EntryKind kind) {
        world().resource_mut<client::menu::MenuState>()->selected = index_of(kind);
        application.update();
        application.update();
    }
    // The node built for the page's entry of that kind.
    engine::Entity node_of(EntryKind kind) {
        const std::size_t index = index_of(kind);
        engine::Entity found = engine::Entity::null();
        world().query<const client::ui::Selectable>().each(
            [&](engine::Entity e, const client::ui::Selectable& r) {
                // A node carries the index of its entry in the page's list. The match holds only
                // while entries() gives the same list the page was built from.
                if (r.index == index) found = e;
            });
        EXPECT_FALSE(found.is_null()) << int(kind);
        return found;
    }
    // The node's height in UI pixels.
    float height_of(engine::Entity e) {
        const auto* n = world().get<engine::ui::ComputedNode>(e);
        return n ? n->height * n->inverse_scale_factor : 0;
    }
    // `last`: the press ends the program, and its frame is the last one run
    // (the renderer lets go of the device at the end of it).
    void click(engine::Entity e, bool last = false) {
        // The box is copied because the updates below may rebuild the page and remove the node.
        // The entity must already have been laid out, since the result is used without a check.
        const auto box = *world().get<engine::ui::ComputedNode>(e);
        auto& in = *world().resource_mut<engine::InjectedInput>();
        engine::inject_cursor(in, {box.x + box.width / 2, box.y + box.height / 2});
        // The cursor needs a frame at its new place before the button goes down, so that the press
        // finds the node already hovered.
        application.update();
        engine::inject_mouse_button(in, engine::MouseButton::Left, true);
        application.update();
        if (last) return;
        engine::inject_mouse_button(in, engine::MouseButton::Left, false);
        application.update();
        application.update();
    }
    // The whole text must match, so "Campaign" is not found inside a longer sentence. It looks at
    // every interface text in the world, not only at the menu's.
    bool shows(const std::string& text) {
        bool found = false;
        world().query<const engine::text::Text, engine::With<engine::ui::Node>>().each(
            [&](const engine::text::Text& t) { found = found || t.value == text; });
        return found;
    }
};

// Without the campaign, Play is the primary card and Home opens on it.
bool campaign_off(const engine::World&) { return false; }

// Walks from the Play card to the neighbours the arrows reach. The selection is set back to 0
// between the parts, so each starts from the first card whatever the one before did.
TEST_F(PlayHubProgram, CardsPlateAndButtons) {
    world().resource_mut<client::menu::Hooks>()->campaign_available = campaign_off;
    application.update();
    sfx();
    ASSERT_EQ(selected_kind(), EntryKind::Play);
    keys({engine::KeyCode::ArrowRight});
    EXPECT_EQ(selected_kind(), EntryKind::Ranked);
    sfx();
    keys({engine::KeyCode::Enter});
    EXPECT_EQ(sfx(), std::vector<int>{18});
    EXPECT_EQ(state().page, MenuPage::SignIn) << "signed out, the league page waits for the sign-in";
    keys({engine::KeyCode::Escape});
    EXPECT_EQ(state().page, MenuPage::Home);

    world().resource_mut<client::menu::MenuState>()->selected = 0;
    application.update();
    keys({engine::KeyCode::ArrowUp});
    ASSERT_EQ(selected_kind(), EntryKind::Race);
    keys({engine::KeyCode::ArrowRight});
    EXPECT_EQ(world().resource<client::settings::Settings>().looks.race, kestrova::protocol::Race::Humano)
        << "nothing unlocked: the step lands on the miner again";

    world().resource_mut<client::menu::MenuState>()->selected = 0;
    application.update();
    keys({engine::KeyCode::Enter});
    EXPECT_EQ(state().page, MenuPage::NewMatch);
}

TEST_F(PlayHubProgram, PlateCheersTheOnlineEntriesAreRefusedAndTheTopBarButtonsWork) {
    application.update();
    select(EntryKind::Race);
    messages<client::audio::PlaySynth>();
    messages<client::audio::PlayVoice>();
    keys({engine::KeyCode::Enter});
    const auto synth = messages<client::audio::PlaySynth>();
    ASSERT_EQ(synth.size(), 1u);
    EXPECT_EQ(synth[0].jingle, 7);
    const auto voice = messages<client::audio::PlayVoice>();
    ASSERT_EQ(voice.size(), 1u);
    EXPECT_EQ(voice[0].race, 0);
    EXPECT_EQ(voice[0].kind, 3) << "the cheer line";
    EXPECT_GT(world().resource<client::menu_scene::HeroCheer>().secs, 0.9f) << "the stage's hero cheers (1.05 s)";

    // Nothing unlocked: a step keeps the miner and cheers; the settings are
    // as they were, so nothing is written.
    const auto saved = root_ / "kestrova" / "settings.json";
    // The file is removed first so that its later existence can only mean a write made by the step
    // under test.
    std::filesystem::remove(saved);
    keys({engine::KeyCode::ArrowLeft});
    application.update();
    EXPECT_TRUE(shows("Sapper"));
    EXPECT_EQ(messages<client::audio::PlaySynth>().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(saved));
    // A race unlocked: the step changes the race, and the settings are written.
    world().resource_mut<client::settings::Settings>()->unlocked_races.push_back(kestrova::protocol::Race::Goblin);
    // This frame lets a save caused by the direct edit above happen before the file is removed.
    // Without it that save could pass for the one made by the arrow key.
    application.update();
    std::filesystem::remove(saved);
    keys({engine::KeyCode::ArrowLeft});
    application.update();
    EXPECT_EQ(world().resource<client::settings::Settings>().looks.race, kestrova::protocol::Race::Goblin);
    // The next line reads the file and uses the parsed result unchecked, so the test must stop
    // here when nothing was written.
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(client::settings::settings_from_json(read(saved))->looks.race, kestrova::protocol::Race::Goblin);
    // The plate goes back to its first state, so the page checks below do not run with an extra
    // race.
    world().resource_mut<client::settings::Settings>()->looks.race = kestrova::protocol::Race::Humano;
    world().resource_mut<client::settings::Settings>()->unlocked_races.clear();
    application.update();

    // The shop opens its page, and Esc comes back.
    select(EntryKind::Shop);
    sfx();
    keys({engine::KeyCode::Enter});
    EXPECT_EQ(sfx(), std::vector<int>{18});
    EXPECT_EQ(state().page, MenuPage::Shop);
    keys({engine::KeyCode::Escape});
    application.update();
    ASSERT_EQ(state().page, MenuPage::Home);
    // With friends opens the players page, and Esc comes back.
    select(EntryKind::WithFriends);
    sfx();
    keys({engine::KeyCode::Enter});
    EXPECT_EQ(sfx(), std::vector<int>{18});
    EXPECT_EQ(state().page, MenuPage::Players);
    keys({engine::KeyCode::Escape});
    application.update();
    ASSERT_EQ(state().page, MenuPage::Home);
    // The Ranking tab opens the leaderboard, and Esc comes back.
    select(EntryKind::Leaderboard);
    keys({engine::KeyCode::Enter});
    EXPECT_EQ(state().page, MenuPage::Leaderboard);
    keys({engine::KeyCode::Escape});
    application.update();
    ASSERT_EQ(state().page, MenuPage::Home);

    click(node_of(EntryKind::Options));
    EXPECT_EQ(state().page, MenuPage::Options);
    keys({engine::KeyCode::Escape});
    application.update();
    ASSERT_EQ(state().page, MenuPage::Home);
    // Nothing so far may have asked for the exit. Only then does the code found after the next
    // click belong to the Quit button, which acts on the press itself: the click returns before
    // any release.
    EXPECT_FALSE(application.exit_requested().has_value());
    click(node_of(EntryKind::Quit), true);
    EXPECT_EQ(application.exit_requested(), std::optional<int>(0));
}

// The campaign switched on: Campaign is the primary card with its ribbon,
// With friends shrinks and the compact Play card follows it.
bool campaign_always_on(const engine::World&) { return true; }

TEST_F(PlayHubProgram, CampaignHookGivesTheFourCardLayout) {
    world().resource_mut<client::menu::Hooks>()->campaign_available = campaign_always_on;
    application.update();
    application.update();
    const auto list = entries();
    ASSERT_GE(list.size(), 4u);
    EXPECT_EQ(list[0].kind, EntryKind::Campaign);
    EXPECT_EQ(state().selected, 0u);
    EXPECT_TRUE(shows("Campaign")) << "the ribbon";
    EXPECT_TRUE(shows("Free play")) << "the compact Play card";
    // The with-friends card and the compact Play card with the gap of 8 between them make 96 + 8 +
    // 42 = 146, the height the Ranked card keeps.
    EXPECT_FLOAT_EQ(height_of(node_of(EntryKind::WithFriends)), 96);
    EXPECT_FLOAT_EQ(height_of(node_of(EntryKind::Play)), 42);
    EXPECT_FLOAT_EQ(height_of(node_of(EntryKind::Ranked)), 146);
    select(EntryKind::Play);
    keys({engine::KeyCode::Enter});
    application.update();
    EXPECT_EQ(state().page, MenuPage::NewMatch) << "the compact card plays as the primary one did";
}

}  // namespace
