// The answer to a vote.

#include <algorithm>

#include "client/api/transport/api.hpp"
#include "client/community/community.hpp"
#include "client/community/level_texts.hpp"
#include "client/maps_cache.hpp"
#include "client/rate/rate.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::rate {

namespace {

std::string_view thanks_text(Lang lang) {
    switch (lang) {
        case Lang::Pt: return "Obrigado pelo voto!";
        case Lang::Es: return "¡Gracias por el voto!";
        case Lang::En: break;
    }
    return "Thanks for voting!";
}

}  // namespace

void apply_vote_answer(engine::World& world, const api::ApiEvent& event) {
    // Answers to other kinds of request are ignored.
    const auto* vote = std::get_if<api::VoteLevel>(&event.request);
    if (!vote) return;
    const auto* s = world.get_resource<settings::Settings>();
    const Lang lang = s ? s->lang : Lang::En;
    const auto* rate = world.get_resource<Rate>();
    // The player may have closed the question or opened another before the answer came. Only the
    // question for the voted level is then touched, while a success is recorded in the cache
    // either way.
    const bool open = rate && rate->question && rate->question->code == vote->code;
    if (event.result) {
        // `voted` makes postpones_question hold back the automatic question for this map from now
        // on.
        if (auto cache = world.get_resource_mut<maps_cache::MapCache>())
            if (maps_cache::Entry* e = find_cached_map_by_code(*cache, vote->code)) e->ask.voted = true;
        if (open) world.resource_mut<Rate>()->question.reset();
        const auto* detail = std::get_if<api::reply::LevelDetail>(&event.result.value());
        const auto* b = world.get_resource<community::LevelBrowser>();
        // The level's page is updated only when the reply carries the details and the browser
        // still shows that same level.
        if (detail && b && b->view && b->view->code == vote->code) {
            community::LevelView& view = *community::level_browser_mut(world).view;
            view.level = detail->value;
            view.notice = std::string(thanks_text(lang));
        }
    } else if (open) {
        const api::ApiFailure& failure = event.result.error();
        Question& q = *world.resource_mut<Rate>()->question;
        // Takes actions again, so the player can retry or dismiss.
        q.sending = false;
        q.message = community::level_error_text(lang, failure);
        // After a network failure, rate_overlay_input does not count a dismissal against the map;
        // a later successful send closes the question and discards the flag.
        q.unreachable = std::holds_alternative<api::failure::Network>(failure);
    }
    if (world.has_resource<community::LevelBrowser>()) community::refresh_explore_state(world);
}

}  // namespace kestrova::client::rate
