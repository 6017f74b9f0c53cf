// The sign-in page's own words and the widgets' rules: the step's line with
// the address cut to fit, the code boxes' digits, and which rows are drawn
// and focused.

#include <gtest/gtest.h>

#include "client/account_pages/account_pages.hpp"
#include "client/menu/entries.hpp"

namespace kestrova::client::account_pages {
namespace {

// The login's first member picks the sentence: 0 asks for the address, 1 says where the code went,
// 2 asks for a nickname. Only step 1 uses the address, and an empty one leaves the sentence ending
// after its preposition.
TEST(SignInPage, TheStepLine) {
    struct Case {
        comp::Login login;
        Lang lang;
        std::string want;
    };
    // 29 letters and the 12 of "@example.com". The expected text keeps the first 39 and adds an
    // ellipsis, 40 characters in all.
    const std::string long_address = std::string(29, 'a') + "@example.com";  // 41 characters
    const Case cases[] = {
        {{1, "", "", "", std::nullopt}, Lang::Pt, "Mandamos um código para "},
        {{1, "ana@example.com", "", "", std::nullopt}, Lang::Es, "Enviamos un código a ana@example.com"},
        {{1, long_address, "", "", std::nullopt}, Lang::En, "We sent a code to " + long_address.substr(0, 39) + "…"},
        {{0, "", "", "", std::nullopt}, Lang::En,
         "Enter your email: we send a 6-digit code to sign in or create your account"},
        {{2, "", "", "", std::nullopt}, Lang::Pt,
         "Primeira vez por aqui! Escolha um apelido de 3 a 16 letras: ele é único e os outros o veem"},
    };
    for (const Case& c : cases) EXPECT_EQ(sign_in_step_text(c.login, c.lang), c.want);
}

// Digits are filtered before the text is cut to six, and a null edit, meaning nothing is being
// typed, gives an empty string.
TEST(SignInPage, CodeDigitsOnlyWhileTheCodeIsTyped) {
    text_input::TextEdit edit;
    edit.field = text_input::TextField::VerifyCode;
    edit.buffer = "12a3";
    EXPECT_EQ(code_digits(&edit), "123");
    edit.buffer = "12345678";
    EXPECT_EQ(code_digits(&edit), "123456");
    // The buffer still holds eight digits, so the empty result comes from the field alone: a
    // number typed in another field must not fill the code boxes.
    edit.field = text_input::TextField::Email;
    EXPECT_EQ(code_digits(&edit), "");
    EXPECT_EQ(code_digits(nullptr), "");
}

// Rows are looked up by tag, so the drawing code doesn't depend on a row's position.
TEST(SignInPage, RowsFoundByTagAndFocusedOnlyWithFocusOrTyping) {
    std::vector<menu::MenuEntry> entries(2);
    for (auto& e : entries) e.kind = menu::EntryKind::AccountRow;
    entries[0].row.tag = static_cast<std::uint64_t>(AccountRowTag::Code);
    entries[1].row.tag = static_cast<std::uint64_t>(AccountRowTag::OtherEmail);
    PageContext c;
    // The context keeps a pointer to the list, which has to outlive it.
    c.entries = &entries;
    c.selected = 1;
    EXPECT_EQ(row_index(c, AccountRowTag::OtherEmail), 1u);
    EXPECT_EQ(row_index(c, AccountRowTag::ResendCode), std::nullopt) << "a missing row draws nothing";
    c.focus = true;
    EXPECT_TRUE(row_focused(c, 1));
    EXPECT_FALSE(row_focused(c, 0));
    // The selection stays on row 1 but no longer counts as focus, until typing brings it back.
    c.focus = false;  // the touch layout
    EXPECT_FALSE(row_focused(c, 1));
    c.typing = true;
    EXPECT_TRUE(row_focused(c, 1));
}

}  // namespace
}  // namespace kestrova::client::account_pages
