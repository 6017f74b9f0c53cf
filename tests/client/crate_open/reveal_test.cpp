// The crate screen's rules: words, pictures, chips, the crate's pose and the
// confetti's flight.

#include <gtest/gtest.h>

#include <cmath>

#include "client/crate_open/reveal.hpp"
#include "client/ui/scaled_text.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::crate_open {
namespace {

using protocol::CrateTier;

TEST(CrateReveal, WordsAndPicturesByPhase) {
    EXPECT_EQ(tier_name(CrateTier::Wood, Lang::Pt), "CAIXOTE DE MADEIRA");
    EXPECT_EQ(tier_name(CrateTier::Kelmit, Lang::En), "KELMIT MINE CRATE");
    EXPECT_EQ(tier_look(CrateTier::Wood).first_sprite, 10480);
    EXPECT_EQ(tier_look(CrateTier::Gold).first_sprite, 10471);
    // The cracked picture, 1, covers everything from the first tap until the answer. The text
    // counts the tap to make next, so taps 0 reads (1/3) and taps 2 reads (3/3).
    struct Case {
        CratePhase phase;
        std::uint8_t taps;
        std::uint8_t picture;
        std::string_view pt;
    };
    const Case cases[] = {
        {CratePhase::Sealed, 0, 0, "TOQUE NO CAIXOTE! (1/3)"},
        {CratePhase::Sealed, 1, 1, "QUASE LÁ! TOQUE DE NOVO! (2/3)"},
        {CratePhase::Sealed, 2, 1, "ESTÁ RACHANDO! ABRA AGORA! (3/3)"},
        {CratePhase::Opening, 0, 1, "ABRINDO…"},
        {CratePhase::Opened, 0, 2, "RECOMPENSA DA MINA!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(crate_picture(c.phase, c.taps), c.picture) << c.pt;
        EXPECT_EQ(instruction_text(c.phase, c.taps, Lang::Pt), c.pt);
    }
    EXPECT_EQ(instruction_text(CratePhase::Opening, 0, Lang::Es), "ABRIENDO…");
    // The number is how many crates are left to open; at 0 the label turns into a plain continue
    // with no count.
    EXPECT_EQ(continue_text(Lang::Pt, 2), "PRÓXIMO CAIXOTE (2)");
    EXPECT_EQ(continue_text(Lang::Es, 2), "SIGUIENTE CAJA (2)");
    EXPECT_EQ(continue_text(Lang::En, 0), "CONTINUE");
    EXPECT_EQ(continue_text(Lang::Es, 0), "CONTINUAR");
    EXPECT_EQ(coins_caption(Lang::Pt, true), "Repetido (+400)");
    EXPECT_EQ(coins_caption(Lang::En, true), "Duplicate (+400)");
    EXPECT_EQ(coins_caption(Lang::Es, false), "Monedas");
    EXPECT_EQ(race_name(protocol::Race::Anao, Lang::Pt), "Anão");
}

TEST(CrateReveal, ChipIcons) {
    EXPECT_EQ(race_chip_icon(protocol::Race::Humano), 9963);
    // Race icons lie 161 apart, so the race three places after Humano has 9963 + 483 = 10446.
    EXPECT_EQ(race_chip_icon(protocol::Race::Esqueleto), 9963 + 3 * 161);
    EXPECT_EQ(cosmetic_chip_icon("no_such_item"), kUnknownItemIcon);
    EXPECT_EQ(cosmetic_chip_value("no_such_item", Lang::En), "?");
    // Every catalogue entry's icon lies in its kind's range.
    for (std::size_t i = 0; i < protocol::kCosmeticCount; ++i) {
        const auto& c = protocol::cosmetic_catalogue()[i];
        const std::uint16_t icon = cosmetic_chip_icon(c.key);
        // A new slot needs its own case with its own range, as a kind without one would pass
        // through here unchecked.
        switch (c.slot) {
            case protocol::CosmeticSlot::Skin: EXPECT_TRUE(icon >= 9587 && icon <= 9654) << c.key; break;
            case protocol::CosmeticSlot::Dynamite: EXPECT_TRUE(icon >= 9725 && icon <= 9737) << c.key; break;
            case protocol::CosmeticSlot::Celebration: EXPECT_EQ(icon, 10533) << c.key; break;
            case protocol::CosmeticSlot::Frame: EXPECT_TRUE(icon >= 9740 && icon <= 9748) << c.key; break;
            case protocol::CosmeticSlot::Emote: EXPECT_TRUE(icon >= 9785 && icon <= 9798) << c.key; break;
            case protocol::CosmeticSlot::Tombstone: EXPECT_TRUE(icon >= 9799 && icon <= 9802) << c.key; break;
        }
    }
}

TEST(CrateReveal, ThePoseOfTheCrate) {
    // The arguments are the phase, the taps, the seconds since the phase began and the absolute
    // clock.
    const HeroPose at0 = hero_pose(CratePhase::Sealed, 0, 0, 5);
    EXPECT_FLOAT_EQ(at0.sx, 1);
    EXPECT_FLOAT_EQ(at0.sy, 1);
    // The squash peaks a quarter of the way through its 0.25 s. The width gains the 0.12 that the
    // height loses, so the two still add up to 2.
    const HeroPose pop = hero_pose(CratePhase::Sealed, 0, 0.0625f, 5);
    EXPECT_NEAR(pop.sx, 1.12f, 1e-5f);
    EXPECT_NEAR(pop.sy, 0.88f, 1e-5f);
    const HeroPose done = hero_pose(CratePhase::Sealed, 0, 0.25f, 5);
    EXPECT_NEAR(done.sx, 1, 1e-5f);
    EXPECT_NEAR(done.sy, 1, 1e-5f);
    // Opening the crate has a pop of its own, 1.125 wide at 0.1 s and fully settled by 0.3 s.
    EXPECT_NEAR(hero_pose(CratePhase::Opened, 0, 0.1f, 5).sx, 1.125f, 1e-5f);
    EXPECT_FLOAT_EQ(hero_pose(CratePhase::Opened, 0, 0.3f, 5).sx, 1);
    // The steady shake follows the absolute clock, not the phase's start.
    const HeroPose shake = hero_pose(CratePhase::Opening, 0, 0, 1.0f);
    EXPECT_NEAR(shake.angle, 0.16f * std::sin(42.0f), 1e-5f);
    EXPECT_NEAR(shake.sx, 1.08f + 0.05f * std::sin(16.0f), 1e-5f);
    // A sealed crate with two taps shakes exactly as an opening one does, so the third tap causes
    // no jump in the angle.
    EXPECT_EQ(hero_pose(CratePhase::Sealed, 2, 0, 1.0f).angle, shake.angle);
}

TEST(CrateReveal, TheConfettiBurst) {
    const CrateConfetto first = confetto_start(0);
    EXPECT_EQ(first, (CrateConfetto{150, 90, -70, -90, -7}));
    EXPECT_EQ(confetto_colour(0), 0u);
    // Each piece must start within these bounds, whatever its index.
    for (std::size_t i = 0; i < kConfettoCount; ++i) {
        const CrateConfetto c = confetto_start(i);
        EXPECT_TRUE(c.vy <= -90 && c.vy >= -190) << i;
        EXPECT_TRUE(c.x >= 150 && c.x <= 330) << i;
    }
    CrateConfetto slow = first, capped = first;
    // Without the cap a long frame would throw the pieces far across the screen in one step.
    fly_confetto(slow, 0.5f);
    fly_confetto(capped, 0.05f);
    EXPECT_EQ(slow, capped) << "a slow frame moves as 0.05 s";
    // Speed changes before position: 0.05 s adds 11 to vy, giving -79, and y then moves by -3.95
    // to 86.05. Moving with the old speed would give 85.5.
    EXPECT_NEAR(capped.vy, -90 + 11.0f, 1e-4f);
    EXPECT_NEAR(capped.y, 90 + (-79.0f) * 0.05f, 1e-4f);
}

TEST(ScaledText, TheTouchRule) {
    // The pairs fit adding 1.5 with a floor of 7 and a ceiling of 12, never shrinking the text:
    // 5.4 would reach 6.9 and becomes 7, 10.6 stops at 12, and 14 stays as it is.
    const std::pair<float, float> on[] = {{10.5f, 12}, {10.6f, 12}, {5.4f, 7}, {6.8f, 8.3f}, {14, 14}};
    for (const auto& [size, want] : on) {
        EXPECT_NEAR(ui::scaled_text_size(size, true), want, 1e-5f) << size;
        // Without touch the size comes back exactly, hence no tolerance; even 5, below the touch
        // floor, is left alone.
        EXPECT_EQ(ui::scaled_text_size(size, false), size) << size;
    }
    EXPECT_EQ(ui::scaled_text_size(5, false), 5);
}

}  // namespace
}  // namespace kestrova::client::crate_open
