// The server's co-op message as the client's shared state. The server owns
// the shared run, but a run that lands in a save slot is checked against the
// campaign this client plays first: a node it does not know would leave the
// slot pointing nowhere.
#include <algorithm>
#include <set>
#include <variant>

#include "base/log.hpp"
#include "client/campaign_online/campaign_online.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "protocol/server_msg.hpp"

namespace kestrova::client::campaign_online {

namespace {

namespace cv = protocol::coop_view;

bool known(const core::CampaignFile& graph, std::string_view id) { return core::node_by_id(graph, id) != nullptr; }

// Walks the set by iterator because ids are erased on the way: a known id moves the iterator on,
// and an erased one hands back its successor. Unknown ids cost a warning each, never the whole
// message.
void keep_known(std::set<std::string>& ids, const core::CampaignFile& graph, std::string_view what) {
    for (auto it = ids.begin(); it != ids.end();) {
        if (known(graph, *it)) {
            ++it;
            continue;
        }
        // Logged before the erase, since the string behind the iterator is gone after it.
        log::warn("a campanha do grupo traz {} desconhecido: {}", what, *it);
        it = ids.erase(it);
    }
}

// At most `limit` entries, the first in order kept.
template <typename Ordered>
void bound(Ordered& items, std::size_t limit, std::string_view what) {
    // At or under the limit nothing is touched or logged. With limit 3 and five entries, the
    // iterator stops on the fourth, and the fourth and fifth are erased.
    if (items.size() <= limit) return;
    log::warn("a campanha do grupo traz {} demais: {}", what, items.size());
    auto it = items.begin();
    std::advance(it, limit);
    items.erase(it, items.end());
}

// The alternative held by the wire variant decides the kind. Each branch fills just the fields its
// kind has, and the rest keep the defaults of CoopPhase.
CoopPhase phase_of(const protocol::CoopView& wire) {
    using Kind = CoopPhase::Kind;
    CoopPhase phase;
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, cv::View0>) {
                phase.kind = Kind::Map;
            } else if constexpr (std::is_same_v<V, cv::View1>) {
                phase.kind = Kind::Story;
                phase.id = v.text;
                phase.frames = v.bytes;
                phase.frame = v.value;
                // A detail that is neither of these two leaves `phase.after` at its default, which
                // the story screen receives as a default StoryThen.
                if (const auto* play = std::get_if<cv::Text>(&v.detail))
                    phase.after = {StoryAfter::Kind::Play, play->text, 0};
                else if (const auto* pick = std::get_if<cv::Pick>(&v.detail))
                    phase.after = {StoryAfter::Kind::Credits, {}, static_cast<std::uint8_t>(pick->choice)};
            } else if constexpr (std::is_same_v<V, cv::View2>) {
                phase.kind = Kind::Credits;
                phase.ending = static_cast<std::uint8_t>(v.choice);
            } else if constexpr (std::is_same_v<V, cv::View3>) {
                phase.kind = Kind::Playing;
            } else {
                // Taken by every alternative not named above, so one added to the variant would be
                // read as Finished, or fail to compile if it lacks `text` or `flag`. It needs its
                // own branch.
                phase.kind = Kind::Finished;
                phase.id = v.text;
                phase.won = v.flag;
            }
        },
        wire);
    return phase;
}

}  // namespace

std::optional<CoopView> read_coop_view(const protocol::server_msg::Coop& msg, const core::CampaignFile& graph) {
    // The current node is the one id that cannot just be dropped, because the run would then stand
    // nowhere; the whole message is refused instead.
    if (!known(graph, msg.run.node)) {
        log::warn("a campanha do grupo está num nó desconhecido: {}", msg.run.node);
        return std::nullopt;
    }
    CoopView view;
    // The message is const, so the pruning below works on the view's own copy of the run.
    view.run = msg.run;
    core::CampaignRun& run = view.run;
    // No list is kept longer than the number of nodes in this client's campaign.
    const std::size_t limit = graph.no.size();
    keep_known(run.cleared, graph, "nó vencido");
    keep_known(run.unlocked, graph, "nó aberto");
    // The same pruning as `keep_known`, written out because medals are keyed by node and the id is
    // in `first`.
    for (auto it = run.medals.begin(); it != run.medals.end();) {
        if (known(graph, it->first)) {
            ++it;
            continue;
        }
        log::warn("a campanha do grupo traz medalhas de um nó desconhecido: {}", it->first);
        it = run.medals.erase(it);
    }
    // Cutting comes after the pruning, so an unknown id that sorts early cannot take the place of
    // a known one.
    bound(run.cleared, limit, "nós vencidos");
    bound(run.unlocked, limit, "nós abertos");
    bound(run.medals, limit, "medalhas");
    // These last three are held to the limit by count alone; their ids are not looked up in the
    // graph.
    bound(run.continues_used, limit, "continues");
    bound(run.last_branch, limit, "ramos");
    bound(run.story_seen, limit, "histórias");
    view.selected = msg.node;
    view.phase = phase_of(msg.view);
    view.fingerprint = msg.fingerprint;
    view.state_no = msg.serial;
    view.depth_reset = msg.flag ? 1 : 0;
    view.bots = msg.mark;
    return view;
}

// Reads against the campaign data this client carries. Without a graph no node could be checked,
// so the result is empty, as for an unknown current node.
std::optional<CoopView> read_coop_view(const protocol::server_msg::Coop& msg) {
    const auto graph = core::campaign_graph(core::campaign_data());
    if (!graph) {
        log::warn("sem o grafo da campanha, o estado do grupo fica de fora");
        return std::nullopt;
    }
    return read_coop_view(msg, *graph.value());
}

}  // namespace kestrova::client::campaign_online
