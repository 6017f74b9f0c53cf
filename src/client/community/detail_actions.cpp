// The open level's small actions: who must sign in first and the way to the
// sign-in page, the share link, the level this one was made from, the
// report and the two-press unpublish.

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "client/records/app_state.hpp"
#include "client/comp/comp.hpp"
#include "client/community/community.hpp"
#include "client/community/internal.hpp"
#include "client/editor/draft_ops.hpp"
#include "client/editor/editor.hpp"
#include "client/env.hpp"
#include "client/menu/menu.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/window/clipboard.hpp"
#include "protocol/pass.hpp"

namespace kestrova::client::community {
namespace {

// Carries out the smaller actions on the open level and tells the player the outcome through
// notices. Actions read the view from the browser resource and return early when it lacks what
// they need. Reporting and unpublishing send a request, store its id in the browser and then reset
// the detail mode. Rating sends nothing here: it places a question in the Rate resource, which
// refresh_explore_state then copies into the browser.
const Names kSignIn{"Entre na conta para fazer isso.", "Sign in to do that.", "Inicia sesión para hacer eso."};
const Names kLinkCopied{"Link copiado:", "Link copied:", "Enlace copiado:"};
// The action's number indexes this list and the text is what gets sent, so the order matters:
// reason 2 reports "copia".
constexpr std::array<std::string_view, 4> kReportReasons{"ofensivo", "quebrado", "copia", "spam"};
constexpr DetailMode kUnpublishArmed = 2;
const Names kOwnMap{"Você não vota no seu próprio mapa.", "You can't vote on your own map.", "No votas en tu propio mapa."};
const Names kNotPlayed{"Só vota quem já jogou o mapa.", "Only people who played the map can vote.",
                       "Solo vota quien jugó el mapa."};

}  // namespace

// For a normalized address with scheme wss and the rest "host:9000/ws", the scheme becomes https
// and the cut at the first slash leaves "host:9000". The port is kept. The views point into the
// local url string, which must live until the format call.
std::string level_link(std::string_view server_url, std::string_view code) {
    const std::string url = env::normalize_server_url(server_url);
    const std::size_t sep = url.find("://");
    const std::string_view scheme = sep != std::string::npos && url.compare(0, sep, "wss") == 0 ? "https" : "http";
    std::string_view rest = sep == std::string::npos ? std::string_view(url) : std::string_view(url).substr(sep + 3);
    rest = rest.substr(0, rest.find('/'));
    return fmt::format("{}://{}/m/{}", scheme, rest, code);
}

void sign_in_notice(engine::World& world) {
    const std::string text(pick(kSignIn, language(world)));
    show_editor_notice(world, text);
    // The level's own notice is set only when no document is open in the editor. The editor
    // resource must exist.
    if (!world.resource<editor::Editor>().doc) set_level_notice(world, text);
}

// Drafts are saved before the app leaves for the menu. The menu is reset to Home with an empty
// back list before the sign-in page is opened; resetting it afterwards would overwrite the page
// just asked for.
void go_to_sign_in(engine::World& world) {
    editor::save_drafts(world);
    if (auto state = world.get_resource_mut<menu::MenuState>()) {
        state->page = menu::MenuPage::Home;
        state->arg = 0;
        state->back.clear();
        state->selected = 0;
    }
    comp::open_menu_page(world, menu::MenuPage::SignIn);
    world.resource_mut<engine::NextState<AppState>>()->set(AppState::Menu);
}

void copy_level_link(engine::World& world) {
    const LevelBrowser& b = world.resource<LevelBrowser>();
    if (!b.view) return;
    const std::string link = level_link(world.resource<settings::Settings>().server_url, b.view->code);
    auto clipboard = world.get_resource_mut<engine::Clipboard>();
    const bool copied = clipboard && engine::set_clipboard_text(*clipboard, link);
    // Without a clipboard, or when copying fails, the notice shows the bare link, so the player
    // can still read it and is not told it was copied.
    set_level_notice(world, copied ? fmt::format("{} {}", pick(kLinkCopied, language(world)), link) : link);
}

std::optional<protocol::LevelRef> base_level_ref(const LevelView& view) {
    if (!view.level) return std::nullopt;
    return view.level->baseado_em;
}

VoteChoices earlier_vote_choices(const std::optional<protocol::LevelVote>& vote) {
    VoteChoices out;
    if (!vote) return out;
    // Each known tag sets the bit of its place in the list: tags at places 0 and 3 give 1 + 8 = 9.
    // A repeated tag changes nothing.
    for (const std::string& key : vote->etiquetas)
        for (std::size_t i = 0; i < protocol::kLevelTags.size(); ++i)
            if (protocol::kLevelTags[i] == key) out.tags |= static_cast<std::uint16_t>(1u << i);
    // Out-of-range votes are pulled to the nearest limit, so 7 stars become 5. An absent
    // difficulty stays 0, meaning none.
    out.stars = static_cast<std::uint8_t>(std::clamp(vote->estrelas, 0, 5));
    if (vote->dificuldade) out.difficulty = static_cast<std::uint8_t>(std::clamp(*vote->dificuldade, 0, 4));
    return out;
}

// The checks run from general to specific: account, loaded detail, authorship, then having played.
// A detail that has not arrived ends the call silently, since the last two checks need its fields.
void open_rating_question(engine::World& world) {
    if (!is_signed_in(world)) {
        sign_in_notice(world);
        return;
    }
    const LevelBrowser& b = world.resource<LevelBrowser>();
    if (!b.view || !b.view->level) return;
    const protocol::LevelDetail& level = *b.view->level;
    const Lang lang = language(world);
    if (level.sou_autor) {
        set_level_notice(world, pick(kOwnMap, lang));
        return;
    }
    if (!level.ja_joguei) {
        set_level_notice(world, pick(kNotPlayed, lang));
        return;
    }
    rate::Question q;
    q.code = level.card.codigo;
    q.name = level.card.nome;
    q.kind = level.card.tipo;
    // Stamped on the real clock, not the game's, as the rating module stamps
    // the questions it raises.
    const auto* time = world.get_resource<engine::Time>();
    q.opened_at = time ? time->raw_elapsed.as_secs_f32() : 0.0f;
    const VoteChoices earlier = earlier_vote_choices(level.seu_voto);
    q.tags = earlier.tags;
    q.stars = earlier.stars;
    q.difficulty = earlier.difficulty;
    if (!world.has_resource<rate::Rate>()) world.init_resource<rate::Rate>();
    // Must come before the refresh below, which reads the question from this resource.
    world.resource_mut<rate::Rate>()->question = std::move(q);
    refresh_explore_state(world);
}

// Clears both the source and the browser's copy; with only the copy cleared, the next refresh
// could bring the question back. Each is tested first so that nothing is marked changed without
// need.
void clear_rating_question(engine::World& world) {
    if (const auto* rate = world.get_resource<rate::Rate>(); rate && rate->question)
        world.resource_mut<rate::Rate>()->question.reset();
    if (world.resource<LevelBrowser>().rating) level_browser_mut(world).rating.reset();
}

void report_level(engine::World& world, std::uint64_t reason) {
    const LevelBrowser& b = world.resource<LevelBrowser>();
    // With four reasons, only 0 to 3 pass; a larger number is ignored and leaves the reasons
    // showing.
    if (!b.view || reason >= kReportReasons.size()) return;
    const std::uint64_t id =
        community_send_api_request(world, api::ReportLevel{b.view->code, std::string(kReportReasons[reason])});
    level_browser_mut(world).report_request = id;
    set_detail_mode(world, 0);
}

// The first press only arms the view and the second sends. Because the armed mode lives in the
// view, opening another level starts unarmed.
void unpublish_level(engine::World& world) {
    const LevelBrowser& b = world.resource<LevelBrowser>();
    if (!b.view || b.view->detail_mode != kUnpublishArmed) {
        set_detail_mode(world, kUnpublishArmed);
        return;
    }
    const std::uint64_t id = community_send_api_request(world, api::UnpublishLevel{b.view->code});
    level_browser_mut(world).unpublish_request = id;
    // Disarms at once, without waiting for the answer, so a further press has to arm again before
    // a second request can go out.
    set_detail_mode(world, 0);
}

}  // namespace kestrova::client::community
