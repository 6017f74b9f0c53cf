/*
 * Checks how a text is shortened to a given width, measuring with the real embedded UI font
 * instead of fixed numbers. The fixture loads the font and measures on its own, so each shortened
 * text is compared with a width the fitting code did not supply. The rooms are mostly fractions of
 * the full text's width, which keeps the checks valid if the font changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/assets/assets.hpp"
#include "client/ui/text.hpp"
#include "client/ui/text_fit.hpp"
#include "engine/text/text_layout.hpp"

namespace {

namespace tx = kestrova::engine::text;
using kestrova::client::ui::fit_with_ellipsis;

struct Measured : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(fonts.add(kestrova::client::assets::embedded_ui_font())); }
    float width(const std::string& t) {
        return tx::measure_text(fonts, t, {kestrova::client::ui::ui_font(), 6.5f, tx::Justify::Left, tx::LineBreak::NoWrap})
            .width;
    }
    tx::Fonts fonts;
};

TEST_F(Measured, ALongNameEndsInAnEllipsisWithinItsWidth) {
    const std::string name = "Primeiro Turno 23 (cópia)";
    const float whole = width(name);
    EXPECT_EQ(fit_with_ellipsis(fonts, name, 6.5f, whole), name) << "a text that fits stays whole";
    EXPECT_EQ(fit_with_ellipsis(fonts, "", 6.5f, 10), "");

    for (const float room : {whole - 1, whole * 0.7f, whole * 0.4f, 12.0f}) {
        const std::string fitted = fit_with_ellipsis(fonts, name, 6.5f, room);
        // Guards the subtraction below, since the ellipsis takes three bytes in UTF-8.
        ASSERT_GE(fitted.size(), 3u) << room;
        EXPECT_EQ(fitted.substr(fitted.size() - 3), "\u2026") << room;
        EXPECT_LE(width(fitted), room) << fitted;
        const std::string head = fitted.substr(0, fitted.size() - 3);
        EXPECT_EQ(name.rfind(head, 0), 0u) << "a start of the name: " << fitted;
        EXPECT_NE(head.back(), ' ') << "no space before the ellipsis: " << fitted;
        // One character more would not have fitted.
        const std::size_t next = head.size() + (static_cast<unsigned char>(name[head.size()]) >= 0xC0 ? 2 : 1);
        std::string longer = name.substr(0, next);
        while (!longer.empty() && longer.back() == ' ') longer.pop_back();
        // If the next character is a space, trimming removes it again and there is no longer text
        // to test.
        if (longer.size() > head.size()) {
            EXPECT_GT(width(longer + "\u2026"), room) << fitted;
        }
    }
    // Cut inside the accented letter's room: never half a character.
    const std::string accented = "ééééééééééééé";
    const std::string cut = fit_with_ellipsis(fonts, accented, 6.5f, width(accented) / 2);
    EXPECT_EQ(cut.size() % 2, 1u) << "whole two-byte letters and the three-byte ellipsis";
    EXPECT_EQ(fit_with_ellipsis(fonts, name, 6.5f, 1), "\u2026") << "no room: the ellipsis alone";
}

}  // namespace
