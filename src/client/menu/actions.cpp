#include "client/menu/actions.hpp"

#include <array>

#include "client/app/app_state.hpp"
#include "client/audio/audio.hpp"
#include "client/menu/hero.hpp"
#include "client/menu/map_choices.hpp"
#include "client/menu/navigation.hpp"
#include "client/online/online_menu.hpp"
#include "client/menu/rules_store.hpp"
#include "client/net/net.hpp"
#include "client/session/match.hpp"
#include "client/settings/settings.hpp"
#include "client/settings/ops.hpp"
#include "client/text_input.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::menu {

static_assert(kEntryKinds == kEntryKindCount);

namespace {

using K = EntryKind;

constexpr std::uint8_t kChange = 17, kConfirm = 18, kRefuse = 19;

int wrap(int v, int n) { return ((v % n) + n) % n; }

void sound(engine::World& world, std::uint8_t id) { world.write_message(audio::PlaySfx{id}); }
void change_sound(engine::World& world, bool confirm) { sound(world, confirm ? kConfirm : kChange); }

// Rules rows on the Rules page opened from a room belong to the room; only
// its host may change them, and the room's own path comes with the online
// client.
bool rules_in_room(const engine::World& world) {
    const auto& state = world.resource<MenuState>();
    return state.page == MenuPage::Rules && !state.back.empty() && state.back.back().page == MenuPage::Room;
}
bool room_host_here(const engine::World& world) {
    const auto* net = world.get_resource<net::Net>();
    return net && net->room && net->room->you == net->room->host;
}

bool is_rules_row(K kind) {
    switch (kind) {
        case K::BotLevel:
        case K::WinsToMatch:
        case K::RoundTime:
        case K::SuddenDeath:
        case K::Respawn:
        case K::Items:
        case K::WhichItems:
        case K::PowerUp:
        case K::Arsenal:
        case K::HideScore:
            return true;
        default:
            return false;
    }
}

// Rows whose later module acts only on a confirm.
bool confirm_only_hook(K kind) {
    switch (kind) {
        case K::Campaign:
        case K::WithFriends:
        case K::SignIn:
        case K::Ranked:
        case K::Leaderboard:
        case K::Account:
        case K::InviteFriends:
        case K::Shop:
        case K::TrophyRoad:
        case K::Friends:
        case K::Clan:
        case K::CreateRoom:
        case K::ShareInvite:
        case K::TeamSearch:
        case K::StartRoom:
        case K::LeaveRoom:
        case K::Milestone:
        case K::Crates:
        case K::Maps:
        case K::PhoneControllers:
        case K::UseAsController:
            return true;
        default:
            return false;
    }
}

bool hooked(K kind) {
    switch (kind) {
        case K::AccountRow:
        case K::ClanRow:
        case K::MemberRow:
        case K::ShopRow:
        case K::RoomMode:
        case K::RoomMap:
        case K::RoomBots:
        case K::RoomSlots:
        case K::RoomTeams:
        case K::RoomTeam:
        case K::Ready:
            return true;
        default:
            return confirm_only_hook(kind);
    }
}

void run_hooked(engine::World& world, const MenuEntry& entry, int step, bool confirm) {
    if (confirm_only_hook(entry.kind) && !confirm) return;
    const auto* hooks = world.get_resource<Hooks>();
    const EntryAction action = hooks ? hooks->actions[static_cast<std::size_t>(entry.kind)] : nullptr;
    if (!action) {
        sound(world, kRefuse);
        return;
    }
    if (action(world, entry, step, confirm)) change_sound(world, confirm);
}

void push_page(engine::World& world, MenuPage page, std::uint64_t arg = 0) {
    push_menu_page(*world.resource_mut<MenuState>(), page, arg);
    sound(world, kConfirm);
}

void next_state(engine::World& world, AppState state) {
    world.resource_mut<engine::NextState<AppState>>()->set(state);
    sound(world, kConfirm);
}

void step_setting(engine::World& world, bool confirm, auto&& change) {
    change(*world.resource_mut<settings::Settings>());
    change_sound(world, confirm);
}

constexpr std::array<std::uint8_t, 4> kSlotSteps{8, 16, 24, 32};

std::uint8_t step_slots(std::uint8_t slots, int step) {
    for (std::size_t i = 0; i < kSlotSteps.size(); ++i)
        if (kSlotSteps[i] == slots) return kSlotSteps[static_cast<std::size_t>(wrap(int(i) + step, 4))];
    return 8;
}

std::uint8_t step_team_size(std::uint8_t size, int step) {
    constexpr std::array<std::uint8_t, 3> sizes{1, 2, 4};
    const int at = size <= 1 ? 0 : size <= 3 ? 1 : 2;
    return sizes[static_cast<std::size_t>(wrap(at + step, 3))];
}

}  // namespace

Crowd step_humans(Crowd c, int step) {
    c.humans = static_cast<std::uint8_t>(std::max(wrap(c.humans + step, 5), 1));
    c.bots = static_cast<std::uint8_t>(std::min<int>(c.bots, 4 - c.humans));
    if (c.humans + c.bots < 2) c.bots = static_cast<std::uint8_t>(2 - c.humans);
    return c;
}

Crowd step_bots(Crowd c, int step) {
    c.bots = static_cast<std::uint8_t>(wrap(c.bots + step, 5 - c.humans));
    if (c.humans + c.bots < 2) c.bots = static_cast<std::uint8_t>(2 - c.humans);
    return c;
}

void run_menu_action(engine::World& world, const MenuEntry& entry, int step, bool confirm) {
    const K kind = entry.kind;
    if ((is_rules_row(kind) || kind == K::RestoreRules) && rules_in_room(world) && !room_host_here(world))
        return;
    if (hooked(kind)) {
        run_hooked(world, entry, step, confirm);
        return;
    }
    switch (kind) {
        case K::Play:
            if (confirm) push_page(world, MenuPage::NewMatch);
            return;
        case K::Rules:
            if (confirm) push_page(world, MenuPage::Rules);
            return;
        case K::Options:
            if (confirm) push_page(world, MenuPage::Options);
            return;
        case K::Controls:
            if (confirm) push_page(world, MenuPage::Controls);
            return;
        case K::SoundTest:
            if (confirm) push_page(world, MenuPage::SoundTest);
            return;
        case K::PlayerControls:
            if (confirm) push_page(world, MenuPage::PlayerControls, entry.number);
            return;
        case K::Start:
            if (confirm) next_state(world, AppState::InGame);
            return;
        case K::NameField:
        case K::CodeField:
        case K::ServerField:
            if (!confirm) return;
            text_input::open_text_field(world,
                                        kind == K::NameField   ? text_input::TextField::PlayerName
                                        : kind == K::CodeField ? text_input::TextField::RoomCode
                                                               : text_input::TextField::ServerAddress,
                                        text_input::kNoFollowUp);
            sound(world, kConfirm);
            return;
        case K::Quit:
            if (!confirm) return;
            sound(world, kConfirm);
            world.request_exit(0);
            return;
        case K::Race:
            if (confirm)
                cheer_hero(world);
            else if (step != 0)
                cycle_hero_race(world, step);
            return;
        case K::Mode: {
            auto setup = world.resource_mut<session::LocalSetup>();
            setup->mode =
                static_cast<core::Mode>(step_mode_index(static_cast<std::uint8_t>(setup->mode), step));
            change_sound(world, confirm);
            return;
        }
        case K::MapChoice:
            if (step_map_choice(world, step, confirm))
                change_sound(world, confirm);
            else
                sound(world, kRefuse);
            return;
        case K::Humans:
        case K::Bots: {
            auto setup = world.resource_mut<session::LocalSetup>();
            const Crowd before{setup->humans, setup->bots};
            const Crowd after = kind == K::Humans ? step_humans(before, step) : step_bots(before, step);
            setup->humans = after.humans;
            setup->bots = after.bots;
            change_sound(world, confirm);
            return;
        }
        case K::Slots: {
            core::Rules& rules = lookup_mode_entry(*world.resource_mut<session::LocalSetup>());
            rules.slots = step_slots(rules.slots, step);
            change_sound(world, confirm);
            return;
        }
        case K::Teams: {
            core::Rules& rules = lookup_mode_entry(*world.resource_mut<session::LocalSetup>());
            rules.team_size = step_team_size(rules.team_size, step);
            change_sound(world, confirm);
            return;
        }
        case K::BotLevel:
        case K::WinsToMatch:
        case K::RoundTime:
        case K::SuddenDeath:
        case K::Respawn:
        case K::Items:
        case K::WhichItems:
        case K::PowerUp:
        case K::Arsenal:
        case K::HideScore:
            // In a room the change is the host's and goes to the server with
            // the online client; here only the sound answers.
            if (!rules_in_room(world))
                step_rules_entry(kind, entry.index, step, *world.resource_mut<session::LocalSetup>());
            change_sound(world, confirm);
            return;
        case K::RestoreRules:
            if (!confirm) return;
            restore_mode_rules(world);
            sound(world, kConfirm);
            return;
        case K::Section:
            return;
        case K::Language:
            step_setting(world, confirm,
                         [&](settings::Settings& s) { s.lang = settings::next_lang(s.lang, step); });
            return;
        case K::MusicVolume:
            step_setting(world, confirm, [&](settings::Settings& s) {
                s.music_volume = static_cast<std::uint8_t>(wrap(s.music_volume + step, 11));
            });
            return;
        case K::SfxVolume:
            step_setting(world, confirm, [&](settings::Settings& s) {
                s.sfx_volume = static_cast<std::uint8_t>(wrap(s.sfx_volume + step, 11));
            });
            return;
        case K::Shake:
            step_setting(world, confirm, [&](settings::Settings& s) {
                s.shake = static_cast<std::uint8_t>(wrap(s.shake + step, 11));
            });
            return;
        case K::Flashes:
            step_setting(world, confirm, [](settings::Settings& s) { s.flashes = !s.flashes; });
            return;
        case K::Effects:
            step_setting(world, confirm, [&](settings::Settings& s) {
                s.effects = settings::next_effects_level(s.effects, step);
            });
            return;
        case K::Taunts:
            step_setting(world, confirm, [&](settings::Settings& s) {
                const int v = std::min(static_cast<int>(s.emotes_from), 2);
                s.emotes_from = static_cast<settings::EmotesFrom>(wrap(v + step, 3));
            });
            return;
        case K::Resolution:
            step_setting(world, confirm, [&](settings::Settings& s) {
                s.resolution = settings::next_resolution(s.resolution, step);
            });
            return;
        case K::RestoreControls:
            if (!confirm) return;
            settings::reset_default_controls(*world.resource_mut<settings::Settings>());
            world.resource_mut<ControlsRestored>()->at = world.resource<engine::Time>().elapsed_secs();
            sound(world, kConfirm);
            return;
        case K::PadSlot: {
            const auto slot = static_cast<std::size_t>(entry.number);
            if (slot > 3) return;
            step_setting(world, confirm, [&](settings::Settings& s) {
                const auto& pad = s.players[slot].gamepad;
                const int now = pad ? *pad + 1 : 0;
                const int next = wrap(now + step, 5);
                settings::assign_pad_to_slot(
                    s, slot,
                    next > 0 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(next - 1))
                             : std::nullopt);
            });
            return;
        }
        case K::KeyBinding:
        case K::PadBinding:
            if (!confirm) return;
            begin_binding_capture(world, kind == K::KeyBinding ? 0 : 1, entry.index, entry.number);
            sound(world, kConfirm);
            return;
        case K::SoundItem:
            if (!confirm) return;
            if (entry.number < 27)
                world.set_resource_if_neq<audio::MusicOverride>(
                    audio::MusicOverride{static_cast<std::uint8_t>(entry.number)});
            else
                sound(world, static_cast<std::uint8_t>(std::min<std::uint64_t>(entry.number - 27, 132)));
            return;
        default:
            return;
    }
}

}  // namespace kestrova::client::menu
