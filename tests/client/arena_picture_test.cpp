/*
 * Drives the arena picture store through a headless program and checks when pictures are queued,
 * painted, reused and dropped. Asking for a picture returns its image id at once and leaves the
 * request in the store's pending queue; a later application update paints it, which the paintings
 * counter records. Once the window is marked as not headless, painting goes to a worker instead,
 * and its results reach the store only when the batch is collected. The thumbnail and lighting
 * tests cover neighbouring lookups that do not use this queue.
 */
#include "client/arena_picture.hpp"

#include <gtest/gtest.h>

#include "client/assets/assets.hpp"
#include "client/headless_program.hpp"
#include "client/map_thumb.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/registry.hpp"
#include "engine/window/window.hpp"

namespace pictures = kestrova::client::arena_picture;
namespace core = kestrova::core;
using kestrova::engine::gpu::ImageId;

namespace {

class ArenaPictures : public kestrova::testing::HeadlessProgramTest {
protected:
    // Looked up afresh on every call, so no reference is held across an update. Change detection
    // is bypassed so that a test looking at the store does not itself count as a change to it.
    pictures::ArenaPictures& store() {
        return world().resource_mut<pictures::ArenaPictures>().bypass_change_detection();
    }
};

// Humans and bots are fixed at 1, so two requests built here differ only by trick and lighting,
// unless the test then sets another field such as skin.
pictures::PreviewRequest request(core::Trick trick, std::uint8_t lighting) {
    pictures::PreviewRequest q;
    q.map = core::map_choice::Fixed{trick};
    q.lighting = lighting;
    q.humans = 1;
    q.bots = 1;
    return q;
}

}  // namespace

TEST_F(ArenaPictures, OnePicturePerDistinctRequest) {
    const ImageId a = pictures::map_preview_image(store(), request(core::Trick::Paiol, 1));
    const ImageId b = pictures::map_preview_image(store(), request(core::Trick::Paiol, 2));
    const ImageId again = pictures::map_preview_image(store(), request(core::Trick::Paiol, 1));
    // The id is already valid here, although no update has run and nothing has been painted.
    EXPECT_TRUE(a);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, again);
    application.update();
    // Three asks but two distinct requests (lighting 1, 2, then 1 again), hence two paintings.
    EXPECT_EQ(store().paintings, 2u);
    EXPECT_TRUE(store().pending.empty());
    EXPECT_EQ(pictures::map_preview_image(store(), request(core::Trick::Paiol, 2)), b);
    application.update();
    // Asking for a painted picture must not queue it again, so another update leaves the count at
    // 2.
    EXPECT_EQ(store().paintings, 2u);
}

TEST_F(ArenaPictures, RequestsWaitForTheArt) {
    // The assets are moved out before the resource is removed, because the reference they are
    // moved from ends with it; the same assets go back in further down.
    auto assets = std::move(world().resource_mut<kestrova::client::assets::GameAssets>().bypass_change_detection());
    world().remove_resource<kestrova::client::assets::GameAssets>();
    const ImageId early = pictures::map_preview_image(store(), request(core::Trick::Ramal, 1));
    EXPECT_TRUE(early);
    application.update();
    EXPECT_EQ(store().paintings, 0u);
    // An update without the art must leave the request queued, not drop it, or the id already
    // handed out would never get its picture.
    ASSERT_EQ(store().pending.size(), 1u);
    world().insert_resource(std::move(assets));
    application.update();
    EXPECT_EQ(store().paintings, 1u);
    EXPECT_TRUE(store().pending.empty());
}

TEST_F(ArenaPictures, PutBackGoesBehindNewRequests) {
    const ImageId first = pictures::map_preview_image(store(), request(core::Trick::Termal, 0));
    // Empties the queue, so the next request enters it alone and the one put back has to line up
    // behind it.
    auto taken = pictures::take_pending(store());
    const ImageId meanwhile = pictures::map_preview_image(store(), request(core::Trick::Termal, 1));
    pictures::put_back(store(), std::move(taken));
    ASSERT_EQ(store().pending.size(), 2u);
    EXPECT_EQ(store().pending[0].second, meanwhile);
    EXPECT_EQ(store().pending[1].second, first);
}

TEST_F(ArenaPictures, TheLeastRecentlyAskedGoesPastTheCap) {
    pictures::PreviewRequest q = request(core::Trick::Galeria, 0);
    q.skin = 0;
    const ImageId oldest = pictures::map_preview_image(store(), q);
    q.skin = 1;
    const ImageId kept = pictures::map_preview_image(store(), q);
    // Skins 0 and 1 are already in, so this fills the cache to exactly the cap and nothing is
    // dropped yet.
    for (std::uint32_t s = 2; s < pictures::kMaxPictures; ++s) {
        q.skin = s;
        (void)pictures::map_preview_image(store(), q);
    }
    q.skin = 1;  // asked again, so no longer the oldest but one
    EXPECT_EQ(pictures::map_preview_image(store(), q), kept);
    // One request over the cap: skin 0, now the least recently asked, goes.
    q.skin = 9999;
    (void)pictures::map_preview_image(store(), q);
    EXPECT_EQ(store().cache.size(), pictures::kMaxPictures);
    q.skin = 0;
    // A new id shows that skin 0 had been dropped. Bringing it back pushes out another entry,
    // which is skin 2, because skin 1 was asked again above.
    EXPECT_NE(pictures::map_preview_image(store(), q), oldest);
    q.skin = 1;
    EXPECT_EQ(pictures::map_preview_image(store(), q), kept);
    // No update runs in this test, yet the queue is no longer than the cap: a dropped picture's
    // request leaves the queue too.
    EXPECT_EQ(store().pending.size(), pictures::kMaxPictures);
}

// Thumbnails of player-made maps come from the registry on first use and
// are kept, up to the cap.
TEST_F(ArenaPictures, PlayerMadeMapThumbnails) {
    namespace thumb = kestrova::client::map_thumb;
    auto& thumbs = world().resource_mut<thumb::MapThumbs>().bypass_change_detection();
    // Maps share one layout and theme and differ only by id. The number is split over two bytes,
    // so 300 gives 44 and 1, and ids stay distinct past 255.
    const auto map = [](std::uint32_t n) {
        core::MapDef def;
        def.layout = core::builtin_trick_layout(1);
        def.map.theme = 3;
        def.id.bytes[0] = static_cast<std::uint8_t>(n);
        def.id.bytes[1] = static_cast<std::uint8_t>(n >> 8);
        def.id.bytes[2] = 0x5a;
        return def;
    };
    const core::MapDef first = map(0);
    const core::map_choice::Custom pick{first.id};
    EXPECT_EQ(thumb::map_thumbnail(thumbs, pick), thumbs.placeholder);  // not registered yet
    // The miss is not stored; otherwise the placeholder would still be served once the map is
    // registered.
    EXPECT_TRUE(thumbs.custom.empty());
    ImageId made;
    {
        // The map can be found in the registry only while this object lives, so the lookup after
        // the block can be answered only from the kept thumbnails.
        const core::MapUnderTest under(first);
        made = thumb::map_thumbnail(thumbs, pick);
        EXPECT_NE(made, thumbs.placeholder);
        EXPECT_EQ(thumb::map_thumbnail(thumbs, pick), made);
    }
    EXPECT_EQ(thumb::map_thumbnail(thumbs, pick), made);  // kept
    // Runs up to and including the cap, so together with the first map there is one thumbnail too
    // many.
    for (std::uint32_t n = 1; n <= thumb::kMaxCustomThumbs; ++n) {
        const core::MapDef other = map(n);
        const core::MapUnderTest under(other);
        (void)thumb::map_thumbnail(thumbs, core::map_choice::Custom{other.id});
    }
    EXPECT_EQ(thumbs.custom.size(), thumb::kMaxCustomThumbs);
    EXPECT_EQ(thumb::map_thumbnail(thumbs, pick), thumbs.placeholder);  // the oldest went
    EXPECT_EQ(thumb::map_thumbnail(thumbs, core::map_choice::Fixed{static_cast<core::Trick>(9)}), thumbs.placeholder);
    EXPECT_NE(thumb::map_thumbnail(thumbs, core::map_choice::Fixed{core::Trick::Alagada}), thumbs.placeholder);
}

// With a window, the first opening of New match hands its pictures and the
// page decode to a worker: the main thread's store holds no decoded art and
// has painted nothing when that frame ends, and the pictures land once the
// batch is collected.
TEST_F(ArenaPictures, WithAWindowTheFirstNewMatchPaintsOffTheMainThread) {
    // This flag is what sends painting to the worker; the test sets it back at its end.
    world().resource_mut<kestrova::engine::Window>()->headless = false;
    ASSERT_EQ(pictures::art_bytes(store()), 0u);
    {
        auto menu = world().resource_mut<kestrova::client::menu::MenuState>();
        menu->back.clear();
        menu->page = kestrova::client::menu::MenuPage::Home;
        kestrova::client::menu::push_menu_page(*menu, kestrova::client::menu::MenuPage::NewMatch, 0);
    }
    // The batch need not start on the first update, so up to four are allowed, stopping at the
    // first that has it out.
    for (int i = 0; i < 4 && !pictures::painting_off_thread(store()); ++i) application.update();
    ASSERT_TRUE(pictures::painting_off_thread(store()));
    EXPECT_EQ(store().paintings, 0u);
    EXPECT_EQ(pictures::art_bytes(store()), 0u);
    EXPECT_TRUE(store().pending.empty());

    // Collecting brings over both the painted count and the decoded art, which read zero until
    // now.
    ASSERT_TRUE(pictures::collect_worker_batch(store(), true));
    EXPECT_FALSE(pictures::painting_off_thread(store()));
    EXPECT_GE(store().paintings, 1u);
    EXPECT_GT(pictures::art_bytes(store()), 0u);  // kept for the next picture

    // A request made while a batch is out waits for it, then goes out alone.
    const ImageId later = pictures::map_preview_image(store(), request(core::Trick::Ramal, 2));
    EXPECT_TRUE(later);
    const auto before = store().paintings;
    application.update();
    EXPECT_TRUE(store().pending.empty());
    ASSERT_TRUE(pictures::collect_worker_batch(store(), true));
    EXPECT_GE(store().paintings, before + 1);

    // Nothing more to paint for a while (New match left): the decoded art
    // goes, the pictures stay, and the next request decodes it again.
    for (int i = 0; i < 400 && pictures::art_bytes(store()) > 0; ++i) {
        // Idle updates let the art expire; the loop ends as soon as it is gone, and the check
        // after it fails if 400 were not enough.
        application.update();
        // A batch that goes out during the wait is collected here, so its art comes back to the
        // store and can expire as well.
        if (pictures::painting_off_thread(store())) {
            ASSERT_TRUE(pictures::collect_worker_batch(store(), true));
        }
    }
    EXPECT_EQ(pictures::art_bytes(store()), 0u);
    EXPECT_FALSE(store().cache.empty());
    const auto painted = store().paintings;
    EXPECT_TRUE(pictures::map_preview_image(store(), request(core::Trick::Alagada, 1)));
    for (int i = 0; i < 4 && !pictures::painting_off_thread(store()); ++i) application.update();
    ASSERT_TRUE(pictures::collect_worker_batch(store(), true));
    // Exactly one more: the cached pictures are not painted again even though their art had to be
    // decoded anew.
    EXPECT_EQ(store().paintings, painted + 1);
    EXPECT_GT(pictures::art_bytes(store()), 0u);
    world().resource_mut<kestrova::engine::Window>()->headless = true;
}

TEST(PreviewLighting, FollowsTheVisualEffects) {
    using kestrova::client::settings::EffectsLevel;
    // The results are the same 0 to 2 values that the requests above carry as their lighting.
    EXPECT_EQ(pictures::preview_lighting(EffectsLevel::Minimal), 0);
    EXPECT_EQ(pictures::preview_lighting(EffectsLevel::Low), 1);
    EXPECT_EQ(pictures::preview_lighting(EffectsLevel::High), 2);
}
