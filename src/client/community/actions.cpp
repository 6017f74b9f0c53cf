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
#include "client/settings/settings.hpp"
#include "client/testrun/testrun.hpp"
#include "client/touch/touch.hpp"
#include "engine/app/messages.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::community {
namespace {

constexpr std::uint8_t kSelectSound = 17;

editor::dialog::Test* test_sheet(engine::World& world) {
    return std::get_if<editor::dialog::Test>(&world.resource_mut<editor::Editor>()->dialog);
}
editor::dialog::Publish* publish_form(engine::World& world) {
    return std::get_if<editor::dialog::Publish>(&world.resource_mut<editor::Editor>()->dialog);
}
editor::dialog::ChallengeSetup* challenge_sheet(engine::World& world) {
    return std::get_if<editor::dialog::ChallengeSetup>(&world.resource_mut<editor::Editor>()->dialog);
}
std::uint8_t people_of(std::uint8_t a) { return std::clamp<std::uint8_t>(a, 1, 4); }

void open_card(engine::World& world, std::uint64_t n) {
    const auto& cards = world.resource<LevelBrowser>().cards;
    if (n < cards.size()) open_level_by_code(world, cards[n].codigo);
}

// A new order or period is kept (unless the filters are only for this
// visit) and asks for the first page afresh.
void set_sort(engine::World& world, bool period, std::uint8_t index) {
    static constexpr std::array<std::string_view, 6> kOrderKeys{"em_alta", "mais_jogados", "mais_bem_avaliados",
                                                              "novos",   "destaques",    "dos_amigos"};
    static constexpr std::array<std::string_view, 3> kPeriodKeys{"semana", "mes", "sempre"};
    if (period ? index >= kPeriodKeys.size() : index >= kOrderKeys.size()) return;
    const std::string key(period ? kPeriodKeys[index] : kOrderKeys[index]);
    if (!period && key == "dos_amigos" && !is_signed_in(world)) return;
    LevelBrowser& b = level_browser_mut(world);
    (period ? b.filters.period : b.filters.order) = key;
    b.cards.clear();
    b.selected = 0;
    b.page = b.pages = 0;
    b.total = 0;
    if (!b.temporary_filters) {
        const settings::MapsView saved = b.filters;
        world.resource_mut<settings::Settings>()->maps_view = saved;
    }
    request_level_page(world);
}

}  // namespace

void select_card(engine::World& world, std::size_t index) {
    const float now = world.resource<engine::Time>().elapsed_secs();
    LevelBrowser& b = level_browser_mut(world);
    b.selected = b.cards.empty() ? 0 : std::min(index, b.cards.size() - 1);
    b.selected_at = now;
    refresh_explore_state(world);
}

bool close_level_detail(engine::World& world) {
    if (!world.has_resource<LevelBrowser>() || !world.resource<LevelBrowser>().view) return false;
    level_browser_mut(world).view.reset();
    if (auto drag = world.get_resource_mut<touch::ScrollDrag>(); drag && drag.get() != touch::ScrollDrag{})
        *drag = touch::ScrollDrag{};
    refresh_explore_state(world);
    return true;
}

void run_community_action(engine::World& world, const CommunityAction& action) {
    KESTROVA_CHECK(world.has_resource<editor::Editor>(), "the editor is there for a level browser action");
    KESTROVA_CHECK(world.has_resource<settings::Settings>(), "the settings are there for a level browser action");
    KESTROVA_CHECK(world.has_resource<engine::Time>(), "the clock is there for a level browser action");
    const std::uint64_t n = action.n;
    const LevelBrowser& b = world.resource<LevelBrowser>();
    switch (static_cast<Code>(action.code)) {
        case Code::SetOrder:
            set_sort(world, false, action.a);
            break;
        case Code::SetPeriod:
            set_sort(world, true, action.a);
            break;
        case Code::NextPage:
            request_next_level_page(world);
            break;
        case Code::Reload:
            request_level_page(world);
            break;
        case Code::OpenCard:
            open_card(world, n);
            break;
        case Code::PressCard:
            if (n == b.selected && n < b.cards.size()) {
                open_card(world, n);
            } else {
                select_card(world, static_cast<std::size_t>(n));
                if (world.has_resource<engine::Messages<audio::PlaySfx>>()) world.write_message(audio::PlaySfx{kSelectSound});
            }
            break;
        case Code::HoverCard:
            if (n != b.selected) select_card(world, static_cast<std::size_t>(n));
            break;
        case Code::PlayCard:
            if (n < b.cards.size()) play_card(world, protocol::LevelCard(b.cards[n]));
            break;
        case Code::OpenMyLevel:
            if (n < b.my_levels.size()) open_level_by_code(world, b.my_levels[n].card.codigo);
            break;
        case Code::PlayMyLevel:
            if (n < b.my_levels.size()) play_card(world, protocol::LevelCard(b.my_levels[n].card));
            break;
        case Code::PlayDraft:
            play_draft(world, n);
            break;
        case Code::PlayOpenLevel:
            play_open_level(world);
            break;
        case Code::SetTestMode:
            if (auto* t = test_sheet(world)) t->choices[0] = action.a;
            break;
        case Code::SetTestBots:
            if (auto* t = test_sheet(world)) t->choices[1] = action.a;
            break;
        case Code::AdjustTest:
            adjust_test_options(world, static_cast<std::int8_t>(action.a), action.b);
            break;
        case Code::StartTest:
            testrun::launch_test_run(world);
            break;
        case Code::SetTestPeople:
            if (auto* t = test_sheet(world)) t->choices[2] = people_of(action.a);
            break;
        case Code::SetChallengePeople:
            if (auto* s = challenge_sheet(world)) s->choices[0] = people_of(action.a);
            break;
        case Code::SetChallengeDifficulty:
            if (auto* s = challenge_sheet(world)) s->choices[1] = std::min<std::uint8_t>(action.a, 2);
            break;
        case Code::StartChallenge:
            start_challenge_play(world);
            break;
        case Code::AdjustChallenge:
            if (auto* s = challenge_sheet(world)) {
                s->choices[1] = static_cast<std::uint8_t>(
                    std::clamp(int{s->choices[1]} + static_cast<std::int8_t>(action.a), 0, 2));
                s->choices[0] = static_cast<std::uint8_t>(std::clamp(int{s->choices[0]} + action.b, 1, 4));
            }
            break;
        case Code::SetPublishDifficulty:
            if (auto* f = publish_form(world)) editor::set_publish_difficulty(*f, action.a);
            break;
        case Code::TogglePublishTag:
            if (auto* f = publish_form(world)) editor::toggle_publish_tag(*f, n);
            break;
        default:
            // The filters, the search, the detail's other buttons, publishing,
            // votes and reports come with the browser's hub.
            break;
    }
}

}  // namespace kestrova::client::community
