// The demonstration scenes as the painter gives them: the loop and its
// layers, the primitives' numbers at their edges, and each scene at the
// moments that show its point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "client/tutorial/scenes/canvas.hpp"
#include "client/tutorial/scenes/scene.hpp"

namespace {

namespace tut = kestrova::client::tutorial;
namespace sc = kestrova::client::tutorial::scenes;
using kestrova::client::input::InputKind;
using kestrova::client::sprites::SpriteId;
using tut::KeyCap;
using tut::SceneItem;
using tut::SceneKeyPress;
using tut::SceneLabel;
using tut::SceneRect;
using tut::SceneSprite;
using Items = std::vector<SceneItem>;

// Paints the tutorial's scenes at chosen times and looks through the resulting list of sprites,
// labels, rectangles and key presses. The helpers filter that list by kind, picture or place; most
// rest on a grid of cells 16 units wide whose first row starts at y 20. The primitives are drawn
// on a bare SceneCanvas first, one at a time, and the whole scenes then go through paint_scene.
// Painting depends on the scene, its argument, the time and the keys alone, so a moment can be
// checked without playing what comes before it.
tut::KeyHints hints(InputKind device) {
    tut::KeyHints k;
    k.caps = {KeyCap::text("W"), KeyCap::text("S"), KeyCap::text("A"),
              KeyCap::text("D"), KeyCap::text("Space"), KeyCap::text("E")};
    k.device = device;
    return k;
}
// These live as long as the program, because canvas and the table of moments keep pointers to
// them.
const tut::KeyHints kKeys = hints(InputKind::Keyboard);
const tut::KeyHints kTouch = hints(InputKind::Touch);

// Keeps the painter's order, so the first of a kind is also the one painted first.
template <typename T>
std::vector<T> all_of_kind(const Items& items) {
    std::vector<T> out;
    for (const SceneItem& i : items)
        if (const T* v = std::get_if<T>(&i)) out.push_back(*v);
    return out;
}

// Gives the first match in painting order, or nothing when the picture is not there.
std::optional<SceneSprite> sprite(const Items& items, SpriteId id) {
    for (const SceneSprite& s : all_of_kind<SceneSprite>(items))
        if (s.sprite == id) return s;
    return std::nullopt;
}
// Compares the floats exactly, so the caller has to name the very position the painter works out.
bool sprite_at(const Items& items, SpriteId id, float x, float y) {
    for (const SceneSprite& s : all_of_kind<SceneSprite>(items))
        if (s.sprite == id && s.x == x && s.y == y) return true;
    return false;
}
// Any sprite of [first, last] whose corner is the cell's (a whole-cell picture standing on it).
bool sprite_on_cell(const Items& items, SpriteId first, SpriteId last, float col, float row) {
    for (const SceneSprite& s : all_of_kind<SceneSprite>(items))
        if (s.sprite >= first && s.sprite <= last && s.x == 16 * col && s.y == 16 * row + 20) return true;
    return false;
}
// Each race has a block of 68 pictures: race 0 has 148 to 215 and race 1 has 216 to 283.
std::vector<SceneSprite> race_sprites(const Items& items, int race) {
    std::vector<SceneSprite> out;
    for (const SceneSprite& s : all_of_kind<SceneSprite>(items))
        if (s.sprite >= SpriteId(148 + 68 * race) && s.sprite < SpriteId(216 + 68 * race)) out.push_back(s);
    return out;
}

// The canvas keeps the address of the hints, so they must outlive it; a temporary would not do.
sc::SceneCanvas canvas(float t, const tut::KeyHints& keys = kKeys) {
    sc::SceneCanvas c;
    c.keys = &keys;
    c.t = t;
    return c;
}

TEST(TutorialScenePlayer, TheLoopWrapsAndTheLayersStackInOrder) {
    for (std::uint8_t kind = 0; kind <= 7; ++kind) {
        // Kind 6 has several goals, each with its own length; 7 is the one tried here.
        const std::uint8_t arg = kind == 6 ? 7 : 0;
        const float length = tut::scene_length(kind, arg);
        EXPECT_EQ(tut::paint_scene(kind, arg, length, kKeys), tut::paint_scene(kind, arg, 0, kKeys)) << int(kind);
    }
    // A negative time wraps as well: -1 + 8 = 7.
    EXPECT_EQ(tut::paint_scene(2, 0, -1, kKeys), tut::paint_scene(2, 0, 7, kKeys)) << "gold rush loops every 8 s";
    // The floor comes first, row by row, and the items standing on it are
    // ordered by the floor line they stand on.
    const Items items = tut::paint_scene(0, 0, 6.5f, kKeys);
    const auto first = all_of_kind<SceneSprite>(items).front();
    EXPECT_EQ(first.sprite, 0u);
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, 20);
    auto index_of = [&](SpriteId id) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (const auto* p = std::get_if<SceneSprite>(&items[i]); p && p->sprite == id) return i;
        // The list's size stands for a picture that is not found.
        return items.size();
    };
    // The crate on row 0, then the bomb and A on row 1 in the script's order,
    // then the pillars and the barrel on row 2.
    std::size_t miner = items.size();
    // The miner's picture changes as it walks, so it is looked for by race 0's whole block instead
    // of one number.
    for (std::size_t i = 0; i < items.size() && miner == items.size(); ++i)
        if (const auto* p = std::get_if<SceneSprite>(&items[i]); p && p->sprite >= 148 && p->sprite < 216) miner = i;
    const std::size_t crate = index_of(28), bomb = index_of(51), pillar = index_of(23), barrel = index_of(29);
    ASSERT_LT(miner, items.size()) << "A walks left at 6.5 s";
    EXPECT_LT(crate, bomb);
    EXPECT_LT(bomb, miner);
    EXPECT_LT(miner, pillar);
    EXPECT_LT(pillar, barrel) << "the barrel comes after the first pillar, as the script adds it";
}

TEST(TutorialScenePrimitives, WalksStandBeforeTheirFirstLegAndAfterTheirLast) {
    // At the 2 cells a second passed below, the first leg covers its two cells from 1.0 to 2.0 s,
    // and the walker then waits at (3, 1) until the second starts at 3.0.
    static constexpr sc::PathLeg kPath[] = {{1.0f, {{1, 1}, {3, 1}}}, {3.0f, {{3, 1}, {3, 0}}}};
    struct Case {
        float t;
        float x, y;
        sc::Facing facing;
        bool moving;
    } const cases[] = {
        {0.5f, 1, 1, sc::Left, false},       // before the first leg: its first waypoint, the initial facing
        {1.5f, 2, 1, sc::Right, true},       // halfway along the first segment
        {2.0f, 3, 1, sc::Right, false},      // exactly the segment's length: on its end, not moving
        {2.9f, 3, 1, sc::Right, false},      // the leg done: still facing along its last segment
        {3.25f, 3, 0.5f, sc::Up, true},      //
        {9.0f, 3, 0, sc::Up, false},
    };
    for (const Case& c : cases) {
        const sc::WalkState w = sc::walk_path(c.t, kPath, 2, sc::Left);
        EXPECT_FLOAT_EQ(w.x, c.x) << c.t;
        EXPECT_FLOAT_EQ(w.y, c.y) << c.t;
        EXPECT_EQ(w.facing, c.facing) << c.t;
        EXPECT_EQ(w.moving, c.moving) << c.t;
    }
    // A walker changes frame every 4 sixtieths, a standing one every 8; left is mirrored.
    EXPECT_EQ(sc::walk_frame({0, 0, sc::Left, true}, 4.5f / 60).frame, 41);
    EXPECT_TRUE(sc::walk_frame({0, 0, sc::Left, true}, 0).flip);
    EXPECT_EQ(sc::walk_frame({0, 0, sc::Up, false}, 8.5f / 60).frame, 17);
}

TEST(TutorialScenePrimitives, BlastsBombsHazardAndKeys) {
    // Flame sets by age, the centre on the bomb's cell; smoke from 0.55 s,
    // the scorch mark from 0.275 s.
    const struct {
        float age;
        SpriteId set;
    } flames[] = {{0.1f, 81}, {0.2f, 67}, {0.25f, 74}, {0.5f, 60}};
    for (const auto& f : flames) {
        // The blast goes off at second 2, so the canvas stands at 2 plus the age.
        sc::SceneCanvas c = canvas(2 + f.age);
        sc::draw_blast(c, 3, 1, 2, {1, 0, 2, 0});
        // The arms reach 1 up, 0 down, 2 left and 0 right, which with the centre makes 4 pictures.
        ASSERT_EQ(c.effects.size(), 4u) << f.age;
        EXPECT_TRUE(sprite_at(c.effects, f.set, 48, 36)) << f.age;
        // Within a set the centre comes first; the other parts lie at fixed distances from it, 3
        // for the up end, 1 for the left middle and 5 for the left end.
        EXPECT_TRUE(sprite_at(c.effects, f.set + 3, 48, 20)) << "the up arm's end " << f.age;
        EXPECT_TRUE(sprite_at(c.effects, f.set + 1, 32, 36)) << "the left arm's middle " << f.age;
        EXPECT_TRUE(sprite_at(c.effects, f.set + 5, 16, 36)) << "the left arm's end " << f.age;
        EXPECT_TRUE(c.overlay.empty()) << f.age;
    }
    // The ages lie about the thresholds: 0.27 has flames alone, 0.275 adds the scorch mark, 0.56
    // has smoke in place of flames, and at 1.2 just the mark is left.
    for (const float age : {0.27f, 0.275f, 0.56f, 1.2f}) {
        sc::SceneCanvas c = canvas(2 + age);
        sc::draw_blast(c, 3, 1, 2, {1, 0, 2, 0});
        EXPECT_EQ(!c.ground.empty(), age >= 0.275f) << age;
        EXPECT_EQ(!c.overlay.empty(), age >= 0.55f && age < 1.05f) << "smoke " << age;
        EXPECT_EQ(!c.effects.empty(), age < 0.55f) << age;
    }
    // A remote bomb never animates; a lit one does.
    for (const float t : {0.1f, 0.2f, 0.4f}) {
        sc::SceneCanvas remote = canvas(t), lit = canvas(t);
        sc::draw_bomb(remote, 54, 2, 1, 0, 1);
        sc::draw_bomb(lit, 51, 2, 1, 0, 1);
        EXPECT_EQ(std::get<SceneSprite>(remote.actors[0].second).sprite, 54u) << t;
        // Three pictures run at 8 a second: 0.1 s gives 51, 0.2 s gives 52, and at 0.4 s the
        // fourth step is back on 51.
        EXPECT_EQ(std::get<SceneSprite>(lit.actors[0].second).sprite, 51u + SpriteId(int(8 * t) % 3)) << t;
    }
    // The hazard: nothing at reach 0; at 2.5 with its front, columns 0 to 2,
    // the last faint, the last two the front's pictures.
    sc::SceneCanvas none = canvas(0);
    sc::draw_hazard_columns(none, 0, true);
    EXPECT_TRUE(none.effects.empty());
    sc::SceneCanvas half = canvas(0);
    sc::draw_hazard_columns(half, 2.5f, true);
    // Three columns of three rows. The third is only half covered and still gets its pictures,
    // which is why it is faint.
    ASSERT_EQ(half.effects.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        const auto& s = std::get<SceneSprite>(half.effects[i]);
        // The pictures come column by column, so dividing by the three rows gives the column.
        const std::size_t column = i / 3;
        EXPECT_EQ(s.x, 16.0f * column) << i;
        EXPECT_EQ(s.sprite, column >= 1 ? 2796u : 103u) << i;
        EXPECT_FLOAT_EQ(s.tint.a, column == 2 ? 0.45f : 0.78f) << i;
    }
    // Key presses: none on a touch page; up 2 units in 0.08 s, pressed after 0.12 s.
    sc::SceneCanvas touch = canvas(1.1f, kTouch);
    sc::draw_key_press(touch, KeyCap::text("Space"), 3, 1, 1, 2);
    EXPECT_TRUE(touch.overlay.empty());
    // The press starts at second 1. At 1.04 half the rise is done, 24 - 1 = 23; at 1.1 the key is
    // fully up but not yet down; at 1.2 it is pressed.
    for (const auto& [t, y, pressed] : {std::tuple{1.04f, 23.0f, false}, {1.1f, 22.0f, false}, {1.2f, 22.0f, true}}) {
        sc::SceneCanvas c = canvas(t);
        sc::draw_key_press(c, KeyCap::text("Space"), 3, 1, 1, 2);
        const auto& k = std::get<SceneKeyPress>(c.overlay.at(0));
        // The middle of column 3: 16 * 3 + 8.
        EXPECT_EQ(k.x, 56) << t;
        EXPECT_NEAR(k.y, y, 1e-4) << t;
        EXPECT_EQ(k.pressed, pressed) << t;
    }
}

// A moment of a scene and what it must show.
struct Moment {
    const char* name;
    std::uint8_t kind, arg;
    float t;
    // Tells whether the items show what they must and writes the reason into the string if not. A
    // plain function pointer takes only lambdas that capture nothing, so a check works from its
    // arguments and globals.
    bool (*check)(const Items&, std::string&);
    // Rows of the table that leave this out are painted with the keyboard's keys.
    const tut::KeyHints* keys = &kKeys;
};

// The result is always false, so a check can set its reason and leave in one return.
bool fail(std::string& why, std::string what) {
    why = std::move(what);
    return false;
}

// Each row gives a name, the scene's kind and argument, the second to paint and the check. The
// times are picked to fall inside a state or just either side of a change, so a change to a
// scene's script usually means new times here.
const Moment kMoments[] = {
    {"classic 3.2: the first blast, the crate breaking, A at (2,0)", 0, 0, 3.2f,
     [](const Items& s, std::string& why) {
         // The cross is the bomb's cell, one up and two to the left. To the right the crate at (4,
         // 1) stops the flames and is tested by its breaking picture instead.
         for (const auto& [x, y] : {std::pair{3, 1}, {3, 0}, {2, 1}, {1, 1}})
             if (!sprite_on_cell(s, 67, 73, float(x), float(y))) return fail(why, "no flame on a cell of the cross");
         if (!sprite_on_cell(s, 31, 31, 4, 1)) return fail(why, "the crate is not at break frame 31");
         const auto a = race_sprites(s, 0);
         // Column 2 gives x 32; row 0 starts at 20, and the miner's picture 8 above it, at 12.
         return a.size() == 1 && a[0].x == 32 && a[0].y == 12 && a[0].sprite == 164 ? true
                                                                                       : fail(why, "A is not standing at (2,0)");
     }},
    // Just past 9.0: B's 1.1 s of dying from 7.9 end at 9.0 only to within a float's rounding.
    {"classic 9.05: B gone, A cheering at (3,0), the winner mark by its head", 0, 0, 9.05f,
     [](const Items& s, std::string& why) {
         if (!race_sprites(s, 1).empty()) return fail(why, "B still shows");
         const auto a = race_sprites(s, 0);
         if (a.size() != 1 || a[0].sprite != 148 + 54 || a[0].x != 48 || a[0].y != 12) return fail(why, "A does not cheer");
         // The mark bobs with the time. The same sum and rounding are done here, so the exact
         // comparison can hold.
         return sprite_at(s, 2474, 61, std::round(9 + std::sin(-4 * 9.05f))) ? true : fail(why, "no winner mark");
     }},
    {"deathmatch 3.0: +1 28.4 above row 0 over (2,0), full gold", 1, 0, 3.0f,
     [](const Items& s, std::string& why) {
         const auto labels = all_of_kind<SceneLabel>(s);
         if (labels.size() != 1 || labels[0].text != "+1") return fail(why, "no +1");
         const SceneLabel& l = labels[0];
         // x 40 is the middle of column 2. y is worked out in floats, hence the small tolerance.
         return l.x == 40 && std::abs(l.y - (36 - 28.4f)) < 1e-4f && l.colour == sc::kGold ? true
                                                                                            : fail(why, "+1 misplaced");
     }},
    {"gold rush 4.0: the gold taken, +3 rising over (3,0), the gold icon over A", 2, 0, 4.0f,
     [](const Items& s, std::string& why) {
         if (sprite(s, 90)) return fail(why, "the gold still lies there");
         const auto labels = all_of_kind<SceneLabel>(s);
         if (labels.size() != 1 || labels[0].text != "+3" || labels[0].x != 56) return fail(why, "no +3 over (3,0)");
         return sprite(s, 93) ? true : fail(why, "no gold icon");
     }},
    {"paint 6.0: the three cells of both crosses blue", 3, 0, 6.0f,
     [](const Items& s, std::string& why) {
         const tut::SceneColor blue{0.02f, 0.56f, 1.0f, 0.82f}, red{0.95f, 0.08f, 0.14f, 0.82f};
         int blue_cells = 0, red_cells = 0;
         for (const SceneSprite& p : all_of_kind<SceneSprite>(s)) {
             if (p.sprite < 99 || p.sprite > 101) continue;
             // Row 1 has y 36, and x 32 to 64 covers columns 2 to 4, the cells both crosses reach.
             const bool shared = p.y == 36 && p.x >= 32 && p.x <= 64;
             if (shared && p.tint == blue) ++blue_cells;
             if (shared && p.tint == red) ++red_cells;
         }
         // Red has to be gone and not just covered, and a cell with two blue splats would push the
         // count past 3.
         return blue_cells == 3 && red_cells == 0 ? true : fail(why, "the shared cells are not all blue");
     }},
    {"paint 9.1: the trail has (0,0) and (1,0) in red, (3,0) bare", 3, 0, 9.1f,
     [](const Items& s, std::string& why) {
         const tut::SceneColor red{0.95f, 0.08f, 0.14f, 0.82f};
         // Gives the colour of the splat in a row 0 cell, or nothing if it is bare; a bare cell
         // also differs from red, so it fails the trail's check.
         auto splat = [&](float x) -> std::optional<tut::SceneColor> {
             for (const SceneSprite& p : all_of_kind<SceneSprite>(s))
                 if (p.sprite >= 99 && p.sprite <= 101 && p.x == 16 * x && p.y == 20) return p.tint;
             return std::nullopt;
         };
         if (splat(0) != red || splat(1) != red) return fail(why, "the trail is not red");
         return !splat(3) ? true : fail(why, "(3,0) is painted too soon");
     }},
    {"battle royale 1.2: the zone line blinks on", 4, 0, 1.2f,
     [](const Items& s, std::string& why) {
         // At this moment the rectangles in the scene are all parts of the zone line, so counting
         // them is enough; a tenth of a second later there must be none.
         return all_of_kind<SceneRect>(s).size() == 8 ? true : fail(why, "no zone line");
     }},
    {"battle royale 1.3: the zone line blinks off", 4, 0, 1.3f,
     [](const Items& s, std::string& why) {
         return all_of_kind<SceneRect>(s).empty() ? true : fail(why, "the zone line shows");
     }},
    {"battle royale 5.3: A's bar at 0.475, blue", 4, 0, 5.3f,
     [](const Items& s, std::string& why) {
         for (const SceneRect& r : all_of_kind<SceneRect>(s))
             if (r.colour == sc::kBarBlue && r.width == 6) return true;
         return fail(why, "no bar of 6 units in blue");
     }},
    {"controls 1.0: the up key floats pressed over A walking up", 5, 0, 1.0f,
     [](const Items& s, std::string& why) {
         const auto keys = all_of_kind<SceneKeyPress>(s);
         // The count is tested first, as the rest reads the first key.
         if (keys.size() != 1 || keys[0].key != KeyCap::text("W") || !keys[0].pressed) return fail(why, "no up key");
         return keys[0].x == 56 ? true : fail(why, "the key is not over A");
     }},
    {"controls 1.0 on touch: no chips, the knob pushed up", 5, 2, 1.0f,
     [](const Items& s, std::string& why) {
         if (!all_of_kind<SceneKeyPress>(s).empty()) return fail(why, "a key chip on a touch page");
         // The knob rests at y 50, as the moment at 2.5 s shows, so 44 is 6 units up.
         return sprite_at(s, 2489, 11, 44) ? true : fail(why, "the knob is not up");
     },
     &kTouch},
    {"controls 2.5: A stands, no direction key, the knob centred", 5, 2, 2.5f,
     [](const Items& s, std::string& why) { return sprite_at(s, 2489, 11, 50) ? true : fail(why, "knob not centred"); },
     &kTouch},
    {"controls 2.5 on keys: no direction key", 5, 0, 2.5f,
     [](const Items& s, std::string& why) {
         return all_of_kind<SceneKeyPress>(s).empty() ? true : fail(why, "a key while A stands");
     }},
    {"controls 8.2: the action key rising, not yet pressed", 5, 0, 8.2f,
     [](const Items& s, std::string& why) {
         const auto keys = all_of_kind<SceneKeyPress>(s);
         if (keys.size() != 1 || keys[0].key != KeyCap::text("E")) return fail(why, "no action key");
         // 29.25 is 28 plus 1.25 of the key's 2-unit rise, which is 0.05 s of its 0.08 s. A tenth
         // of a second later, in the next moment, the 0.12 s before the press have passed.
         return !keys[0].pressed && std::abs(keys[0].y - (52 - 29.25f)) < 1e-3f ? true : fail(why, "wrong rise or press");
     }},
    {"controls 8.3: the action key pressed", 5, 0, 8.3f,
     [](const Items& s, std::string& why) {
         const auto keys = all_of_kind<SceneKeyPress>(s);
         return keys.size() == 1 && keys[0].pressed ? true : fail(why, "not pressed");
     }},
    {"controls 8.2 on touch: the action button down", 5, 2, 8.2f,
     [](const Items& s, std::string& why) { return sprite(s, 2493) ? true : fail(why, "button up"); }, &kTouch},
    {"team 4.0: B downed and grey, the revive bar a fifth full", 7, 0, 4.0f,
     [](const Items& s, std::string& why) {
         const auto b = race_sprites(s, 1);
         // Pictures 48 to 53 of a race's block show a downed miner; B is race 1, whose block
         // starts at 216.
         if (b.size() != 1 || b[0].sprite < 216 + 48 || b[0].sprite > 216 + 53) return fail(why, "B is not downed");
         if (!(b[0].tint == tut::SceneColor{0.62f, 0.60f, 0.70f, 1})) return fail(why, "B is not grey");
         for (const SceneRect& r : all_of_kind<SceneRect>(s))
             if (r.width == 3 && r.colour == tut::SceneColor{0.5f, 0.95f, 0.55f, 1}) return true;
         return fail(why, "no revive bar of 3");
     }},
    {"team 7.6: A fading into the exit, B walking with the speed icon", 7, 0, 7.6f,
     [](const Items& s, std::string& why) {
         const auto a = sprite(s, 148);
         if (!a || a->x != 96 || a->y != 14 || std::abs(a->tint.a - 0.629f) > 0.01f) return fail(why, "A not fading");
         const auto b = race_sprites(s, 1);
         // B is on its way between cells, 16 * 5.68 = 90.88, so one unit is allowed for rounding.
         if (b.size() != 1 || std::abs(b[0].x - (16 * 5.68f)) > 1) return fail(why, "B not near (5.68, 1)");
         return sprite(s, 144) ? true : fail(why, "no speed icon");
     }},
    {"hunt 3.3: the creature's puff where its path ends, the cross along row 1", 6, 0, 3.3f,
     [](const Items& s, std::string& why) {
         // The puff is smaller than a cell: 60 is 16 * 3.5 + 4, and 41 is row 1's 36 + 5.
         if (!sprite_at(s, 2652, 60, 41)) return fail(why, "no puff at (3.5, 1)");
         for (const auto& [x, y] : {std::pair{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {2, 0}, {2, 2}})
             if (!sprite_on_cell(s, 81, 87, float(x), float(y))) return fail(why, "a cell of the cross has no flame");
         return true;
     }},
    {"rescue 1.0: caged, calling", 6, 3, 1.0f,
     [](const Items& s, std::string& why) {
         return sprite(s, 2761) && sprite(s, 2773) ? true : fail(why, "no cage or no call");
     }},
    {"rescue 2.0: freed, standing at (3,1) facing down", 6, 3, 2.0f,
     [](const Items& s, std::string& why) {
         // Freed means the standing picture is there and the cage is gone; either alone would not
         // show it.
         return sprite(s, 2739) && !sprite(s, 2761) ? true : fail(why, "not standing freed");
     }},
    {"rescue 2.5: the other standing frame", 6, 3, 2.5f,
     [](const Items& s, std::string& why) { return sprite(s, 2740) ? true : fail(why, "no second frame"); }},
    {"survive 7.0: the open exit's first frame", 6, 4, 7.0f,
     [](const Items& s, std::string& why) { return sprite(s, 2793) ? true : fail(why, "not 2793"); }},
    {"gold 4.5: the cart closed at (5,0), the icon over A, no +3 yet", 6, 6, 4.5f,
     [](const Items& s, std::string& why) {
         if (!sprite_on_cell(s, 37, 37, 5, 0)) return fail(why, "no closed cart");
         return sprite(s, 93) && all_of_kind<SceneLabel>(s).empty() ? true : fail(why, "icon or label wrong");
     }},
    {"escape 2.0: columns 0 and 1 full, 2 faint, 1 and 2 the front", 6, 7, 2.0f,
     [](const Items& s, std::string& why) {
         int full = 0, faint = 0, front = 0;
         for (const SceneSprite& p : all_of_kind<SceneSprite>(s)) {
             const bool hazard = (p.sprite >= 103 && p.sprite <= 106) || (p.sprite >= 2796 && p.sprite <= 2799);
             if (!hazard) continue;
             // The full tint is a constant and compared exactly; the faint one is calculated and
             // gets a tolerance.
             if (p.tint.a == 0.78f) ++full;
             if (std::abs(p.tint.a - 0.1125f) < 1e-4f && p.x == 32) ++faint;
             if (p.sprite >= 2796 && p.x >= 16) ++front;
         }
         // With three rows to a column, two full columns make 6, one faint column 3, and the two
         // columns of the front 6.
         return full == 6 && faint == 3 && front == 6 ? true : fail(why, "columns wrong");
     }},
    {"boss 2.45: rock 0 landed, 1 about to, 2 falling", 6, 8, 2.45f,
     [](const Items& s, std::string& why) {
         if (!sprite_at(s, 133, 20, 44)) return fail(why, "no dust where rock 0 landed");
         // Of the two rocks in the air, the one due first is lower, at 39 against 12.
         return sprite_at(s, 2693, 34, 39) && sprite_at(s, 2693, 18, 12) ? true : fail(why, "rocks misplaced");
     }},
    {"boss 7.05: the boss flashes", 6, 8, 7.05f,
     [](const Items& s, std::string& why) {
         return sprite(s, 2716 + 0)->tint == tut::SceneColor{1.0f, 0.55f, 0.5f, 1} ? true : fail(why, "not tinted");
     }},
    {"boss 7.1: the boss white again", 6, 8, 7.1f,
     [](const Items& s, std::string& why) {
         // The boss's body alternates between two pictures, and either may be showing at this
         // time.
         const auto body = sprite(s, 2716) ? sprite(s, 2716) : sprite(s, 2717);
         return body && body->tint == sc::kWhite ? true : fail(why, "still tinted");
     }},
};

TEST(TutorialScenes, EachSceneAtTheMomentsThatShowItsPoint) {
    for (const Moment& m : kMoments) {
        std::string why;
        // A failed check does not end the loop, so one run names all the moments that are wrong.
        // The check runs before the message is put together, which is when why is filled.
        EXPECT_TRUE(m.check(tut::paint_scene(m.kind, m.arg, m.t, *m.keys), why)) << m.name << ": " << why;
    }
}

TEST(TutorialScenes, DeathmatchRespawnBlinks) {
    for (int k = 0; k < 8; ++k) {
        // The half places each sample in the middle of a sixtieth, clear of the edges where the
        // blink changes: four faint, then four full.
        const auto b = race_sprites(tut::paint_scene(1, 0, 8.4f + (k + 0.5f) / 60, kKeys), 1);
        ASSERT_EQ(b.size(), 1u) << k;
        EXPECT_EQ(b[0].tint.a, k < 4 ? 0.3f : 1.0f) << k;
    }
    // By now the blinking is over and the tint is plain white.
    EXPECT_EQ(race_sprites(tut::paint_scene(1, 0, 10.45f, kKeys), 1).at(0).tint, sc::kWhite);
}

TEST(TutorialScenes, EveryGoalButTheBossEndsWithAFadingIntoTheExit) {
    // The second at which A starts to leave, indexed by goal from 0 to 7. They follow from the
    // scenes' scripts, so a changed walk or wait moves them.
    const float leave[] = {7.142857f, 6.0714283f, 6.8285713f, 6.357143f, 8.071428f, 6.742857f, 7.6714287f, 4.3428574f};
    for (std::uint8_t goal = 0; goal < 8; ++goal) {
        const auto fading = race_sprites(tut::paint_scene(6, goal, leave[goal] + 0.25f, kKeys), 0);
        ASSERT_EQ(fading.size(), 1u) << int(goal);
        EXPECT_EQ(fading[0].sprite, 148u) << int(goal);
        EXPECT_EQ(fading[0].x, 96) << int(goal);
        // Half faded after 0.25 s means the fade takes 0.5 s, so at 0.55 s below A has to be gone
        // from the list altogether.
        EXPECT_NEAR(fading[0].tint.a, 0.5f, 1e-3) << int(goal);
        EXPECT_TRUE(race_sprites(tut::paint_scene(6, goal, leave[goal] + 0.55f, kKeys), 0).empty()) << int(goal);
    }
}

}  // namespace
