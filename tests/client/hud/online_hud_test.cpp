// The online HUD's words, its places on every layout and the notices'
// life: shown in full, fading over the last 0.6 s, gone at 4 s.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "client/hud/online_hud/online_hud.hpp"
#include "client/online/online.hpp"

namespace kestrova::client::online_hud {
namespace {

using online::NoticeKind;

TEST(OnlineHud, PingAndBannerTexts) {
    EXPECT_EQ(ping_text(std::nullopt), "") << "no round trip measured yet";
    EXPECT_EQ(ping_text(57u), "57 ms");
    EXPECT_EQ(reconnect_text(Lang::Pt), "Reconectando…");
    EXPECT_EQ(reconnect_text(Lang::En), "Reconnecting…");
    EXPECT_EQ(reconnect_text(Lang::Es), "Reconectando…");
}

TEST(OnlineHud, NoticesInThreeLanguages) {
    struct Case {
        NoticeKind kind;
        Lang lang;
        const char* text;
    };
    const Case cases[] = {
        {NoticeKind::Dropped, Lang::Pt, "Ana caiu (um bot assumiu)"},
        {NoticeKind::Dropped, Lang::En, "Ana dropped (a bot took over)"},
        {NoticeKind::Dropped, Lang::Es, "Ana se cayó (un bot lo controla)"},
        {NoticeKind::Returned, Lang::Pt, "Ana voltou"},
        {NoticeKind::Returned, Lang::En, "Ana is back"},
        {NoticeKind::Returned, Lang::Es, "Ana volvió"},
        {NoticeKind::Gone, Lang::Pt, "Ana saiu da sala"},
        {NoticeKind::Gone, Lang::En, "Ana left the room"},
        {NoticeKind::Gone, Lang::Es, "Ana salió de la sala"},
    };
    for (const Case& c : cases) EXPECT_EQ(notice_text({c.kind, "Ana", 0}, c.lang), c.text);
    EXPECT_EQ(notice_text({NoticeKind::Returned, "Иван", 0}, Lang::En), "Иван is back") << "a name stays as it is";
}

TEST(OnlineHud, ANoticeIsFullFor3Point4SecondsAndGoneAt4) {
    EXPECT_FLOAT_EQ(notice_fade(10, 10), 1);
    EXPECT_FLOAT_EQ(notice_fade(10, 13.4f), 1);
    EXPECT_NEAR(notice_fade(10, 13.7f), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(notice_fade(10, 14), 0);
}

TEST(OnlineHud, PlacesOnTheTouchLayout) {
    EXPECT_EQ(online_hud_place(480, 270, 15, 13, false, true), (OnlineHudPlace{122, 25, 45}));
    EXPECT_EQ(online_hud_place(270, 480, 15, 13, false, true), (OnlineHudPlace{17, 93, 113}));
    // The battle-royale view keeps 8 px at the top of a tall screen.
    EXPECT_EQ(online_hud_place(270, 480, 30, 15, true, true).ping_top,
              6 + 8 + std::round((480 - 132 - 8 - 264) * 0.5f));
}

TEST(OnlineHud, NoticesSitUnderTheClockStripOnEveryWindow) {
    // The frame (the view's cells and the 24-px clock strip over them) is
    // centred on a window without touch, tall ones too.
    struct Case {
        std::uint32_t w, h;
    };
    for (const Case c : {Case{480, 270}, Case{400, 300}, Case{270, 480}}) {
        const float frame_top = std::round((static_cast<float>(c.h) - (13 * 16 + 24)) * 0.5f);
        EXPECT_EQ(online_hud_place(c.w, c.h, 15, 13, false, false).notices_top, frame_top + 26) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace kestrova::client::online_hud
