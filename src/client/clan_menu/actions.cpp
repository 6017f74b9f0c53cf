// The presses on the clan rows: typing a name or a search, stepping the
// emblem's icon and colour, creating, joining or asking, cancelling the own
// request, the owner's answers, opening and closing and removals, and
// leaving, and asking again for a clan that did not load. Removing a member and leaving take two presses.

#include "client/api/api_request.hpp"
#include "client/clan_menu/clan_menu.hpp"
#include "client/comp/clan.hpp"
#include "client/comp/sign_in.hpp"
#include "client/records/online_ui.hpp"
#include "client/text_input.hpp"
#include "engine/app/world.hpp"
#include "protocol/validation.hpp"

namespace kestrova::client::clan_menu {
namespace {

using online_menu::OnlineUi;

// One of eight, stepped on the byte so that Left from 0 gives 7.
std::uint8_t stepped(std::uint8_t value, int step) {
    // The inner cast is what makes the wrap work: 0 - 1 is -1, which becomes 255, and 255 % 8 is
    // 7, whereas -1 % 8 would stay -1. Upwards, 7 + 1 gives 8 and so 0.
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(value + step) % 8);
}

// Null both while the player's clan state has not loaded and when it loaded without a clan. The
// pointer reaches into the resource, so it holds only while `my_clan` is left as it is.
const protocol::ClanView* clan_of(const OnlineUi& ui) {
    return ui.my_clan && ui.my_clan->clan ? &*ui.my_clan->clan : nullptr;
}

bool owns(const engine::World& world, const OnlineUi& ui, const protocol::ClanView& clan) {
    return comp::signed_in(world) && ui.account && ui.account->id == clan.owner;
}

// There is one confirmation slot, so arming a row replaces whatever was armed before.
void arm(engine::World& world, ClanRow row, std::uint32_t index) {
    world.resource_mut<OnlineUi>()->clan_confirm = comp::ClanConfirm{static_cast<std::uint8_t>(row), index};
}

}  // namespace

// Each case first turns away presses its row does not answer, returning false. Rows that stand for
// a list item carry just an index, which is checked against the list as it is now before use.
bool run_clan_entry(engine::World& world, ClanEntry e, int step, bool enter) {
    if (!world.has_resource<OnlineUi>()) return false;
    const OnlineUi& ui = world.resource<OnlineUi>();
    const std::size_t i = e.index;
    switch (e.row) {
        case ClanRow::LoadFailed:
            if (!enter) return false;
            comp::request_my_clan(world);
            return true;
        case ClanRow::NameField:
            if (!enter) return false;
            text_input::open_text_field(world, text_input::TextField::ClanName, text_input::kNoFollowUp);
            return true;
        case ClanRow::SearchField:
            if (!enter) return false;
            text_input::open_text_field(world, text_input::TextField::ClanSearch, text_input::kNoFollowUp);
            return true;
        case ClanRow::Emblem:
            // The emblem rows answer to Left and Right; Enter without a step does nothing.
            if (step == 0) return false;
            world.resource_mut<OnlineUi>()->new_clan_icon = stepped(ui.new_clan_icon, step);
            return true;
        case ClanRow::Color:
            if (step == 0) return false;
            world.resource_mut<OnlineUi>()->new_clan_color = stepped(ui.new_clan_color, step);
            return true;
        case ClanRow::Create: {
            if (!enter) return false;
            // A name that fails validation is not sent: the press opens the name field instead and
            // still counts as handled. Otherwise the request carries the validator's result, not
            // the raw typed text.
            auto name = protocol::validate_clan_name(ui.new_clan_name);
            if (!name) {
                text_input::open_text_field(world, text_input::TextField::ClanName, text_input::kNoFollowUp);
                return true;
            }
            comp::send_clan_request(world, api::CreateClan{std::move(*name), ui.new_clan_icon, ui.new_clan_color});
            return true;
        }
        case ClanRow::SearchResult:
            if (!enter || i >= ui.clan_results.size()) return false;
            comp::send_clan_request(world, api::JoinClan{ui.clan_results[i].id});
            return true;
        case ClanRow::MyRequest:
            if (!enter || !ui.my_clan || i >= ui.my_clan->requests.size()) return false;
            comp::send_clan_request(world, api::DeleteClanRequest{ui.my_clan->requests[i].id});
            return true;
        case ClanRow::Joining: {
            // Enter, Left and Right all flip the setting alike; the direction of the step is not
            // looked at.
            if (!enter && step == 0) return false;
            const protocol::ClanView* clan = clan_of(ui);
            // Asks for the opposite of the clan's present state, or for open when no clan is
            // loaded.
            comp::send_clan_request(world, api::SetClanOpen{clan ? !clan->open : true});
            return true;
        }
        case ClanRow::JoinRequest: {
            const protocol::ClanView* clan = clan_of(ui);
            if (!clan || i >= clan->requests.size()) return false;
            const std::int64_t who = clan->requests[i].id;
            // Enter accepts the request and Left turns it down; Right falls through to false.
            if (enter) {
                comp::send_clan_request(world, api::AcceptClanMember{who});
                return true;
            }
            if (step < 0) {
                // Turning down a request uses the same call as removing a member, with the asking
                // player's id.
                comp::send_clan_request(world, api::RemoveClanMember{who});
                return true;
            }
            return false;
        }
        case ClanRow::Member: {
            const protocol::ClanView* clan = clan_of(ui);
            // The null check on the clan must come before the list and `owns`, which both
            // dereference it. For anyone but the signed-in owner the member rows are inert.
            if (!enter || !clan || i >= clan->members.size() || !owns(world, ui, *clan)) return false;
            const protocol::ClanMember& member = clan->members[i];
            // The owner's own row cannot be removed from here.
            if (member.id == clan->owner) return false;
            // Row and index must both match. With member 2 armed, a press on member 3 sends
            // nothing and arms 3 instead.
            const comp::ClanConfirm armed{static_cast<std::uint8_t>(ClanRow::Member), e.index};
            if (ui.clan_confirm == armed) {
                comp::send_clan_request(world, api::RemoveClanMember{member.id});
            } else {
                arm(world, ClanRow::Member, e.index);
            }
            return true;
        }
        case ClanRow::Leave:
            if (!enter) return false;
            // There is a single Leave row, so the row code is enough and the index is not
            // compared.
            if (ui.clan_confirm && ui.clan_confirm->row == static_cast<std::uint8_t>(ClanRow::Leave)) {
                comp::send_clan_request(world, api::LeaveClan{});
            } else {
                arm(world, ClanRow::Leave, e.index);
            }
            return true;
        // Loading, WaitNotice, Header, WeeklyGoal and Tier end up here: they only show something.
        default:
            return false;
    }
}

}  // namespace kestrova::client::clan_menu
