#include "catalogue.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "client/assets/page_defs.hpp"
#include "client/sprites/sprite_table.hpp"

namespace kestrova::art {
namespace {

using client::assets::PAGE_CELL_COUNTS;
using client::assets::PAGE_COUNT;
using client::assets::PageSpec;
using client::sprites::SPRITE_COUNT;

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "art: %s\n", message.c_str());
    std::exit(1);
}

struct Group {
    uint32_t first = 0, count = 0;
    int page = -1;  // -1: a filler, placed by `prefer`
    uint16_t w = 64, h = 64;
    Art art = Art::Placeholder;
    uint16_t param = 0;
    // An alias names earlier cells: id -> target + (id - first) % period.
    int64_t alias_target = -1;
    uint32_t alias_period = 0;
    std::vector<int> prefer;
};

constexpr uint16_t T = 64;  // one arena cell: 16 world units at 4 texels per unit

// Pages that take cells nobody asked for, in order, after a filler's own choice.
const std::vector<int> kAnyPage = {3, 0, 2, 1, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                   26, 27, 28, 29, 30, 31, 32, 33, 34};
const std::vector<int> kWorld = {3};
const std::vector<int> kUi = {0};
const std::vector<int> kFigures = {1, 2};
const std::vector<int> kCampaign = {20, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};

std::vector<Group> catalogue() {
    std::vector<Group> g;
    auto add = [&](uint32_t first, uint32_t count, int page, uint16_t w, uint16_t h, Art art, uint16_t param = 0) {
        Group x;
        x.first = first, x.count = count, x.page = page, x.w = w, x.h = h, x.art = art, x.param = param;
        g.push_back(x);
    };
    auto fill = [&](uint32_t first, uint32_t last, const std::vector<int>& prefer) {
        Group x;
        x.first = first, x.count = last - first + 1, x.prefer = prefer;
        g.push_back(x);
    };
    // Drawn pictures that keep a filler's place: the page a filler would take,
    // at the size of that page's placeholders.
    auto fill_art = [&](uint32_t first, uint32_t last, const std::vector<int>& prefer, Art art, uint16_t param) {
        Group x;
        x.first = first, x.count = last - first + 1, x.prefer = prefer, x.art = art, x.param = param;
        g.push_back(x);
    };
    auto alias = [&](uint32_t first, uint32_t count, uint32_t target, uint32_t period) {
        Group x;
        x.first = first, x.count = count, x.alias_target = target, x.alias_period = period;
        g.push_back(x);
    };

    // The arena without a theme, its pieces and what lies on it.
    add(0, 4, 3, T, T, Art::Floor, 255);
    add(4, 1, 3, T, T, Art::FloorBr);
    add(5, 1, 3, T, T, Art::FloorBank);
    fill(6, 10, kWorld);
    add(11, 7, 3, T, T, Art::Shadow);
    add(18, 1, 3, T, T, Art::PlayerShadow);
    add(19, 1, 3, T, T, Art::Blob);
    add(20, 3, 3, T, T, Art::Scorch);
    add(23, 1, 3, T, T, Art::Wall, 255);
    add(24, 1, 3, T, T, Art::WallAlt, 255);
    add(25, 3, 3, T, T, Art::BorderWall, 255);
    add(28, 1, 3, T, T, Art::Crate, 255);
    add(29, 1, 3, T, T, Art::CrateAlt, 255);
    add(30, 4, 3, T, T, Art::Staged, 255);
    add(34, 1, 3, T, T, Art::Pillar);
    add(35, 2, 3, T, T, Art::CrateGlint);
    add(37, 4, 3, T, T, Art::Bank);
    add(41, 10, 3, T, T, Art::Item, 0);       // BombUp .. Roller
    add(51, 3, 3, T, T, Art::Bomb, 0);        // plain dynamite, three fuse frames
    add(54, 3, 3, T, T, Art::Bomb, 1);        // remote-controlled
    add(57, 3, 3, T, T, Art::Bomb, 2);        // piercing
    add(60, 28, 3, T, T, Art::Flame);         // shape + 7 x frame
    add(88, 3, 3, T, T, Art::Gold);
    add(91, 1, 3, T, T, Art::Bag);
    fill(92, 92, kWorld);
    add(93, 1, 3, 40, 40, Art::Gold, 1);      // the gold a miner carries, over its head
    add(94, 3, 3, T, T, Art::Dust);
    add(97, 2, 3, T, T, Art::Respawn);
    add(99, 3, 3, T, T, Art::Paint);
    add(102, 1, 3, T, T, Art::RollerIcon);
    add(103, 4, 3, T, T, Art::Gas);
    add(107, 1, 3, T, T, Art::EdgeArrow);      // a bomb coming in; points right, turned where drawn
    add(108, 1, 3, 40, 32, Art::YouMarker);    // the chevron over the own miner
    add(109, 2, 3, T, T, Art::MineLamp, 255);  // the mine map's lamp outside the regions, dark and lit
    add(111, 2, 1, 64, 128, Art::Placeholder);
    // The effects' pieces: light and neutral, tinted where they are drawn.
    fill(113, 115, kWorld);
    add(116, 1, 3, 16, 16, Art::Spark, 0);  // a streak
    add(117, 1, 3, 16, 16, Art::Drop);
    add(118, 1, 3, 16, 16, Art::Spark, 1);  // a soft round dot
    add(119, 3, 3, 16, 16, Art::Chip, 0);   // wood
    add(122, 2, 3, 16, 16, Art::Chip, 1);   // stone
    add(124, 1, 3, 24, 24, Art::Star);
    // The help pages' tip mark, a frame of the scenes' puffs too, and a
    // later, wider frame.
    add(125, 2, 3, 16, 16, Art::Puff);
    add(127, 4, 3, 32, 32, Art::Smoke);
    add(131, 1, 3, T, T, Art::LightRing);
    add(132, 1, 3, 32, 32, Art::Glow);
    add(133, 3, 3, 32, 32, Art::Puff);

    // Panel frames and small UI pieces.
    add(136, 4, 0, 64, 64, Art::Frame, 0);    // 136 plaque, 137 panel, 138 row, 139 row selected
    add(140, 2, 0, 48, 48, Art::Frame, 4);    // 140 small box (tinted), 141 small box selected
    add(142, 3, 0, 64, 64, Art::StatIcon);    // bombs, blast range, speed
    add(145, 1, 0, 600, 216, Art::Logo);      // the wordmark; its fuse tip at (53.2, 45.8) units from the bottom centre
    add(146, 1, 0, 64, 48, Art::Frame, 8);    // 146 key cap
    add(147, 1, 0, 32, 32, Art::Arrow);

    // Plain miners, 68 frames each: codes 0..3 are drawn, later codes show code 0.
    add(148, 220, 1, 64, 96, Art::Miner);
    add(368, 52, 2, 64, 96, Art::Miner);
    alias(420, 28 * 68, 148, 68);
    add(2324, 32, 0, T, T, Art::Head);
    add(2356, 32, 0, T, T, Art::DeadHead);
    add(2388, 7, 0, T, T, Art::Crest);
    add(2395, 7, 0, T, T, Art::League);
    add(2402, 1, 0, T, T, Art::Widget, 0);    // league star
    fill_art(2403, 2403, kUi, Art::Widget, 7);  // gate of a protected floor
    fill_art(2404, 2404, kUi, Art::Widget, 8);  // league shield
    add(2405, 1, 0, T, T, Art::Widget, 6);    // lock
    add(2406, 5, 3, T, T, Art::Item, 10);     // Pickaxe .. BlackPowder
    add(2411, 3, 3, T, T, Art::Bomb, 3);      // black powder
    add(2414, 3, 3, T, T, Art::Crack);
    add(2417, 1, 3, T, T, Art::Warn);
    add(2418, 1, 3, T, T, Art::Prop);
    add(2419, 2, 3, T, T, Art::BarrelBomb);
    add(2421, 4, 3, T, T, Art::Mirror);
    add(2425, 2, 3, T, T, Art::Lever);
    add(2427, 4, 3, T, T, Art::Shoring);
    add(2431, 1, 3, T, T, Art::ShoredCrate);
    add(2432, 2, 3, T, T, Art::MineCart);     // wheels in two frames
    add(2434, 3, 3, T, T, Art::CageDoor);     // shut, opening, open
    add(2437, 4, 3, T, T, Art::Belt, 0);      // pointing right
    add(2441, 4, 3, T, T, Art::Belt, 1);      // pointing down
    add(2445, 6, 3, T, T, Art::Rail, 255);
    add(2451, 1, 3, T, T, Art::RailStation, 255);
    add(2452, 2, 3, T, T, Art::Water);
    add(2454, 4, 3, T, T, Art::Vent, 255);    // up, down, left, right
    add(2458, 1, 3, T, T, Art::Cage);
    add(2459, 1, 3, T, T, Art::Plank);        // boards laid around a prop
    add(2460, 3, 3, 32, 32, Art::Steam);
    add(2463, 2, 3, T, T, Art::Splash);       // two frames, churning
    add(2465, 2, 0, 64, 48, Art::Frame, 10);  // button, call to action
    add(2467, 1, 0, 64, 48, Art::Frame, 9);   // button, disabled
    add(2468, 2, 0, 96, 96, Art::Frame, 12);  // card, card focused
    add(2470, 1, 0, 48, 48, Art::Frame, 14);  // chip
    add(2471, 2, 0, 72, 40, Art::Toggle);
    add(2473, 1, 0, T, T, Art::Icon, 17);    // music
    add(2474, 1, 0, T, T, Art::Icon, 0);      // trophy emblem
    add(2475, 1, 0, T, T, Art::Icon, 12);    // account
    add(2476, 2, 0, T, T, Art::Icon, 14);    // back, audio
    add(2478, 1, 0, T, T, Art::Icon, 1);      // keyboard
    add(2479, 1, 0, T, T, Art::Icon, 2);      // gamepad
    add(2480, 1, 0, T, T, Art::Icon, 16);    // online
    add(2481, 1, 0, T, T, Art::Icon, 3);      // pause
    add(2482, 1, 0, T, T, Art::Icon, 13);    // quit
    add(2483, 5, 0, T, T, Art::ModeIcon);
    add(2488, 1, 0, 128, 128, Art::TouchStick);
    add(2489, 1, 0, T, T, Art::TouchKnob);
    add(2490, 7, 0, 96, 96, Art::TouchButton, 0);

    // The campaign: enemies and bosses on their own pages, its tiles with the arena's.
    // The mole (which every kind without pictures of its own borrows), the rat,
    // the bat and the beetle, then the stars that circle a dazed creature.
    add(2497, 30, 20, 160, 136, Art::Enemy, 0);
    add(2527, 66, 20, 160, 136, Art::Enemy, 1);
    add(2593, 8, 20, 160, 136, Art::Enemy, 2);
    add(2601, 48, 20, 160, 136, Art::Enemy, 3);
    add(2649, 3, 14, 48, 48, Art::CampaignScene, 6);  // stone chips
    add(2652, 3, 14, 64, 64, Art::CampaignScene, 14);  // dust in three frames
    add(2655, 2, 20, 40, 40, Art::Enemy, 4);
    add(2657, 3, 14, 48, 48, Art::CampaignScene, 7);  // sparks
    add(2660, 4, 3, T, T, Art::Item, 15);     // Life, Clock, Sample, Key
    add(2664, 7, 14, 128, 128, Art::CampaignScene, 3);  // exit hatch: shut, open loop, the alternate exit's loop
    add(2671, 5, 3, T, T, Art::CampaignGate);
    add(2676, 12, 3, T, T, Art::CampaignDoor);
    add(2688, 2, 14, 128, 128, Art::CampaignMark, 6);  // the revive spot
    add(2690, 3, 14, 128, 128, Art::CampaignMark, 7);  // the boss's warning tile by stage
    add(2693, 1, 14, 128, 128, Art::CampaignMark, 8);  // a falling rock
    add(2694, 8, 14, 128, 128, Art::CampaignMark, 9);  // warning arrows: up, down, left, right
    // The boss health blocks share the page of the first boss; the HUD's
    // other marks lie with the arena's small pictures, the drill's page
    // being its own.
    add(2702, 2, 22, 32, 32, Art::CampaignHud, 0);  // boss health: full, empty
    // The drill by facing (up, down, side): body in two frames, stunned
    // body, drill bit in three; a 3 x 3 cell body, drawn at its full size.
    add(2704, 18, 22, 200, 216, Art::Boss);
    fill(2722, 2722, kCampaign);
    // The mine map's doorways outside the regions (shut, open, won, side
    // room), a boss of no known look in two frames, the mine's headframe.
    fill_art(2723, 2726, kCampaign, Art::MinePlate, 255);
    fill_art(2727, 2728, kCampaign, Art::MineBoss, 255);
    fill_art(2729, 2729, kCampaign, Art::MineEntrance, 0);
    add(2730, 1, 0, T, T, Art::Icon, 40);    // go down, start a new game
    add(2731, 1, 0, T, T, Art::ModeIcon, 5); // the campaign's mode icon, also the hunt's enemies mark
    add(2732, 3, 3, T, T, Art::CampaignHud, 2);  // objective marks: key, switch, boss
    add(2735, 1, 0, T, T, Art::Icon, 41);    // lock
    add(2736, 2, 3, T, T, Art::CampaignHud, 11);  // medals: cleared, on time
    add(2738, 1, 3, T, T, Art::CampaignHud, 5);  // the level's sample
    // The stranded miners: following in three facings, stunned, saved, trapped
    // and freed; the freed miner's hearts; the call for help.
    add(2739, 30, 14, 128, 192, Art::CampaignScene, 0);
    add(2769, 3, 14, 48, 48, Art::CampaignScene, 1);
    add(2772, 2, 14, 128, 128, Art::CampaignScene, 2);
    add(2774, 6, 3, T, T, Art::CampaignTarget);
    add(2780, 6, 15, 128, 128, Art::CampaignMark, 12);  // a wave's mark by stage
    add(2786, 10, 15, 128, 128, Art::CampaignScene, 4);  // the elevator: waiting, rising, open
    add(2796, 4, 3, T, T, Art::GasEdge);
    add(2800, 5, 3, T, T, Art::CampaignHud, 6);  // objective marks: miner, wave, target, nugget, gas
    // The splinter and the shards it breaks into.
    add(2805, 24, 15, 160, 136, Art::Enemy, 5);
    add(2829, 24, 15, 160, 136, Art::Enemy, 6);
    add(2853, 3, 15, 64, 64, Art::CampaignScene, 10);  // a creature splitting
    add(2856, 14, 15, 160, 136, Art::Enemy, 7);  // the firefly
    add(2870, 44, 16, 160, 136, Art::Enemy, 8);  // the eye tower
    add(2914, 66, 17, 160, 136, Art::Enemy, 9);  // the sapper
    add(2980, 12, 16, 128, 128, Art::CampaignMark, 10);  // a tower's ray: striking, warning, bend
    add(2992, 22, 16, 160, 136, Art::Enemy, 10);  // the wheel
    add(3014, 24, 16, 160, 136, Art::Enemy, 11);  // the slug
    add(3038, 3, 17, 128, 128, Art::CampaignMark, 0);  // grease drying
    add(3041, 2, 17, 128, 64, Art::CampaignMark, 1);  // sliding on it
    add(3043, 42, 17, 160, 136, Art::Enemy, 12);  // the termite
    add(3085, 3, 17, 32, 32, Art::CampaignScene, 8);  // a termite's crumbs
    add(3088, 36, 18, 160, 136, Art::Enemy, 13);  // the spider
    add(3124, 3, 18, 128, 128, Art::CampaignMark, 2);  // a spider's shadow, also a landing mark
    add(3127, 66, 18, 160, 136, Art::Enemy, 14);  // the brake guard
    add(3193, 24, 19, 160, 136, Art::Enemy, 15);  // the stowaway
    add(3217, 6, 18, 128, 128, Art::CampaignScene, 13);  // a stowaway riding a trolley
    add(3223, 18, 19, 160, 136, Art::Enemy, 16);  // the stowaway jumping down
    add(3241, 30, 19, 160, 136, Art::Enemy, 17);  // the soul
    add(3271, 3, 19, 128, 128, Art::CampaignMark, 3);  // a vanished soul's wisp
    add(3274, 44, 19, 160, 136, Art::Enemy, 18);  // the cable whip
    add(3318, 8, 19, 128, 128, Art::CampaignMark, 11);  // a cable's whip: striking, warning
    add(3326, 84, 21, 160, 136, Art::Enemy, 19);  // the little salamander
    add(3410, 14, 21, 160, 136, Art::Enemy, 20);  // the steam cloud
    add(3424, 6, 21, 128, 128, Art::CampaignScene, 11);  // the cloud's pop
    add(3430, 3, 21, 128, 128, Art::CampaignMark, 5);  // a cloud's scald
    // The eel, over the pages that still have room.
    add(3433, 17, 14, 160, 136, Art::Enemy, 21);
    add(3450, 7, 19, 160, 136, Art::Enemy, 21 + 64 * 17);
    add(3457, 18, 15, 160, 136, Art::Enemy, 22);
    add(3475, 18, 18, 160, 136, Art::Enemy, 23);
    // The last kinds, on two pages of their own.
    add(3493, 51, 37, 160, 136, Art::Enemy, 24);  // the toad
    add(3544, 3, 21, 48, 48, Art::CampaignScene, 9);  // splash drops
    add(3547, 36, 37, 160, 136, Art::Enemy, 25);  // the fake crate
    add(3583, 24, 37, 160, 136, Art::Enemy, 26);  // the echo
    add(3607, 3, 19, 64, 64, Art::CampaignMark, 4);  // an echo's steps
    add(3610, 66, 38, 160, 136, Art::Enemy, 27);  // the hound
    add(3676, 26, 38, 160, 136, Art::Enemy, 28);  // the nest
    add(3702, 4, 26, 64, 64, Art::CampaignScene, 12);  // the nest's burst
    for (uint16_t t = 0; t < 9; ++t) {
        const uint32_t f = theme_floor_id(t, 0);
        add(f, 4, 5, T, T, Art::Floor, t);
        add(f + 4, 3, 5, T, T, Art::BorderWall, t);
        add(f + 7, 1, 5, T, T, Art::Wall, t);
        add(f + 8, 1, 5, T, T, Art::WallAlt, t);
        add(f + 9, 1, 5, T, T, Art::Crate, t);
        add(f + 10, 1, 5, T, T, Art::CrateAlt, t);
        add(f + 11, 4, 5, T, T, Art::Staged, t);
    }
    // The mine map beside the arena cells, by region: four rocks (the first the common one), two
    // tunnel floors, the wall lamp dark and lit; then the track over a floor.
    for (uint16_t t = 0; t < 9; ++t) {
        const uint32_t f = 3841 + 16u * t;
        add(f, 4, 3, T, T, Art::MineWall, t);
        add(f + 4, 2, 3, T, T, Art::MineFloor, t);
        add(f + 6, 2, 3, T, T, Art::MineLamp, t);
        fill(f + 8, f + 11, kCampaign);
        fill_art(f + 12, f + 15, kCampaign, Art::MinePlate, t);  // the region's doorways
    }
    // The bosses' doorways in two frames each, by boss; the depth sign dark
    // and lit; the junction's switch stand, along x and along y.
    for (uint16_t b = 0; b < 10; ++b) fill_art(3985 + 2u * b, 3986 + 2u * b, kCampaign, Art::MineBoss, b);
    fill_art(4005, 4006, kCampaign, Art::MineSign, 0);
    fill_art(4007, 4008, kCampaign, Art::MineProp, 0);
    add(4009, 6, 3, T, T, Art::MineTunnel);
    // The arena tricks' icons, two a trick (the help pages show the first):
    // small pictures, beside the item badges they are drawn like.
    for (uint16_t t = 1; t <= 8; ++t) add(4015 + 2u * (t - 1), 2, 3, 32, 32, Art::TrickIcon, t);
    add(4031, 2, 3, 32, 32, Art::TrickIcon, 9);  // the Heart's region, beaten and not
    // Story panels: two pages, the first id opening the first page.
    for (uint32_t id : {4033u, 4034u, 4035u}) add(id, 1, 35, 800, 448, Art::Story);
    add(4036, 2, 36, 800, 448, Art::Story);
    add(4038, 4, 35, 800, 448, Art::Story);
    add(4042, 2, 36, 800, 448, Art::Story);
    add(4044, 1, 35, 800, 448, Art::Story);
    // The told scenes' portraits, at rest and talking, a race's pair on one page.
    add(4045, 2, 20, T, T, Art::StoryPortrait, 0);
    // The fuse-bearer, a miner's size: walk, run and plant by facing, laugh,
    // dizzy, dying, smoke; then its portrait.
    add(4047, 49, 23, 72, 104, Art::Boss);
    add(4096, 2, 23, 160, 160, Art::Boss);
    // The crystal golem's parts (heads, bodies, arms, crowns by view), its
    // rock, sore crowns, dying, shards, floor crystals and portrait.
    add(4098, 6, 24, 120, 136, Art::Boss);
    add(4104, 12, 24, 160, 144, Art::Boss);
    add(4116, 9, 24, 80, 120, Art::Boss);
    add(4125, 9, 24, 96, 88, Art::Boss);
    add(4134, 4, 24, 176, 176, Art::Boss);
    add(4138, 3, 24, 96, 88, Art::Boss);
    add(4141, 6, 24, 192, 184, Art::Boss);
    add(4147, 3, 24, 32, 32, Art::Boss);
    add(4150, 4, 24, 64, 96, Art::Boss);
    add(4154, 2, 24, 160, 160, Art::Boss);
    // The jaws across the top of their arena: head, jaw, lip, throat, the
    // hurt overlay, dying, the bite's cell marks; then the portrait.
    add(4156, 2, 25, 448, 160, Art::Boss);
    add(4158, 4, 25, 384, 112, Art::Boss);
    add(4162, 2, 25, 320, 64, Art::Boss);
    add(4164, 6, 25, 128, 96, Art::Boss);
    add(4170, 2, 25, 448, 256, Art::Boss);
    add(4172, 6, 25, 448, 256, Art::Boss);
    add(4178, 3, 25, T, T, Art::Boss);
    fill(4181, 4184, kCampaign);
    add(4185, 2, 25, 160, 160, Art::Boss);
    // Every other boss's portrait on its own page: frame 0 the face, frame 1
    // the face of a new stage, the last boss's frame 2 its final form.
    // The termite king: walk by view, the mound, emerging, sinking, gnawing,
    // crushed, dying; its floor marks; the rock heaps the gnawed props let fall;
    // the props' cracks (on the heart's page, where there is room); then its
    // portrait.
    add(4187, 41, 26, 200, 200, Art::Boss);
    add(4228, 4, 26, T, T, Art::Boss);
    add(4232, 3, 26, T, T, Art::Boss);
    add(4235, 4, 31, T, 2 * T, Art::Boss);
    add(4239, 2, 26, 160, 160, Art::Boss);
    // The locomotive from the front, from behind and from the side, four wheel
    // frames each; its ore cars by view, whole and burning; the couplings;
    // the stack's smoke; the boiler's burst; the junction signals; the rail's
    // warning; the boiler thrown open by view; its wreck; then its portrait.
    add(4241, 8, 27, 176, 320, Art::Boss);
    add(4249, 4, 27, 304, 192, Art::Boss);
    add(4253, 4, 27, 160, 208, Art::Boss);
    add(4257, 2, 27, 224, 176, Art::Boss);
    add(4259, 4, 27, 160, 208, Art::Boss);
    add(4263, 2, 27, 224, 176, Art::Boss);
    add(4265, 1, 27, 80, 32, Art::Boss);
    add(4266, 1, 27, 32, 80, Art::Boss);
    add(4267, 5, 27, 160, 192, Art::Boss);
    add(4272, 5, 27, 208, 208, Art::Boss);
    add(4277, 6, 27, 96, 176, Art::Boss);
    add(4283, 2, 27, T, T, Art::Boss);
    add(4285, 4, 27, 176, 320, Art::Boss);
    add(4289, 2, 27, 304, 192, Art::Boss);
    add(4291, 6, 27, 320, 240, Art::Boss);
    add(4297, 2, 27, 160, 160, Art::Boss);
    // The creature in the well: its hands (open, pressed, out of the cage,
    // lifting away, slamming, as fists, burnt back), a grab's floor marks,
    // the body breathing, the eye, the hurt overlay, dying, the swap's
    // markers; then its portrait.
    add(4299, 23, 28, 144, 160, Art::Boss);
    add(4322, 4, 28, 448, 224, Art::Boss);
    add(4326, 3, 28, 112, 80, Art::Boss);
    add(4329, 8, 28, 448, 224, Art::Boss);
    add(4337, 3, 28, T, T, Art::Boss);
    add(4340, 2, 28, 160, 160, Art::Boss);
    // The steam salamander: idle and with its mouth open on the fire, by view
    // (down, up, side); crouching, leaping, landing; cooled by view; its tail
    // by view, warm and cooled; hurt; dying; the landing marker; then its
    // portrait. The steam balls it drops lie on the catfish's page, where
    // there is room.
    add(4342, 24, 29, 256, 224, Art::Boss);
    add(4366, 8, 29, 256, 256, Art::Boss);
    add(4374, 6, 29, 256, 224, Art::Boss);
    add(4380, 9, 29, 176, 176, Art::Boss);
    add(4389, 2, 29, 256, 224, Art::Boss);
    add(4391, 6, 29, 256, 240, Art::Boss);
    add(4397, 4, 29, 208, 208, Art::Boss);
    add(4401, 3, 30, 96, 144, Art::Boss);
    add(4404, 2, 29, 160, 160, Art::Boss);
    // The blind catfish: the fin, surfacing, pouncing and beached by view,
    // diving, listening, flinching, dying; the fronts of its waves; then its
    // portrait.
    add(4406, 4, 30, 192, 112, Art::Boss);
    add(4410, 33, 30, 256, 192, Art::Boss);
    add(4443, 4, 30, 160, 192, Art::Boss);
    // The catfish's flood creeping over a cell (drawn in a filler's place).
    fill_art(4447, 4450, kCampaign, Art::Boss, 0);
    add(4451, 2, 30, 160, 160, Art::Boss);
    // The false heart: beat, opening, the ventricle's chamber, the hurt
    // overlay and dying, five cells wide; then its portrait.
    add(4453, 7, 31, 320, 264, Art::Boss);
    add(4460, 2, 31, 192, 96, Art::Boss);
    add(4462, 10, 31, 320, 264, Art::Boss);
    fill(4472, 4479, kCampaign);
    add(4480, 1, 31, 160, 160, Art::Boss);
    // The mother of the mine: her first form idling and cracked open, then
    // the second's, her arm down and across, the third form's, the core, the
    // hurt overlays by form, the molts, the crumbling, the strike marks;
    // then her portrait on the last of her pages.
    add(4481, 14, 32, 464, 352, Art::Boss);
    add(4495, 3, 32, 128, 176, Art::Boss);
    add(4498, 3, 32, 176, 112, Art::Boss);
    add(4501, 7, 33, 464, 352, Art::Boss);
    add(4508, 4, 33, 160, 160, Art::Boss);
    add(4512, 9, 33, 464, 352, Art::Boss);
    add(4521, 12, 34, 464, 352, Art::Boss);
    add(4533, 4, 34, T, T, Art::Boss);
    // The mother's shots homing on cells, then her floor about to shift by stage.
    fill_art(4537, 4539, kCampaign, Art::Boss, 0);
    add(4540, 3, 34, 160, 160, Art::Boss);
    fill_art(4543, 4558, kCampaign, Art::Boss, 0);
    // The false heart's shock rings on the floor: coming, close, crossing, crossed.
    add(4559, 4, 31, T, T, Art::Boss);
    for (uint16_t t = 0; t < 9; ++t) {
        const uint32_t b = 4563 + 44u * t;
        add(b, 24, 5, T, T, Art::Rail, t);       // (variant) + 4 x shape
        add(b + 24, 4, 5, T, T, Art::RailStation, t);
        add(b + 28, 16, 5, T, T, Art::Vent, t);  // (variant) + 4 x direction
    }
    add(4959, 1, 0, 88, 48, Art::Icon, 42);  // a save slot
    fill(4960, 4962, kWorld);

    // Outfits: 68 sheets of 68 frames, page after page.
    {
        uint32_t id = 4963;
        for (int page = 6; page <= 13; ++page) {
            const uint32_t n = std::min<uint32_t>(PAGE_CELL_COUNTS[size_t(page)], 9587 - id);
            add(id, n, page, 64, 96, Art::Outfit);
            id += n;
        }
    }
    add(9587, 68, 0, T, T, Art::Portrait);
    add(9655, 68, 0, T, T, Art::DeadPortrait);
    add(9723, 1, 0, T, T, Art::Widget, 1);    // coin
    add(9724, 1, 3, T, T, Art::Ring);
    add(9725, 15, 3, T, T, Art::Bomb, 4);     // worn dynamite: 5 looks x 3 fuse frames
    add(9740, 9, 0, T, T, Art::Frame, 16);    // profile frames
    add(9749, 36, 0, T, T, Art::Celebration); // 6 looks x 6 frames
    add(9785, 14, 3, T, T, Art::Emote);
    add(9799, 4, 0, T, T, Art::Tombstone);    // helmet, pickaxe, crystal, ghost

    // The four races: back views, body, clothing, faces, hats, all on one
    // 64 x 96 cell so the layers stack exactly.
    for (uint16_t r = 0; r < 4; ++r) {
        const uint32_t R = 9803 + 161u * r;
        const int page = r == 0 ? 1 : 2;
        add(R, 3, page, 64, 96, Art::RaceBack, r);
        add(R + 3, 68, page, 64, 96, Art::RaceBody, r);
        add(R + 71, 68, page, 64, 96, Art::RaceClothes, r);
        add(R + 139, 12, page, 64, 96, Art::RaceFace, r);
        add(R + 151, 4, page, 64, 96, Art::RaceHat, r);
        add(R + 155, 6, page, T, T, Art::RaceHead, r);  // card faces by mood; the hurt one is the dead face
    }
    add(10447, 8, 0, 96, 96, Art::Callout);  // word pictures as symbols, the same in every language
    add(10455, 8, 0, T, T, Art::Icon, 20);   // clan symbols
    add(10463, 8, 0, T, T, Art::Icon, 30);   // clan colour plates
    // The reward crates: gold, iron, kelmit, wood; on whichever pages have room.
    for (uint16_t t = 0; t < 4; ++t) add(10471 + 3u * t, 3, -1, 192, 192, Art::LootCrate, t);
    add(10483, 28, 0, T, T, Art::EmoteBalloon);  // 14 emotes x 2 frames
    add(10511, 2, 2, 64, 96, Art::CampaignScene, 5);  // the arrow over the way out, white for tinting
    add(10513, 4, 3, T, T, Art::GasCorner);
    add(10517, 4, 3, T, T, Art::GasPuff);
    fill(10521, 10522, kUi);
    add(10523, 2, 0, T, T, Art::Icon, 4);    // coin, crate
    add(10525, 1, 0, T, T, Art::Widget, 2);   // diamond
    add(10526, 3, 0, T, T, Art::Icon, 6);    // friends, options, maps
    add(10529, 1, 0, T, T, Art::Widget, 5);   // the season pass ticket
    add(10530, 1, 0, T, T, Art::Icon, 9);    // play
    fill(10531, 10531, kUi);
    add(10532, 2, 0, T, T, Art::Icon, 10);   // shop, trophy
    add(10534, 1, 0, 224, 80, Art::Pedestal);  // the menu hero's pedestal
    fill(10535, 10537, kUi);
    for (uint16_t r = 1; r <= 3; ++r) add(10538 + 2u * (r - 1), 2, 20, T, T, Art::StoryPortrait, r);
    add(10544, 56, 4, 192, 288, Art::Hero);    // 14 a race: 8 idle, 6 cheer
    add(10600, 3, 3, T, T, Art::PaintGlaze);
    add(10603, 1, 0, 64, 72, Art::Widget, 3);  // choice-box frame
    add(10604, 3, 0, 96, 48, Art::Widget, 4);  // emblem: back, middle, top
    add(10607, 2, 0, 64, 64, Art::Frame, 18);  // 10607 winner's plaque, 10608 focused frame
    fill(10609, 10611, kUi);
    add(10612, 1, 0, 64, 64, Art::Frame, 20);  // unfocused frame
    fill(10613, 10613, kUi);
    add(10614, 1, 0, 64, 64, Art::Frame, 23);  // the sign-in tab's backdrop
    fill(10615, 10615, kUi);
    add(10616, 1, 0, 64, 48, Art::Frame, 25);  // the face of a row that leaves for good
    add(10617, 1, 0, 64, 48, Art::Frame, 22);
    return g;
}

// An outfit's 68 frames: the first 16 are what its shop card and every other
// menu figure animate; the others a figure in a match shows, and from frame
// 54 on the cheer the menu hero and the podium show too.
constexpr uint32_t kOutfitFirst = 4963, kOutfitFrames = 68, kCardFrames = 16, kCheerFrame = 54;

// The few world pictures Home draws: the player's face on its card (of
// any race), the hero's shadow and the fuse's streaks and drops.
bool drawn_on_home(const Cell& cell) {
    return cell.art == Art::RaceHead || cell.art == Art::PlayerShadow || (cell.art == Art::Spark && cell.param == 0) ||
           cell.art == Art::Drop;
}
// Past every outfit's and race's group.
constexpr uint32_t kHomeGroup = 1000;

}  // namespace

bool home_piece(const Cell& cell, size_t page) {
    return page < PAGE_COUNT && client::assets::PAGE_SPECS[page].sheet == "world_base" && drawn_on_home(cell);
}

uint32_t load_group(const Cell& cell, size_t page) {
    if (cell.art == Art::Outfit) {
        const uint32_t frame = (cell.id - kOutfitFirst) % kOutfitFrames;
        const uint32_t part = frame < kCardFrames ? 0 : frame < kCheerFrame ? 1 : 2;
        return 1 + 3 * ((cell.id - kOutfitFirst) / kOutfitFrames) + part;
    }
    if (cell.art == Art::Hero) return 1 + cell.k / 14;
    const std::string_view sheet = page < PAGE_COUNT ? client::assets::PAGE_SPECS[page].sheet : std::string_view{};
    if (home_piece(cell, page)) return kHomeGroup;
    const bool campaign_page = sheet == "campaign_enemies" || sheet.substr(0, 5) == "boss_";
    // The mine map's pictures are the run of kinds from MineWall to MineProp.
    const bool mine_map = cell.art >= Art::MineWall && cell.art <= Art::MineProp;
    return campaign_page && mine_map ? 100 : 0;
}

uint32_t load_set(const Cell& cell) {
    return cell.art == Art::Outfit ? 1 + (cell.id - kOutfitFirst) / kOutfitFrames : 0;
}

uint32_t theme_floor_id(uint16_t theme, int variant) { return 3706 + 15u * theme + uint32_t(variant & 3); }

Table build_table() {
    std::vector<Group> groups = catalogue();
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.first < b.first; });
    uint32_t next = 0;
    for (const Group& grp : groups) {
        if (grp.first != next) fail("ids " + std::to_string(next) + " .. " + std::to_string(grp.first) + " are not covered exactly");
        next = grp.first + grp.count;
    }
    if (next != SPRITE_COUNT) fail("the groups end at " + std::to_string(next));

    // Pages for the fillers, after the drawn cells have taken their places.
    std::vector<int> room(PAGE_COUNT);
    for (size_t p = 0; p < PAGE_COUNT; ++p) room[p] = PAGE_CELL_COUNTS[p];
    for (const Group& grp : groups)
        if (grp.page >= 0 && grp.alias_target < 0) room[size_t(grp.page)] -= int(grp.count);
    for (size_t p = 0; p < PAGE_COUNT; ++p)
        if (room[p] < 0) fail("page " + std::to_string(p) + " holds " + std::to_string(-room[p]) + " cells too many");

    struct IdCell {
        int page = -1;
        int64_t alias = -1;
        const Group* group = nullptr;
    };
    std::vector<IdCell> ids(SPRITE_COUNT);
    for (const Group& grp : groups) {
        for (uint32_t i = 0; i < grp.count; ++i) {
            IdCell& c = ids[grp.first + i];
            c.group = &grp;
            if (grp.alias_target >= 0) {
                c.alias = grp.alias_target + (grp.alias_period ? i % grp.alias_period : i);
                continue;
            }
            if (grp.page >= 0) {
                c.page = grp.page;
                continue;
            }
            auto take = [&](const std::vector<int>& pages) {
                for (int p : pages)
                    if (room[size_t(p)] > 0) {
                        --room[size_t(p)];
                        c.page = p;
                        return true;
                    }
                return false;
            };
            if (!take(grp.prefer) && !take(kAnyPage)) fail("no page has room for id " + std::to_string(grp.first + i));
        }
    }
    for (size_t p = 0; p < PAGE_COUNT; ++p)
        if (room[p] != 0) fail("page " + std::to_string(p) + " lacks " + std::to_string(room[p]) + " cells");

    Table table;
    table.pages.resize(PAGE_COUNT);
    table.entries.resize(SPRITE_COUNT);
    for (uint32_t id = 0; id < SPRITE_COUNT; ++id) {
        IdCell& c = ids[id];
        if (c.alias >= 0) {
            if (c.alias >= int64_t(id) || ids[size_t(c.alias)].alias >= 0) fail("id " + std::to_string(id) + " names a cell not drawn before it");
            table.entries[id] = table.entries[size_t(c.alias)];
            continue;
        }
        const Group& grp = *c.group;
        Page& page = table.pages[size_t(c.page)];
        Cell cell;
        cell.id = id;
        cell.k = uint16_t(id - grp.first);
        if (grp.page >= 0) {
            cell.w = grp.w, cell.h = grp.h, cell.art = grp.art, cell.param = grp.param;
        } else {
            // A neutral placeholder (or a filler's drawing), at the size the
            // page's own pictures have.
            cell.art = grp.art, cell.param = grp.param;
            const int p = c.page;
            if (p == 1 || p == 2) cell.w = 64, cell.h = 96;
            else if (p >= 14 && p <= 21) cell.w = 128, cell.h = 128;
            else cell.w = 64, cell.h = 64;
        }
        cell.kw = cell.w, cell.kh = cell.h;
        table.entries[id] = {uint8_t(c.page), uint16_t(page.cells.size())};
        page.cells.push_back(cell);
    }
    for (uint32_t id = 1; id < SPRITE_COUNT; ++id)
        if (table.entries[id] != table.entries[id - 1] &&
            !(table.entries[id].first == table.entries[id - 1].first &&
              table.entries[id].second == table.entries[id - 1].second + 1))
            ++table.runs;
    ++table.runs;
    return table;
}

namespace {

// Cells in cell order along rows, each row as tall as its tallest cell.
void pack_in_rows(Page& page, const PageSpec& page_def) {
    uint32_t x = 1, y = 1, row = 0;
    for (Cell& c : page.cells) {
        if (x + c.kw + 1 > page_def.width) {
            x = 1;
            y += row + 1;
            row = 0;
        }
        c.x = uint16_t(x);
        c.y = uint16_t(y);
        x += c.kw + 1u;
        row = std::max<uint32_t>(row, c.kh);
    }
}

// Cells of many sizes, tallest first, each where it lies highest on the
// skyline the cells before it leave; a twin where its twin lies.
void pack_on_skyline(Page& page, const PageSpec& page_def) {
    std::vector<size_t> order;
    for (size_t i = 0; i < page.cells.size(); ++i)
        if (page.cells[i].twin < 0) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Cell &ca = page.cells[a], &cb = page.cells[b];
        return ca.kh != cb.kh ? ca.kh > cb.kh : ca.kw > cb.kw;
    });
    // The first free row below what lies over each column; column 0 and
    // row 0 stay clear, and cells keep one clear texel between them.
    std::vector<uint32_t> sky(page_def.width, 1);
    for (const size_t i : order) {
        Cell& c = page.cells[i];
        const uint32_t span = c.kw + 1u;
        uint32_t best_x = 1, best_y = UINT32_MAX;
        for (uint32_t x = 1; x + span <= page_def.width; ++x) {
            // Only a column where the skyline steps can start the best place.
            if (x > 1 && sky[x] == sky[x - 1]) continue;
            const uint32_t y = *std::max_element(sky.begin() + x, sky.begin() + x + span);
            if (y < best_y) best_x = x, best_y = y;
        }
        if (best_y == UINT32_MAX) fail("page " + std::string(page_def.name) + " is too narrow for id " + std::to_string(c.id));
        c.x = uint16_t(best_x);
        c.y = uint16_t(best_y);
        std::fill(sky.begin() + best_x, sky.begin() + best_x + span, best_y + c.kh + 1u);
    }
    for (Cell& c : page.cells)
        if (c.twin >= 0) c.x = page.cells[size_t(c.twin)].x, c.y = page.cells[size_t(c.twin)].y;
}

}  // namespace

void pack_page(Page& page, size_t index) {
    const PageSpec& page_def = client::assets::PAGE_SPECS[index];
    const bool trimmed = std::any_of(page.cells.begin(), page.cells.end(),
                                     [](const Cell& c) { return c.twin >= 0 || c.kw != c.w || c.kh != c.h; });
    if (trimmed)
        pack_on_skyline(page, page_def);
    else
        pack_in_rows(page, page_def);
    uint32_t right = 0, bottom = 0;
    for (const Cell& c : page.cells) {
        if (c.y + c.kh + 1u > page_def.height)
            fail("page " + std::string(page_def.name) + " overflows at id " + std::to_string(c.id));
        right = std::max<uint32_t>(right, c.x + c.kw + 1u);
        bottom = std::max<uint32_t>(bottom, c.y + c.kh + 1u);
    }
    page.width = uint16_t(std::max<uint32_t>(right, 1));
    page.height = uint16_t(std::max<uint32_t>(bottom, 1));
}

}  // namespace kestrova::art
