// The texts of a failed web-service request and of a wait.

#include "client/service_texts.hpp"

#include <gtest/gtest.h>

#include "core/game/rules.hpp"

namespace kestrova::client {
namespace {

// These tests compare finished texts, in Portuguese, English and Spanish, for failed requests,
// waits, league places and a mode's rules. They go from tables of inputs through pure text
// functions, with no request sent. This helper builds the failures that a service answer carries,
// with status 400 and a code, and leaves the optional details empty unless given. That matters
// because a missing detail and a zero one can read differently.
api::ApiFailure service(api::ApiErrorCode code, std::optional<std::uint32_t> retry = std::nullopt,
                        std::optional<std::uint8_t> attempts = std::nullopt, std::optional<std::int64_t> until = std::nullopt) {
    api::ApiError e;
    e.error = code;
    e.retry_after = retry;
    e.attempts_left = attempts;
    e.until = until;
    return api::failure::Service{400, e};
}

TEST(ApiErrorText, EachFailureReadsAsItsTextInTheThreeLanguages) {
    using C = api::ApiErrorCode;
    struct Case {
        api::ApiFailure failure;
        const char *pt, *en, *es;
    };
    // Failures without a service code fall back to general texts, and an empty problem list reads
    // like a bare status. Without a time, the nickname wait reads 0 s but the rate limit assumes a
    // minute. For a wrong code, zero attempts left is still a count and is shown; only a missing
    // count drops the sentence.
    const Case cases[] = {
        {api::failure::Network{}, "Sem conexão com o servidor", "Cannot reach the server", "Sin conexión con el servidor"},
        {api::failure::Http{503}, "Resposta inesperada do servidor (503)", "Unexpected server response (503)",
         "Respuesta inesperada del servidor (503)"},
        {api::failure::Problems{422, {}}, "Resposta inesperada do servidor (422)", "Unexpected server response (422)",
         "Respuesta inesperada del servidor (422)"},
        {service(C::NickCooldown), "Você só pode trocar o apelido de novo em 0 s",
         "You can only change your nickname again in 0 s", "Solo puedes cambiar el apodo de nuevo en 0 s"},
        {service(C::RateLimited), "Muitas tentativas. Tente de novo em 1 min", "Too many attempts. Try again in 1 min",
         "Demasiados intentos. Prueba de nuevo en 1 min"},
        {service(C::RateLimited, 7200), "Muitas tentativas. Tente de novo em 2 h", "Too many attempts. Try again in 2 h",
         "Demasiados intentos. Prueba de nuevo en 2 h"},
        {service(C::CodeInvalid, std::nullopt, 0), "Código incorreto. Tentativas restantes: 0",
         "Wrong code. Attempts left: 0", "Código incorrecto. Intentos restantes: 0"},
        {service(C::CodeInvalid), "Código incorreto", "Wrong code", "Código incorrecto"},
        {service(C::Banned), "Conta suspensa", "Account suspended", "Cuenta suspendida"},
        {service(C::Unauthorized), "Sua sessão expirou: entre de novo", "Your session expired: sign in again",
         "Tu sesión expiró: entra de nuevo"},
        {service(C::BirthYearNeeded), "Informe seu ano de nascimento na conta", "Enter your birth year on the account page",
         "Indica tu año de nacimiento en la cuenta"},
        {service(C::RaceLocked), "Esta raça ainda está bloqueada (desbloqueie na Trilha ou Campanha)",
         "This race is still locked (unlock on Trophy Road or Campaign)",
         "Esta raza aún está bloqueada (desbloquéala en la Senda o Campaña)"},
    };
    // The English text labels the other two checks, so a failed row can be found in the table.
    for (const Case& c : cases) {
        EXPECT_EQ(api_error_text(Lang::Pt, c.failure), c.pt) << c.en;
        EXPECT_EQ(api_error_text(Lang::En, c.failure), c.en);
        EXPECT_EQ(api_error_text(Lang::Es, c.failure), c.es) << c.en;
    }
    // Every code has a text of its own.
    for (int code = 0; code <= static_cast<int>(C::AlreadyReported); ++code)
        EXPECT_FALSE(api_error_text(Lang::En, service(static_cast<C>(code), 5, 1, 0)).empty()) << code;
    // The end of a ban is in seconds since 1970. Ten days after January 1 is January 11, and
    // English puts the month first. Without that time, as in the table, the text names no date.
    EXPECT_EQ(api_error_text(Lang::En, service(C::Banned, std::nullopt, std::nullopt, 86400 * 10)),
              "Account suspended until 01/11/1970");
}

TEST(DurationText, RoundsUpToOneUnit) {
    struct Case {
        Lang lang;
        std::uint32_t secs;
        const char* text;
    };
    // A unit begins exactly at its own length, and one second more rounds up: 60 is 1 min, 61 is 2
    // min. The largest value is 49710.27 days and must read 49711. Adding 86399 before dividing
    // would wrap in 32 bits and give 0.
    const Case cases[] = {
        {Lang::Pt, 0, "0 s"},     {Lang::Pt, 59, "59 s"},       {Lang::Pt, 60, "1 min"},
        {Lang::Pt, 61, "2 min"},  {Lang::Pt, 3600, "1 h"},      {Lang::Pt, 86400, "1 dia"},
        {Lang::En, 86401, "2 days"}, {Lang::Es, 86400 * 3, "3 días"}, {Lang::Es, 86400, "1 día"},
        {Lang::En, 4294967295u, "49711 days"},
    };
    for (const Case& c : cases) EXPECT_EQ(duration_text(c.lang, c.secs), c.text) << c.secs;
}

TEST(LeagueOfPoints, TiersOf300WithDivisionsOf100BelowTheTop) {
    struct Case {
        std::int32_t points;
        LeaguePlace place;
        const char* en;
    };
    // The tier is points / 300 and the division is the rest / 100 + 1: 1290 is tier 4 with 90
    // over, so division 1, and 1799 is tier 5 with 299 over, division 3. Negative points count as
    // 0. From 1800 on, the top tier has no upper end and division 0, which the label leaves out.
    const Case cases[] = {
        {-50, {0, 1}, "Gravel I"},   {0, {0, 1}, "Gravel I"},     {299, {0, 3}, "Gravel III"},
        {300, {1, 1}, "Copper I"},   {1290, {4, 1}, "Gold I"},    {1799, {5, 3}, "Diamond III"},
        {1800, {6, 0}, "Black Diamond"}, {9000, {6, 0}, "Black Diamond"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(league_of_points(c.points), c.place) << c.points;
        EXPECT_EQ(league_label(Lang::En, c.points), c.en) << c.points;
    }
}

TEST(LeagueTierLabel, NamesTheTierWithItsDivisionInRomanNumerals) {
    // Here the caller gives the division, so even the top tier gets a numeral, which a place
    // worked out from points never has.
    EXPECT_EQ(league_tier_label(Lang::En, 6, 3), "Black Diamond III");
    EXPECT_EQ(league_tier_label(Lang::Pt, 6, 3), "Diamante Negro III");
    EXPECT_EQ(league_tier_label(Lang::Es, 2, 1), "Hierro I");
    EXPECT_EQ(league_tier_label(Lang::Pt, 0, 2), "Cascalho II");
    // Outside 1 to 3 the name stands alone.
    EXPECT_EQ(league_tier_label(Lang::En, 4, 0), "Gold");
    // Both sides of the range are tried, so a division can't index past the three numerals.
    EXPECT_EQ(league_tier_label(Lang::En, 4, 4), "Gold");
}

TEST(RulesSummaryText, ShowsOnlyWhatTheModePlaysBy) {
    using core::Mode;
    core::Rules classic;
    classic.wins_to_match = 3;
    classic.time_secs = 180;
    classic.items = core::ItemAmount::Normal;
    // No wins or time are set here, and the expected text has neither part.
    core::Rules royale;
    royale.items = core::ItemAmount::Many;
    royale.arsenal = true;
    core::Rules deathmatch;
    // 65 seconds read 1:05, which shows that the seconds are padded to two digits.
    deathmatch.time_secs = 65;
    deathmatch.respawn_secs = 5;
    deathmatch.items = core::ItemAmount::None;
    // The copy differs in the wins alone, so only the singular "win" can change the text.
    core::Rules one_win = classic;
    one_win.wins_to_match = 1;
    struct Case {
        Mode mode;
        const core::Rules* rules;
        const char *pt, *en, *es;
    };
    const Case cases[] = {
        {Mode::Classic, &classic, "3 vitórias · 3:00 · Itens normal", "3 wins · 3:00 · Items normal",
         "3 victorias · 3:00 · Objetos normal"},
        {Mode::Classic, &one_win, "1 vitória · 3:00 · Itens normal", "1 win · 3:00 · Items normal",
         "1 victoria · 3:00 · Objetos normal"},
        {Mode::BattleRoyale, &royale, "Itens muitos · arsenal", "Items many · arsenal", "Objetos muchos · arsenal"},
        {Mode::Deathmatch, &deathmatch, "1:05 · volta em 5 s · Itens nenhum", "1:05 · back in 5 s · Items none",
         "1:05 · vuelve en 5 s · Objetos ninguno"},
    };
    // The table points at the rules above, which must outlive this loop. A deathmatch prints its
    // respawn time but no wins, and a classic match the reverse.
    for (const Case& c : cases) {
        EXPECT_EQ(rules_summary_text(Lang::Pt, c.mode, *c.rules), c.pt);
        EXPECT_EQ(rules_summary_text(Lang::En, c.mode, *c.rules), c.en);
        EXPECT_EQ(rules_summary_text(Lang::Es, c.mode, *c.rules), c.es);
    }
}

}  // namespace
}  // namespace kestrova::client
