/*
 * Compares, character by character, the text that dt::text_of and dt::Record make of client state.
 * A type joins in through an append_text overload in its own namespace; text_of finds it there,
 * also for elements inside lists. The same text serves as a signature for noticing changed state,
 * so each shown field must alter it. Records holding account data are checked for what they must
 * mask.
 */
#include "client/diagnostic_text.hpp"

#include <gtest/gtest.h>

#include "client/records/login.hpp"
#include "client/records/online_ui.hpp"
#include "client/records/profile_ui.hpp"

namespace dt = kestrova::client::diagnostic_text;
namespace core = kestrova::core;

namespace {

// A page's record as a module would declare it, with its form beside it.
struct KeptInvite {
    std::uint64_t serial = 0;
    std::string from;
    std::string code;
    core::Mode mode = core::Mode::Classic;
    std::optional<std::int64_t> at;
};
// Fields appear in the order of these calls, and end() writes the closing brace. A member left out
// here would not show in the text, nor in a signature made from it.
void append_text(std::string& out, const KeptInvite& k) {
    dt::Record(out, "KeptInvite")
        .field("serial", k.serial)
        .field("from", k.from)
        .field("code", k.code)
        .field("mode", k.mode)
        .field("at", k.at)
        .end();
}

}  // namespace

TEST(AppDiagnosticText, RecordsListsAndVariantsInTheirForms) {
    // The name covers three cases: quotes and the newline are escaped, while the accented letter
    // stays as it is. The set optional, 1700, is written Some(1700).
    const KeptInvite invite{7, "Ana \"Pá\"\n", "QWER", core::Mode::GoldRush, 1700};
    EXPECT_EQ(dt::text_of(invite),
              "KeptInvite { serial: 7, from: \"Ana \\\"Pá\\\"\\n\", code: \"QWER\", mode: GoldRush, at: Some(1700) }");
    EXPECT_EQ(dt::text_of(std::vector<KeptInvite>{}), "[]");
    EXPECT_EQ(dt::text_of(std::vector<std::optional<int>>{3, std::nullopt}), "[Some(3), None]");

    core::MapId id;
    // Sets only the first and the last of 16 bytes, so the 32 hex digits show both the byte order
    // and that the zeros between are written out.
    id.bytes[0] = 0xAB;
    id.bytes[15] = 0x01;
    struct Case {
        core::MapChoice choice;
        std::string_view text;
    };
    // An alternative holding a value wraps it in parentheses, and one without data is its bare
    // name.
    const Case cases[] = {
        {core::map_choice::Fixed{core::Trick::Alagada}, "Fixed(Alagada)"},
        {core::map_choice::Random{}, "Random"},
        {core::map_choice::Custom{id}, "Custom(MapId(ab000000000000000000000000000001))"},
    };
    for (const Case& c : cases) EXPECT_EQ(dt::text_of(c.choice), c.text);
    EXPECT_EQ(dt::text_of(kestrova::client::settings::Lang::Es), "Es");
    EXPECT_EQ(dt::text_of(core::ItemAmount::Few), "Few");
    EXPECT_EQ(dt::text_of(kestrova::client::input::InputKind::Gamepad), "Gamepad");
    // The literal is "tab", a tab character, "here" and the byte 1. The tab has a short escape; a
    // control character without one is written as its hex code in braces.
    EXPECT_EQ(dt::text_of(std::string_view("tab\there\x01")), "\"tab\\there\\u{1}\"");

    std::string multi;
    // The multi-line layout puts a comma after the last field too, which the one-line form does
    // not.
    dt::Record(multi, "AccountUi", dt::Layout::MultiLine).field("flow", std::string_view("Idle")).field("new_email", false).end();
    EXPECT_EQ(multi, "AccountUi {\n    flow: \"Idle\",\n    new_email: false,\n}");
}

TEST(AppDiagnosticText, SignatureChangesWithEveryShownField) {
    const KeptInvite base{7, "Ana", "QWER", core::Mode::Classic, std::nullopt};
    const std::string signature = dt::text_of(std::vector<KeptInvite>{base});
    EXPECT_EQ(dt::text_of(std::vector<KeptInvite>{base}), signature);  // same state, same page
    // Five copies of the base, each with one field altered below, so a field missing from the text
    // is caught by its own row.
    KeptInvite changed[5] = {base, base, base, base, base};
    changed[0].serial = 8;
    // Only a trailing space differs; it still shows because strings are written in quotes.
    changed[1].from = "Ana ";
    changed[2].code = "QWEQ";
    changed[3].mode = core::Mode::Paint;
    // An optional holding zero must differ from an empty one: Some(0) against None.
    changed[4].at = 0;
    for (const KeptInvite& c : changed) EXPECT_NE(dt::text_of(std::vector<KeptInvite>{c}), signature);
}

TEST(AppDiagnosticText, AccountRecordsNeverSpellAnAddressOrTicketOut) {
    namespace comp = kestrova::client::comp;
    const comp::Login login{2, "ana.mineira@example.com", "Ana", "1990", "ticket-secret"};
    // An address is cut to its first letter, an ellipsis character and the domain. Of the ticket
    // only its presence is told.
    EXPECT_EQ(dt::text_of(login),
              "Login { step: 2, email: \"a\u2026@example.com\", nick: \"Ana\", birth: \"1990\", ticket: Some(..) }");
    // An empty address stays an empty string with no ellipsis, and an empty ticket reads None.
    EXPECT_EQ(dt::text_of(comp::Login{}), "Login { step: 0, email: \"\", nick: \"\", birth: \"\", ticket: None }");
    // The address sits in the flow and again in new_email, and both places have to mask it.
    const comp::AccountUi ui{comp::account_flow::EmailCode{"bia@example.com"}, "bia@example.com"};
    EXPECT_EQ(dt::text_of(ui),
              "AccountUi { flow: EmailCode { email: \"b\u2026@example.com\" }, new_email: \"b\u2026@example.com\" }");
    EXPECT_EQ(dt::text_of(comp::AccountFlow{comp::account_flow::DeleteCode{}}), "DeleteCode");
    EXPECT_EQ(dt::text_of(comp::AccountFlow{}), "Idle");
    EXPECT_EQ(dt::text_of(kestrova::client::online_menu::RankedChoice{}),
              "RankedChoice { any: false, modes: [true, false, false, false] }");
    comp::ProfileUi profile{"Bia", std::nullopt, true, 4};
    EXPECT_EQ(dt::text_of(profile), "ProfileUi { nick: \"Bia\", data: None, loading: true, req: 4 }");
    // Filling data with a default value is enough to turn None into Some(..); its contents are not
    // written out.
    profile.data.emplace();
    EXPECT_EQ(dt::text_of(profile), "ProfileUi { nick: \"Bia\", data: Some(..), loading: true, req: 4 }");
}
