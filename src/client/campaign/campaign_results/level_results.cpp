// The results of a campaign level: whether it was cleared, its name and
// time, its three medals, each player's kills and deaths, the lives left and
// the options that lead back into the campaign; for a player-made level in a
// test play, its published name, the publish test's verdict and the way back
// to where the test began. Built from the results screen's pieces.

#include <fmt/format.h>

#include <string>
#include <vector>

#include "client/session/player_names.hpp"
#include "client/assets/assets.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_results/campaign_results.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/campaign_texts.hpp"
#include "client/campaign/level_outcome.hpp"
#include "client/campaign/rush.hpp"
#include "client/custom_meta.hpp"
#include "client/menu/texts.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/results/build.hpp"
#include "client/results/results.hpp"
#include "client/session/player_names.hpp"
#include "client/session/session.hpp"
#include "client/sprites/sprites.hpp"
#include "client/testrun/testrun.hpp"
#include "client/text_lookup.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/text.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/state.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::campaign_results {

namespace {

namespace eui = engine::ui;
using campaign::CampaignText;
using results::BuildInput;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

const Color kGoldColour = srgb(1.0f, 0.839f, 0.322f);
const Color kRed = srgb(1.0f, 0.42f, 0.35f);
const Color kLavender = srgb(0.769f, 0.729f, 0.824f);
const Color kWhite{1, 1, 1, 1};
const Color kGreen = srgb(0.5f, 0.95f, 0.6f);

constexpr sprites::SpriteId kMedalCleared = 2736;
constexpr sprites::SpriteId kMedalOnTime = 2737;
constexpr sprites::SpriteId kMedalSample = 2738;

// The picture carries a ResultsMedal with its sprite and earned flag, so the medal's state can be
// read from the entity and not just from its tint.
void spawn_medal(ChildSpawner& row, const BuildInput& in, sprites::SpriteId sprite, CampaignText label, bool earned) {
    eui::Node medal;
    medal.column_gap = eui::px(3);
    medal.align_items = eui::AlignItems::Center;
    row.spawn(medal).with_children([&](ChildSpawner& m) {
        eui::ImageNode picture = sprites::sprite_image_node(*in.assets, sprite);
        // A medal not earned keeps its place in the row but is greyed and half transparent.
        if (!earned) picture.color = srgb(0.5f, 0.5f, 0.5f, 0.55f);
        m.spawn(ResultsMedal{static_cast<std::uint32_t>(sprite), earned}, ui::fixed_node(8, 8), std::move(picture), eui::Pickable::ignore());
        ui::spawn_text(m, campaign::campaign_text(in.lang, label),
                       {in.touch ? 8.5f : 7, earned ? kWhite : kLavender});
    });
}

// The boss's stage name in the language; its node id when it cannot be found.
std::string boss_name(Lang lang, const std::string& node_id, bool heart_known) {
    // Each lookup that fails falls through to the node id at the end, so a line of the summary is
    // never left without a name for want of data.
    const core::CampaignData& data = core::campaign_data();
    if (const auto graph = core::campaign_graph(data))
        if (const core::Node* node = core::node_by_id(*graph.value(), node_id)) {
            // A node's chefe wins over its fase when both are set.
            const std::optional<std::string>& id = node->chefe ? node->chefe : node->fase;
            if (id)
                if (const auto stage = core::stage_by_id(data, *id))
                    return campaign::level_name(lang, *stage.value(), heart_known);
        }
    return node_id;
}

// The index is read as the number of bosses beaten: 2 of 5 means three are left, and 5 of 5 means
// the rush is done. Empty when no rush is running.
std::optional<RushProgress> rush_progress(const campaign::Campaign& campaign) {
    if (!campaign.rush) return std::nullopt;
    return RushProgress{static_cast<std::uint32_t>(campaign.rush->index),
                        static_cast<std::uint32_t>(campaign.rush->nodes.size())};
}

// Total time, then with a finished rush its record, continues and each boss's time.
void spawn_rush_summary(ChildSpawner& top, const BuildInput& in, const campaign::Campaign& campaign,
                        bool heart_known) {
    // Needs a rush in progress; build_campaign_results calls this only after rush_progress has
    // found one.
    const core::BossRush& rush = *campaign.rush;
    const auto say = [&](CampaignText t) { return campaign::campaign_text(in.lang, t); };
    ui::spawn_text(top, fmt::format("{} {}", say(CampaignText::TotalTime), rush_clock(rush.ticks)),
                   {in.touch ? 10.5f : 9, kWhite});
    // The summary is absent until the rush has one, so a fight in the middle shows just the total
    // time.
    if (!campaign.rush_summary) return;
    const campaign::RushSummary& summary = *campaign.rush_summary;
    if (summary.new_record) ui::spawn_text(top, say(CampaignText::NewRecord), {in.touch ? 11.5f : 10, kGreen});
    const ui::TextLook small{in.touch ? 9.0f : 7.5f, kLavender};
    ui::spawn_text(top, rush_record_line(in.lang, summary, rush.nodes.size(), in.match->local_players), small);
    ui::spawn_text(top, fmt::format("{} {}", say(CampaignText::ContinuesUsed), summary.continues), small);
    const float line = in.touch ? 8.0f : 6.5f;
    ui::spawn_text(top, say(CampaignText::BossByBoss), {line, kLavender});

    eui::Node columns;
    columns.column_gap = eui::px(14);
    columns.margin.top = columns.margin.bottom = eui::px(2);
    const std::size_t n = summary.per_boss.size();
    // The first column takes the odd one: five bosses split into 0 to 2 and 3 to 4. With a single
    // boss the second range is empty and is skipped below, so no blank column takes up the gap.
    const std::size_t first = (n + 1) / 2;
    top.spawn(columns).with_children([&](ChildSpawner& row) {
        for (const auto& [from, to] : {std::pair{std::size_t{0}, first}, std::pair{first, n}}) {
            if (from == to) continue;
            eui::Node column;
            column.flex_direction = eui::FlexDirection::Column;
            column.row_gap = eui::px(1);
            row.spawn(column).with_children([&](ChildSpawner& c) {
                for (std::size_t i = from; i < to; ++i) {
                    const auto& [node, steps] = summary.per_boss[i];
                    ui::spawn_text(c, fmt::format("{}  {}", boss_name(in.lang, node, heart_known), rush_clock(steps)),
                                   {line, kWhite});
                }
            });
        }
    });
}

}  // namespace

// Gives the meaning of each button by position. The labels and rush_fight_action both take their
// codes from here, so a button does what it says. A win at 2 of 5 gives next boss and leave; a win
// at 5 of 5 gives just the mine map; a loss, or no rush, gives continue and leave.
std::vector<std::uint8_t> rush_option_codes(const std::optional<RushProgress>& rush, bool won) {
    if (won && rush) {
        if (rush->boss_index >= rush->boss_count) return {3};
        return {0, 2};
    }
    return {1, 2};
}

std::string rush_headline(Lang lang, std::uint32_t boss_index, std::uint32_t boss_count) {
    using campaign::campaign_text;
    // Reaching the count means no boss is left, so the same index and count that offer only the
    // mine map also give the closing headline.
    if (boss_index >= boss_count) return campaign_text(lang, CampaignText::RushComplete);
    return fmt::format("{} {}/{} {}", campaign_text(lang, CampaignText::Boss), boss_index, boss_count,
                       campaign_text(lang, CampaignText::Beaten));
}

// There are 60 steps to a second, so 3600 make a minute and 216,000 an hour. 11,400 steps read
// 3:10 and 219,900 read 1:01:05. Part seconds are cut off, and minutes are padded to two digits
// only behind an hour.
std::string rush_clock(std::uint64_t steps) {
    constexpr std::uint64_t kHour = 216'000;
    if (steps < kHour) return fmt::format("{}:{:02}", steps / 3600, steps / 60 % 60);
    return fmt::format("{}:{:02}:{:02}", steps / kHour, steps / 3600 % 60, steps / 60 % 60);
}

std::string rush_record_line(Lang lang, const campaign::RushSummary& summary, std::size_t bosses,
                             std::uint64_t people) {
    using campaign::campaign_text;
    // This run's own time stands as the record when it beat the old one or there was none to beat;
    // otherwise the stored best is shown.
    const bool own = summary.new_record || !summary.had_best;
    std::string line = fmt::format("{} {}", campaign_text(lang, CampaignText::RecordLabel),
                                   rush_clock(own ? summary.total_steps : summary.best_steps));
    // The bracket shows the best that was just beaten, so it needs both a new record and an
    // earlier time. A first finished rush has no bracket.
    if (summary.new_record && summary.had_best)
        line += fmt::format("  ({} {})", campaign_text(lang, CampaignText::Best), rush_clock(summary.best_steps));
    line += fmt::format("  ·  {} {}  ·  {} {}", campaign_text(lang, CampaignText::Bosses), bosses,
                        campaign_text(lang, CampaignText::People), people);
    return line;
}

// Keeps the order and length of the codes, because a button's position is later looked up in the
// same list. Any code above 2 is labelled as the mine map.
std::vector<std::string> rush_option_labels(Lang lang, const std::vector<std::uint8_t>& codes) {
    std::vector<std::string> out;
    for (const std::uint8_t code : codes) {
        const CampaignText key = code == 0   ? CampaignText::NextBoss
                                 : code == 1 ? CampaignText::Continue
                                 : code == 2 ? CampaignText::LeaveRush
                                             : CampaignText::MineMap;
        out.push_back(campaign::campaign_text(lang, key));
    }
    return out;
}

// Minutes run on past an hour, unlike in rush_clock: 3,900 steps read 1:05 and 324,000 read 90:00.
std::string campaign_time_line(Lang lang, std::uint32_t steps) {
    return fmt::format("{} {}:{:02}", campaign::campaign_text(lang, CampaignText::Time), steps / 3600,
                       steps / 60 % 60);
}

bool earns_on_time(const core::Stage* stage, std::uint32_t steps) {
    // The target is in seconds and the run in steps, hence the 60. Meeting it exactly still
    // counts: a target of 90 allows 5,400 steps but not 5,401. Widening to 64 bits before
    // multiplying keeps a large target from overflowing.
    return stage && !stage->boss && std::uint64_t{stage->alvo} * 60 >= steps;
}

// The room is tested first, then the player-made level, then the campaign, so a player-made level
// in a room gets the room's options. Outside a room the order has to agree with
// campaign_level_action, where 0 after a loss means playing on.
std::vector<std::string> campaign_option_labels(Lang lang, const LevelSituation& s) {
    using campaign::campaign_text;
    const auto said = [&](menu::MenuText t) { return std::string(menu::menu_text(lang, t)); };
    if (s.in_room) return {said(menu::MenuText::BackToRoom), said(menu::MenuText::LeaveRoom)};
    if (s.custom) {
        // Origin 1 leads back to the editor; any other value is labelled as the maps.
        std::string back = said(s.origin == 1 ? menu::MenuText::BackToEditor : menu::MenuText::BackToMaps);
        if (s.won) return {std::move(back)};
        return {said(menu::MenuText::PlayAgain), std::move(back)};
    }
    if (s.won) return {campaign_text(lang, CampaignText::MineMap)};
    return {campaign_text(lang, CampaignText::Continue), campaign_text(lang, CampaignText::MineMap)};
}

std::string publish_verdict_line(Lang lang, std::uint8_t verdict) {
    // Verdicts 1 and 2 have a line of their own, and every other value shares the third.
    const std::uint8_t key = verdict == 1 ? 111 : verdict == 2 ? 112 : 113;
    return std::string(text_lookup::text_lookup(static_cast<std::uint8_t>(lang),
                                                static_cast<text_lookup::CommunityText>(key)));
}

// Spawns the overlay from top to bottom, so the order of the blocks here is their order on screen.
// It changes nothing in the campaign and just reads what the run has already taken in.
void build_campaign_results(engine::Commands& commands, const BuildInput& in, const campaign::Campaign& campaign) {
    const bool heart_known = campaign::false_heart_known(campaign);
    const session::Match& match = *in.match;
    const std::optional<core::StageResult> result = core::end_kits(match.game);
    // Without an end result nothing is spawned, not even the empty overlay.
    if (!result) return;
    const auto* level = core::mode_as<core::LevelState>(match.game);
    // Both pointers may be null from here on, when the mode is not a level or no stage is current,
    // so later uses test them.
    const core::Stage* stage = level ? core::current_level(*level) : nullptr;
    // A campaign level played in an online room is the room's match; a
    // co-op game's level is the group's campaign, with its medals and lives.
    const bool in_room = !campaign.coop && match.online.has_value();
    // A level that comes from a map is player-made: it gets no medals and has its own options.
    const bool custom = level && level->stage == core::kStageFromMap;

    // Stays empty when there is no stage; for a level from a map the published name, if one is
    // found, takes its place.
    std::string name = stage ? campaign::level_name(in.lang, *stage, heart_known) : std::string{};
    if (custom && level->from_map)
        if (const auto published = custom_meta::custom_name(level->map_id)) name = std::string(*published);
    std::string headline = campaign::campaign_text(in.lang, result->won ? CampaignText::LevelCleared
                                                                        : CampaignText::OutOfLives);
    const std::optional<RushProgress> rush = rush_progress(campaign);
    // A lost rush fight keeps the out-of-lives headline, since the count of beaten bosses speaks
    // only of a win.
    if (rush && result->won) headline = rush_headline(in.lang, rush->boss_index, rush->boss_count);
    const engine::Entity root = results::spawn_results_overlay(commands, result->won);
    // Everything below is attached to this root, so removing the root takes the whole screen with
    // it.
    ChildSpawner top(commands.world(), root);
    results::add_title_block(top, std::move(name), std::move(headline), result->won ? kGoldColour : kRed);
    ui::spawn_text(top, campaign_time_line(in.lang, result->steps), {in.touch ? 10.5f : 9, kWhite});

    // A rush shows its times instead of medals, even after a loss. Medals need a won level of the
    // campaign itself, not a player-made one or a room's match.
    if (rush) {
        spawn_rush_summary(top, in, campaign, heart_known);
    } else if (result->won && !custom && !in_room) {
        eui::Node row;
        row.column_gap = eui::px(10);
        row.margin.top = row.margin.bottom = eui::px(3);
        top.spawn(row).with_children([&](ChildSpawner& r) {
            // The row exists only after a win, so this medal is earned whenever it is drawn.
            spawn_medal(r, in, kMedalCleared, CampaignText::Cleared, true);
            // A boss arena has no target time, so it has no such medal to miss.
            if (!(stage && stage->boss) && !(level && level->boss))
                spawn_medal(r, in, kMedalOnTime, CampaignText::OnTime, earns_on_time(stage, result->steps));
            spawn_medal(r, in, kMedalSample, CampaignText::Sample, result->sample_taken);
        });
    }

    eui::Node players;
    players.flex_direction = eui::FlexDirection::Column;
    players.align_items = eui::AlignItems::Center;
    players.row_gap = eui::px(1);
    top.spawn(players).with_children([&](ChildSpawner& p) {
        // The index is the player's slot, and name and colour both come from it, so a line matches
        // its player even when two names are alike.
        for (std::size_t i = 0; i < match.game.players.size(); ++i) {
            const core::Player& player = match.game.players[i];
            // Slot colours are lightened so that the dark ones stay readable as text.
            const ui::Rgb c = ui::toward_white(ui::slot_rgb(i), 0.3f);
            ui::spawn_text(p,
                           fmt::format("{}  {} {}  {} {}", session::player_display_name(match, in.lang, i),
                                       campaign::campaign_text(in.lang, CampaignText::Kills), player.stats.kills,
                                       campaign::campaign_text(in.lang, CampaignText::Deaths), player.stats.deaths),
                           {in.touch ? 8.5f : 7, srgb(c[0], c[1], c[2])});
        }
    });

    // A room's match does not use the campaign's lives, so the line is left out there.
    if (!in_room)
        ui::spawn_text(top,
                       fmt::format("{} {}", campaign::campaign_text(in.lang, CampaignText::Lives), result->lives),
                       {in.touch ? 9.5f : 8, kLavender});

    // The verdict is shown only for a won level that has one; a lost test says nothing about
    // publishing.
    if (const auto verdict = testrun::publish_verdict(commands.world()); result->won && verdict) {
        const std::uint8_t v = *verdict;
        const Color colour = v == 1 ? srgb(0.5f, 0.95f, 0.6f) : v == 2 ? srgb(1.0f, 0.5f, 0.4f) : kLavender;
        ui::spawn_text(top, publish_verdict_line(in.lang, v), {in.touch ? 8.5f : 7, colour});
    }

    eui::Node options;
    options.column_gap = eui::px(in.touch ? 6 : 8);
    options.margin.top = eui::px(6);
    top.spawn(options).with_children([&](ChildSpawner& o) {
        // A rush takes its options from rush_fight and not from the level result, exactly as
        // rush_fight_action does. If the two used different tests, the labels could stand over
        // other actions.
        const std::vector<std::string> labels =
            rush && !in_room && !custom
                ? rush_option_labels(in.lang, rush_option_codes(rush, campaign.rush_fight == 1))
                : campaign_option_labels(in.lang, {in_room, custom, result->won, testrun::test_play_origin()});
        // The position in the list is the number the button is given, so labels must not be
        // reordered or filtered here.
        for (std::size_t i = 0; i < labels.size(); ++i) {
            results::add_option_button(o, *in.assets, i, labels[i], in.touch ? 108 : 118, in.touch ? 28 : 18);
        }
    });
}

// The tests run from the most particular case to the plain one: player-made level, rush, won
// level, lost level. A missing result is handled as not won, so it ends in the last branch for a
// campaign level.
void campaign_level_action(engine::World& world, std::size_t index) {
    const core::Game& game = world.resource<session::Match>().game;
    const std::optional<core::StageResult> result = core::end_kits(game);
    // Tested before Campaign is read, so a test play cannot spend or advance a run that happens to
    // be active.
    if (const auto* level = core::mode_as<core::LevelState>(game); level && level->stage == core::kStageFromMap) {
        // A player-made level belongs to its test play, not to a run.
        if (result && !result->won && index == 0) session::restart_session_command()(world);
        else engine::set_next_state(world, AppState::Menu);
        return;
    }
    const auto* run = world.get_resource<campaign::Campaign>();
    if (!run) return;
    // Comes before the test for a win, because winning a rush fight leads to the next boss and not
    // straight to the map.
    if (run->rush) {
        rush_fight_action(world, index);
        return;
    }
    // After a win the index does not matter: the single option and any other number both lead to
    // the mine map.
    if (result && result->won) {
        engine::set_next_state(world, AppState::Campaign);
        return;
    }
    // Retrying starts the level again directly and does not pass through the campaign menu.
    if (index == 0) {
        campaign::retry_campaign_level(world);
        return;
    }
    (void)campaign::continue_after_defeat(world);
    // By now the defeat has been dealt with in the run, so the menu, which reads the active run on
    // entering, opens on the updated one.
    engine::set_next_state(world, AppState::Campaign);
}

// Works the codes out again instead of storing them with the buttons. They match the labels as
// long as the rush and rush_fight have not changed since the results were built.
void rush_fight_action(engine::World& world, std::size_t index) {
    const campaign::Campaign& campaign = world.resource<campaign::Campaign>();
    const std::vector<std::uint8_t> codes = rush_option_codes(rush_progress(campaign), campaign.rush_fight == 1);
    // Also keeps the lookup below in range: a finished rush has one option, so index 1 does
    // nothing.
    if (index >= codes.size()) return;
    switch (codes[index]) {
        // Leaving the rush and going to the mine map are the same step, since enter_campaign_menu
        // clears the rush on arrival.
        case 2:
        case 3:
            engine::set_next_state(world, AppState::Campaign);
            return;
        case 0:
            campaign::play_rush_boss(world);
            return;
        // Code 1, a continue on the same boss; rush_option_codes gives no others.
        default:
            campaign::continue_rush(world);
            return;
    }
}

}  // namespace kestrova::client::campaign_results
