/*
 * Sends clan requests and puts their answers into OnlineUi, which is created when missing. Actions
 * share the single slot `clan_pending`, so one runs at a time, while the own-clan lookup and the
 * search have ids of their own and can run beside it. A failed action leads to a new lookup.
 */
#include "client/comp/clan.hpp"

#include <variant>

#include "client/api/transport/api.hpp"
#include "client/comp/comp.hpp"
#include "client/comp/sign_in.hpp"
#include "client/records/online_ui.hpp"
#include "client/service_texts.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::comp {
namespace {

using online_menu::OnlineUi;

OnlineUi& clan_ui_of(engine::World& world) {
    if (!world.has_resource<OnlineUi>()) world.init_resource<OnlineUi>();
    return *world.resource_mut<OnlineUi>();
}

Lang clan_lang(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

// The two kinds that are no action: asking for the own clan and searching.
bool is_clan_action(std::uint8_t kind) {
    return kind != api::GetMyClan::kind && kind != api::SearchClans::kind;
}

// Each kind is compared with its own id, so an answer overtaken by a newer request of that kind is
// not taken.
bool taken(const OnlineUi& ui, std::uint8_t kind, std::uint64_t id) {
    if (kind == api::GetMyClan::kind) return id == ui.my_clan_req;
    if (kind == api::SearchClans::kind) return id == ui.clan_search_req;
    return ui.clan_pending == id;
}

}  // namespace

// For actions only: a lookup or search sent this way would fill `clan_pending`, and its answer,
// matched against another id, would not free it. While an action is pending, a new one is dropped.
void send_clan_request(engine::World& world, api::ApiRequest request) {
    if (clan_ui_of(world).clan_pending) return;
    const std::uint64_t id = send_api_request(world, std::move(request));
    OnlineUi& ui = clan_ui_of(world);
    ui.clan_pending = id;
    ui.clan_confirm.reset();
    ui.status.reset();
}

void request_my_clan(engine::World& world) {
    const std::uint64_t id = send_api_request(world, api::GetMyClan{});
    clan_ui_of(world).my_clan_req = id;
    clan_ui_of(world).my_clan_failed = false;
}

void apply_clan_answer(engine::World& world, const api::ApiEvent& event) {
    const std::uint8_t kind = api::api_kind(event.request);
    if (!taken(clan_ui_of(world), kind, event.id)) return;
    // Freed before the result is looked at, so a failed action does not block the next one.
    if (is_clan_action(kind)) clan_ui_of(world).clan_pending.reset();
    if (kind == api::GetMyClan::kind) clan_ui_of(world).my_clan_failed = !event.result;
    if (!event.result) {
        show_status(world, api_error_text(clan_lang(world), event.result.error()), true);
        // The page then shows what the service holds, not what the action hoped.
        if (is_clan_action(kind)) request_my_clan(world);
        return;
    }
    if (const auto* clan = std::get_if<api::reply::Clan>(&*event.result)) {
        OnlineUi& ui = clan_ui_of(world);
        // Cleared only on success; after a failure the typed name is still there to try again.
        if (kind == api::CreateClan::kind) ui.new_clan_name.clear();
        if (kind == api::CreateClan::kind || kind == api::JoinClan::kind) ui.clan_results.clear();
        ui.my_clan = clan->value;
    } else if (const auto* found = std::get_if<api::reply::ClanSearch>(&*event.result)) {
        if (found->value.empty())
            show_status(world,
                        pick(Names{"Nenhum clã com esse nome", "No clan with that name",
                                   "Ningún clan con ese nombre"},
                             clan_lang(world)),
                        false);
        // An empty list is stored too, so results of an earlier search do not stay under the
        // notice.
        clan_ui_of(world).clan_results = found->value;
    }
}

}  // namespace kestrova::client::comp
