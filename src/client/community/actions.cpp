// What the player does in the level browser, its detail view and the
// sheets before a test or a challenge: one CommunityAction each, run here.

#include <algorithm>
#include <array>
#include <string_view>

#include "base/check.hpp"
#include "client/audio/audio.hpp"
#include "client/community/community.hpp"
#include "client/community/internal.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/publish.hpp"
#include "client/editor/test_play.hpp"
#include "client/online/room_maps.hpp"
#include "client/settings/settings.hpp"
#include "client/text_input.hpp"
#include "client/touch/touch.hpp"
#include "engine/app/messages.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::community {
namespace {

constexpr std::uint8_t kSelectSound = 17;

// Null when another dialog is open, so a late action for this sheet does nothing. The pointer
// reaches into the editor's dialog variant and dies as soon as another dialog is assigned; fetch
// it again for each action instead of keeping it.
editor::dialog::Test* test_sheet(engine::World& world) {
    return std::get_if<editor::dialog::Test>(&world.resource_mut<editor::Editor>()->dialog);
}
editor::dialog::Publish* publish_form(engine::World& world) {
    return std::get_if<editor::dialog::Publish>(&world.resource_mut<editor::Editor>()->dialog);
}
editor::dialog::ChallengeSetup* challenge_sheet(engine::World& world) {
    return std::get_if<editor::dialog::ChallengeSetup>(&world.resource_mut<editor::Editor>()->dialog);
}
// Holds a people count within 1 to 4: 0 becomes 1, 9 becomes 4, and 3 stays 3.
std::uint8_t people_of(std::uint8_t a) { return std::clamp<std::uint8_t>(a, 1, 4); }

// An index past the list opens nothing.
void open_card(engine::World& world, std::uint64_t n) {
    const auto& cards = world.resource<LevelBrowser>().cards;
    if (n < cards.size()) open_level_by_code(world, cards[n].codigo);
}

}  // namespace

// Moves the selection and stamps the time it happened. It neither opens the card nor plays a
// sound; PressCard adds those.
void select_card(engine::World& world, std::size_t index) {
    const float now = world.resource<engine::Time>().elapsed_secs();
    LevelBrowser& b = level_browser_mut(world);
    // The empty test comes first because size() - 1 would wrap round to a huge number on an empty
    // list. With 12 cards, index 40 selects 11.
    b.selected = b.cards.empty() ? 0 : std::min(index, b.cards.size() - 1);
    b.selected_at = now;
    refresh_explore_state(world);
}

// Returns whether a detail was open, so false means that nothing changed and the explore state was
// not refreshed.
bool close_level_detail(engine::World& world) {
    if (!world.has_resource<LevelBrowser>() || !world.resource<LevelBrowser>().view) return false;
    level_browser_mut(world).view.reset();
    clear_rating_question(world);
    // A scroll begun in the detail must not carry on in the list behind it. The drag is written
    // only when it differs from the resting value.
    if (auto drag = world.get_resource_mut<touch::ScrollDrag>(); drag && drag.get() != touch::ScrollDrag{})
        *drag = touch::ScrollDrag{};
    refresh_explore_state(world);
    return true;
}

// The level browser must exist as well as the three resources checked here, since it is read
// without a test. The helpers above dereference the editor, and select_card reads the clock.
// Indices arrive in n, small values in a and b.
void run_community_action(engine::World& world, const CommunityAction& action) {
    KESTROVA_CHECK(world.has_resource<editor::Editor>(), "the editor is there for a level browser action");
    KESTROVA_CHECK(world.has_resource<settings::Settings>(), "the settings are there for a level browser action");
    KESTROVA_CHECK(world.has_resource<engine::Time>(), "the clock is there for a level browser action");
    const std::uint64_t n = action.n;
    const LevelBrowser& b = world.resource<LevelBrowser>();
    // Filter actions are tried first; one that is handled there does not reach the switch.
    if (run_filter_action(world, action)) return;
    switch (static_cast<Code>(action.code)) {
        case Code::EditSearch:
            text_input::open_text_field(world, text_input::TextField::LevelSearch, 0);
            break;
        case Code::ClearSearch:
            // The text is emptied before the page is asked, so the request cannot start from the
            // old search.
            level_browser_mut(world).search.clear();
            request_level_page(world);
            break;
        case Code::NextPage:
            request_next_level_page(world);
            break;
        case Code::Reload:
            // The same action reloads whichever list the current tab shows: the player's own
            // levels on MyMaps, the level page on the other tabs.
            if (world.resource<editor::Editor>().hub_tab == editor::HubTab::MyMaps)
                request_my_levels(world);
            else
                request_level_page(world);
            break;
        case Code::OpenCard:
            open_card(world, n);
            break;
        case Code::PressCard:
            // A press on the selected card opens it, and a press on another one selects it first.
            // With card 0 selected, pressing 3 selects 3 and pressing 3 again opens it. The size
            // test matters on an empty list, where selected and n can both be 0.
            if (n == b.selected && n < b.cards.size()) {
                open_card(world, n);
            } else {
                select_card(world, static_cast<std::size_t>(n));
                // Worlds without the sound message queue select in silence.
                if (world.has_resource<engine::Messages<audio::PlaySfx>>()) world.write_message(audio::PlaySfx{kSelectSound});
            }
            break;
        case Code::HoverCard:
            // Staying on the selected card must not call select_card again, as that would restart
            // selected_at.
            if (n != b.selected) select_card(world, static_cast<std::size_t>(n));
            break;
        case Code::PlayCard:
            // Passes a copy of the card, so the argument does not depend on the browser's list
            // staying as it is during the call.
            if (n < b.cards.size()) play_card(world, protocol::LevelCard(b.cards[n]));
            break;
        case Code::OpenMyLevel:
            // Here n counts into my_levels, not into cards, so the bound is checked against that
            // list.
            if (n < b.my_levels.size()) open_level_by_code(world, b.my_levels[n].card.codigo);
            break;
        case Code::PlayMyLevel:
            if (n < b.my_levels.size()) play_card(world, protocol::LevelCard(b.my_levels[n].card));
            break;
        case Code::PlayDraft:
            play_draft(world, n);
            break;
        case Code::ViewInEditor:
            view_level_in_editor(world);
            break;
        case Code::PlayOpenLevel:
            play_open_level(world);
            break;
        case Code::OfferToRoom:
            if (b.view) room_maps::send_room_map_list(world, b.view->code);
            break;
        case Code::PickForRoom:
            if (b.view) room_maps::set_room_maps(world, b.view->code);
            break;
        case Code::CopyLink:
            copy_level_link(world);
            break;
        case Code::RateLevel:
            open_rating_question(world);
            break;
        case Code::OpenReport:
            // Reporting needs an account: without one the player gets the sign-in notice and the
            // detail stays in its mode.
            if (is_signed_in(world))
                set_detail_mode(world, 1);
            else
                sign_in_notice(world);
            break;
        case Code::Report:
            report_level(world, n);
            break;
        case Code::Back:
            // Leaves whichever sheet was open in the detail: mode 0 undoes the mode 1 set for a
            // report, and the rating question is cleared separately.
            set_detail_mode(world, 0);
            clear_rating_question(world);
            break;
        case Code::EditAsDraft:
            edit_level_as_draft(world);
            break;
        case Code::CopyAsDraft:
            copy_level_as_draft(world);
            break;
        case Code::OpenBase:
            // Needs both an open detail and a base level named by it; otherwise nothing opens.
            if (b.view)
                if (const auto base = base_level_ref(*b.view)) open_level_by_code(world, base->codigo);
            break;
        case Code::UpdateFromDraft:
            update_level_from_draft(world);
            break;
        case Code::Unpublish:
            unpublish_level(world);
            break;
        case Code::SetTestMode:
            // The test sheet keeps mode in choices[0], bots in choices[1] and people in
            // choices[2]. The challenge sheet orders its own differently, so an index cannot be
            // carried from one to the other.
            if (auto* t = test_sheet(world)) t->choices[0] = action.a;
            break;
        case Code::SetTestBots:
            if (auto* t = test_sheet(world)) t->choices[1] = action.a;
            break;
        case Code::AdjustTest:
            // The step travels as an unsigned byte and is read back as signed: 255 means -1.
            adjust_test_options(world, static_cast<std::int8_t>(action.a), action.b);
            break;
        case Code::StartTest:
            editor::launch_test_run(world);
            break;
        case Code::SetTestPeople:
            if (auto* t = test_sheet(world)) t->choices[2] = people_of(action.a);
            break;
        case Code::SetChallengePeople:
            // On the challenge sheet people sit in choices[0] and difficulty in choices[1].
            if (auto* s = challenge_sheet(world)) s->choices[0] = people_of(action.a);
            break;
        case Code::SetChallengeDifficulty:
            // Difficulty runs from 0 to 2, so a 7 is stored as 2.
            if (auto* s = challenge_sheet(world)) s->choices[1] = std::min<std::uint8_t>(action.a, 2);
            break;
        case Code::StartChallenge:
            start_challenge_play(world);
            break;
        case Code::AdjustChallenge:
            if (auto* s = challenge_sheet(world)) {
                // The sum is made in int so that it can go below zero before the clamp. With
                // difficulty 0 and a = 255, read as -1, the sum is -1 and 0 is stored, where byte
                // arithmetic would have wrapped to 255.
                s->choices[1] = static_cast<std::uint8_t>(
                    std::clamp(int{s->choices[1]} + static_cast<std::int8_t>(action.a), 0, 2));
                // People stop at both ends instead of cycling: 4 plus 1 stays 4.
                s->choices[0] = static_cast<std::uint8_t>(std::clamp(int{s->choices[0]} + action.b, 1, 4));
            }
            break;
        case Code::Publish:
            open_publish_form(world);
            break;
        case Code::SetPublishDifficulty:
            if (auto* f = publish_form(world)) editor::set_publish_difficulty(*f, action.a);
            break;
        case Code::TogglePublishTag:
            if (auto* f = publish_form(world)) editor::toggle_publish_tag(*f, n);
            break;
        case Code::SendPublish:
            send_publish(world);
            break;
        case Code::SendUpdate:
            update_level_from_editor(world);
            break;
        case Code::SignIn:
            go_to_sign_in(world);
            break;
        // A code without a case here is ignored.
        default:
            break;
    }
}

}  // namespace kestrova::client::community
