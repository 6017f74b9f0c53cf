// The web service's answers to the level browser: each matched against the
// slot of its request kind (a late answer changes nothing), then stored,
// with the map cache standing in for the service when it cannot be reached.

#include <algorithm>

#include "base/log.hpp"
#include "client/api/transport/api.hpp"
#include "client/community/community.hpp"
#include "client/community/internal.hpp"
#include "client/community/level_texts.hpp"
#include "client/editor/acts.hpp"
#include "client/env.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::community {
namespace {

// Null on success. Together with reply_of it splits an answer three ways: the expected reply, a
// failure, or a success of another type, for which both give null.
const api::ApiFailure* failure_of(const api::ApiEvent& e) { return e.result ? nullptr : &e.result.error(); }

// Null both on failure and when the success holds another reply type, so callers need no separate
// test before reading. The pointer reaches into the event and lasts as long as it does.
template <class R>
const R* reply_of(const api::ApiEvent& e) {
    return e.result ? std::get_if<R>(&e.result.value()) : nullptr;
}

// Stores one page of the level list, either after the cards already held or in their place. A
// failure changes the state and leaves the cards already shown.
void apply_page(engine::World& world, const api::ApiEvent& e) {
    if (e.id != world.resource<LevelBrowser>().page_request) return;
    const Lang lang = language(world);
    LevelBrowser& b = level_browser_mut(world);
    if (const auto* page = reply_of<api::reply::LevelPage>(e)) {
        const protocol::LevelPage& p = page->value;
        if (b.append) {
            // Adding a page keeps the selection, since the earlier cards hold their indices: 20
            // cards plus 20 more leaves card 7 where it was. Replacing the list starts again at 0.
            b.cards.insert(b.cards.end(), p.mapas.begin(), p.mapas.end());
        } else {
            b.cards = p.mapas;
            b.selected = 0;
        }
        b.page = p.pagina;
        b.pages = p.paginas;
        // The service sends a signed total. A -1 cast straight to unsigned would become an
        // enormous count, so negatives are stored as 0.
        b.total = static_cast<std::uint64_t>(std::max<std::int64_t>(p.total, 0));
        b.page_state = load::Loaded{};
    } else if (const auto* failure = failure_of(e)) {
        b.page_state = load::Failed{level_error_text(lang, *failure)};
    }
    // Cleared on failure too, or the next fresh page would be added to the old cards instead of
    // replacing them.
    b.append = false;
}

// One request kind serves two slots: the prefetch, which merely fills details, and the open view.
// The code comes from the request and is the key under which the detail is kept.
void apply_detail(engine::World& world, const api::ApiEvent& e, const std::string& code) {
    const LevelBrowser& seen = world.resource<LevelBrowser>();
    const Lang lang = language(world);
    if (seen.prefetch && e.id == seen.prefetch->request) {
        LevelBrowser& b = level_browser_mut(world);
        // The slot is freed on failure as well, and a failed prefetch says nothing to the player.
        b.prefetch.reset();
        if (const auto* d = reply_of<api::reply::LevelDetail>(e)) b.details[code] = d->value;
        return;
    }
    // The view may have closed or moved to another request since this one was sent.
    if (!seen.view || e.id != seen.view->request) return;
    if (const auto* failure = failure_of(e)) {
        const auto* service = std::get_if<api::failure::Service>(failure);
        const bool not_found = service && service->error.error == api::ApiErrorCode::NotFound;
        // A search that led to no level closes the view without an error. A level opened in
        // another way shows its error text instead.
        if (not_found && seen.view->from_search) {
            level_browser_mut(world).view.reset();
        } else if (std::holds_alternative<api::failure::Network>(*failure)) {
            // The cache stands in for network failures alone. When the service did answer with an
            // error, that error is shown even if a cached copy exists.
            const auto* cache = world.get_resource<maps_cache::MapCache>();
            const maps_cache::Entry* entry = cache ? find_cached_map(cache->entries, seen.view->code) : nullptr;
            if (entry) {
                protocol::LevelDetail rebuilt = detail_from_cache_entry(*entry);
                LevelView& v = *level_browser_mut(world).view;
                v.level = std::move(rebuilt);
                v.state = load::Loaded{};
                // Marks the detail as rebuilt from the cache; a later answer from the service sets
                // it back to false.
                v.from_cache = true;
            } else {
                level_browser_mut(world).view->state = load::Failed{level_error_text(lang, *failure)};
            }
        } else {
            level_browser_mut(world).view->state = load::Failed{level_error_text(lang, *failure)};
        }
        refresh_explore_state(world);
        return;
    }
    const auto* d = reply_of<api::reply::LevelDetail>(e);
    if (!d) return;
    // Refreshes an entry that is already cached and adds no new one. A detail without a body
    // yields no entry, and the old one then stays.
    if (auto cache = world.get_resource_mut<maps_cache::MapCache>()) {
        if (const maps_cache::Entry* old = find_cached_map(cache.get().entries, code)) {
            if (auto fresh = cache_entry_from_detail(world, d->value)) {
                // The detail carries no play count, so the old one is moved over. It is read
                // before the upsert, which may replace the entry that old points to.
                fresh->played = old->played;
                maps_cache::upsert_cached_map(*cache, std::move(*fresh));
                cache->dirty = true;
            }
        }
    }
    LevelBrowser& b = level_browser_mut(world);
    b.details[code] = d->value;
    // The view was tested above and has not been closed on this path, so it can be dereferenced.
    LevelView& v = *b.view;
    v.level = d->value;
    v.state = load::Loaded{};
    v.from_cache = false;
    v.notice.reset();
    // Played once: a later detail of the same view (after an update) must
    // not start the match again.
    const bool play = std::exchange(v.play_when_loaded, false);
    if (play) play_open_level(world);
    // With this variable set to rate or report, the matching sheet opens whenever a detail for the
    // view arrives. Other values do nothing.
    if (const auto sheet = env::env_lookup("KELMIT_PAGE_SHEET")) {
        if (*sheet == "rate")
            open_rating_question(world);
        else if (*sheet == "report")
            set_detail_mode(world, 1);
    }
    refresh_explore_state(world);
}

// Replaces the whole list on success. On failure the old list stays beside the error state.
void apply_my_levels(engine::World& world, const api::ApiEvent& e) {
    if (e.id != world.resource<LevelBrowser>().my_levels_request) return;
    const Lang lang = language(world);
    LevelBrowser& b = level_browser_mut(world);
    if (const auto* mine = reply_of<api::reply::MyLevels>(e)) {
        b.my_levels = mine->value.mapas;
        b.my_levels_state = load::Loaded{};
    } else if (const auto* failure = failure_of(e)) {
        b.my_levels_state = load::Failed{level_error_text(lang, *failure)};
    }
}

}  // namespace

// Sorts answers by the request they belong to, not by the reply, so failures reach the right
// handler too. The handlers for pages, details and own levels then compare the id with their slot.
void apply_level_answer(engine::World& world, const api::ApiEvent& e) {
    if (!world.has_resource<LevelBrowser>()) return;
    if (const auto* page = std::get_if<api::ListLevels>(&e.request)) {
        (void)page;
        apply_page(world, e);
    } else if (const auto* get = std::get_if<api::GetLevel>(&e.request)) {
        apply_detail(world, e, get->code);
    } else if (std::holds_alternative<api::GetMyLevels>(e.request)) {
        apply_my_levels(world, e);
    } else if (std::holds_alternative<api::VoteLevel>(e.request)) {
        // Both the hooks resource and the function in it may be absent; the vote answer is then
        // dropped.
        if (const auto* hooks = world.get_resource<Hooks>(); hooks && hooks->apply_vote_answer)
            hooks->apply_vote_answer(world, e);
    } else {
        // A play result changes nothing.
        apply_publishing_answer(world, e);
    }
}

// Folds A to Z and compares other bytes exactly, independent of locale: "Ab1" equals "aB1", but
// accented capitals do not match their small letters. Lengths are compared in bytes.
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (low(a[i]) != low(b[i])) return false;
    }
    return true;
}

// Falls back to English when there are no settings, so texts can be built in a world without them.
Lang language(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

std::optional<std::string> own_nickname(const engine::World& world) {
    const auto* ui = world.get_resource<online_menu::OnlineUi>();
    if (!ui || !ui->account) return std::nullopt;
    return ui->account->nick;
}

// Linear search returning the first match, or null. The pointer reaches into the caller's entries
// and must not be kept across a change to them.
const maps_cache::Entry* find_cached_map(std::span<const maps_cache::Entry> entries, std::string_view code) {
    for (const maps_cache::Entry& e : entries)
        if (equal_ignoring_ascii_case(e.code, code)) return &e;
    return nullptr;
}

// Gives nothing when the detail has no body. The play count is left for the caller to fill, as
// apply_detail does from the old entry.
std::optional<maps_cache::Entry> cache_entry_from_detail(const engine::World& world,
                                                         const protocol::LevelDetail& detail) {
    const protocol::LevelCard& c = detail.card;
    if (!c.corpo) return std::nullopt;
    maps_cache::Entry e;
    e.code = c.codigo;
    e.key = c.chave;
    e.name = c.nome;
    e.author = c.autor;
    e.kind = c.tipo;
    e.body = *c.corpo;
    e.mine = detail.sou_autor;
    // When the service does not mark the player as author, the nickname decides. Signed out there
    // is no nickname, and the entry stays not mine.
    if (!e.mine)
        if (const auto nick = own_nickname(world)) e.mine = equal_ignoring_ascii_case(c.autor, *nick);
    return e;
}

// The reverse of cache_entry_from_detail, for showing a level offline. Fields the cache does not
// hold keep their defaults.
protocol::LevelDetail detail_from_cache_entry(const maps_cache::Entry& entry) {
    protocol::LevelDetail d;
    d.card.codigo = entry.code;
    d.card.nome = entry.name;
    d.card.autor = entry.author;
    d.card.chave = entry.key;
    d.card.tipo = entry.kind;
    d.card.corpo = entry.body;
    // The entry stores no publication state, so the level is presented as public.
    d.estado = "public";
    // The count becomes a yes or no: 0 plays gives false, 3 gives true.
    d.ja_joguei = entry.played > 0;
    d.sou_autor = entry.mine;
    return d;
}

void show_editor_notice(engine::World& world, std::string text) {
    // Logged before the text is moved away, and logged even where no editor exists to show it.
    log::info("{}", text);
    if (world.has_resource<editor::Editor>()) editor::editor_notice(world, std::move(text));
}

}  // namespace kestrova::client::community
