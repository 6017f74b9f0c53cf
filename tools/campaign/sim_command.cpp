/*
 * Simulates a party's progress by handing made-up stage results to the run's rules and printing
 * what each step opens. sim_command builds the data and graph, adding empty documents for missing
 * stages on request, and passes both to a Walk. There, go asks next_node for a target, tells an
 * entry story when the depth changes, lets play record a loss or a win, and reports. These calls
 * share one run, so their order decides what is printed.
 */
#include "sim_command.hpp"

#include <fmt/core.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/stories.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/maps/modes.hpp"

namespace kc = kestrova::core;

namespace kestrova::tools::campaign {

namespace {

std::vector<kc::SourceDocument> source_documents() {
    const char* dir = std::getenv("KELMIT_CAMPAIGN_DIR");
    return dir && *dir ? kc::directory_documents(dir) : kc::carried_documents();
}

std::string joined(const std::vector<std::string>& ids) {
    if (ids.empty()) return "(nenhum)";
    std::string out;
    for (const std::string& id : ids) out += (out.empty() ? "" : ", ") + id;
    return out;
}

// Holds data, graph and options by reference, so they must outlive it. losses counts defeats per
// node id and levels_won counts wins on nodes without a boss; both steer the results in play.
struct Walk {
    const kc::CampaignData& data;
    const kc::CampaignFile& graph;
    const SimOptions& options;
    kc::CampaignRun run;
    std::map<std::string, int> losses;
    int levels_won = 0;

    // A null story prints nothing, so callers can pass a lookup's result straight in. The frame
    // count depends on the samples collected so far.
    void tell(const kc::Story* story, std::string_view why) {
        if (!story) return;
        fmt::print("  história ({}): {} ({} quadros)\n", why, story->id,
                   kc::story_frames_for(*story, static_cast<std::uint16_t>(kc::samples_collected(run)),
                                        kc::max_samples_needed(graph))
                       .size());
        kc::mark_story_seen(run, story->id);
    }

    void report() {
        std::vector<std::string> playable, seen;
        for (const kc::Node& n : graph.no) {
            if (kc::node_playable(data, run, graph, n.id)) playable.push_back(n.id);
            if (kc::node_discovered(data, run, graph, n)) seen.push_back(n.id);
        }
        fmt::print("  jogáveis: {}\n  no mapa: {}\n  retomar: {}\n  vidas: {}  amostras: {}  medalhas: {}%\n",
                   joined(playable), joined(seen), kc::resume_node(data, run), run.lives,
                   kc::samples_collected(run), kc::medal_totals(run, graph));
    }

    // Where the party goes next: on from where it stands, else the first
    // open node not yet beaten.
    const kc::Node* next_node() {
        // The resume node is taken without asking whether it is playable, so play still has to
        // check for its stage. A beaten or unknown id falls through to the scan, which goes in
        // graph order.
        const std::string id = kc::resume_node(data, run);
        if (!run.cleared.contains(id))
            if (const kc::Node* n = kc::node_by_id(graph, id)) return n;
        for (const kc::Node& n : graph.no)
            if (!run.cleared.contains(n.id) && kc::node_playable(data, run, graph, n.id)) return &n;
        return nullptr;
    }

    // False when the node has no stage to play, which ends the walk unless
    // the stages were assumed.
    // Where the walk stops on a node that has no stage to play.
    static void stop_at(const kc::Node& node, std::uint32_t step) {
        std::fflush(stdout);
        fmt::print(stderr,
                   "passo {}: o nó {} não tem {} {}; a simulação para aqui (--assume-stages supõe as que faltam)\n",
                   step, node.id, node.fase ? "a fase" : "o chefe", kc::node_stage_id(node));
    }
    // A node an exit of a beaten node leads to that has no stage: the party
    // would go on there, so the walk cannot end as if the mine were done.
    const kc::Node* next_without_stage() const {
        for (const kc::Node& n : graph.no) {
            if (!run.cleared.contains(n.id)) continue;
            for (const auto* exits : {&n.saidas.a, &n.saidas.b})
                for (const std::string& id : *exits)
                    if (const kc::Node* to = kc::node_by_id(graph, id);
                        to && !run.cleared.contains(id) && !kc::node_has_stage(data, *to))
                        return to;
        }
        return nullptr;
    }
    // A loss returns true as well: the walk goes on, and a later step may try the node again.
    bool play(const kc::Node& node, std::uint32_t step) {
        if (!kc::node_has_stage(data, node)) {
            stop_at(node, step);
            return false;
        }
        const auto built = kc::stage_by_id(data, kc::node_stage_id(node));
        // An assumed stage has an entry but does not build, so a default Stage takes its place,
        // with a default boss when the node names one. It is declared in this scope because the
        // reference below may bind to it.
        kc::Stage assumed;
        if (node.chefe) assumed.boss.emplace();
        const kc::Stage& stage = built ? **built : assumed;
        const bool boss = node.chefe.has_value();

        kc::StageResult result;
        result.kits = run.kits;
        result.lives = run.lives;
        result.player_count = options.people;
        // An alvo of 90 gives 90 * 60 = 5400 steps; an alvo of zero gives 1800.
        result.steps = stage.alvo ? stage.alvo * 60u : 1800u;
        const int may_lose = options.difficulty == kc::Difficulty::Hard ? 4 : 1;
        // Only boss nodes are lost. On Hard the count passes this test at 0 to 3, so the fifth try
        // wins; on other difficulties the second does.
        if (boss && losses[node.id] < may_lose) {
            ++losses[node.id];
            kc::complete_stage(run, node.id, stage, result);
            const bool sent_back = kc::use_continue(run, options.people);
            fmt::print("passo {}: perde {}; {}\n", step, node.id,
                       sent_back ? "de volta à entrada da profundidade, em " + run.node : std::string("continua"));
            return true;
        }
        result.won = true;
        // The && keeps boss wins from advancing levels_won. On other nodes the first win sees 0
        // and takes a sample, the second sees 1 and does not, the third sees 2 and does.
        result.sample_taken = !boss && levels_won++ % 2 == 0;
        result.alt_revealed = !node.saidas.b.empty();
        kc::complete_stage(run, node.id, stage, result);
        fmt::print("passo {}: vence {} em {} passos{}\n", step, node.id, result.steps,
                   result.sample_taken ? ", com amostra" : "");
        // Chosen after complete_stage, so the lookup sees the run with this result applied.
        tell(kc::story_after_win(run, graph, node.id), "vitória");
        return true;
    }

    int go() {
        fmt::print("novo jogo: dificuldade {}, {} pessoa(s), {} vidas, em {}\n",
                   static_cast<int>(options.difficulty), options.people, run.lives, run.node);
        tell(kc::next_story(run, graph, kc::new_game_trigger()), "novo jogo");
        report();
        std::string depth;
        if (const kc::Node* start = kc::node_by_id(graph, run.node)) depth = start->profundidade;
        // Defeats use up steps too. Reaching the limit still prints the closing summary and
        // returns 0, but without the end-of-walk line.
        for (std::uint32_t step = 1; step <= options.steps; ++step) {
            const kc::Node* node = next_node();
            if (!node) {
                if (const kc::Node* missing = next_without_stage()) {
                    stop_at(*missing, step);
                    return 1;
                }
                fmt::print("fim do passeio: nada mais a jogar\n");
                break;
            }
            // Any change counts, so going back to an earlier depth after a defeat is announced
            // again.
            if (node->profundidade != depth) {
                depth = node->profundidade;
                fmt::print("passo {}: entra na profundidade {}\n", step, depth);
                tell(kc::next_story(run, graph, kc::enter_trigger(depth)), "entrada");
            }
            // Set before play, since use_continue may move the party and the defeat message reads
            // run.node afterwards.
            run.node = node->id;
            if (!play(*node, step)) return 1;
            report();
        }
        std::string endings;
        for (const kc::Ending e : run.endings) endings += e == kc::Ending::True ? " verdadeiro" : " ouro";
        fmt::print("finais:{}\nmedalhas: {}%\n", endings.empty() ? " (nenhum)" : endings,
                   kc::medal_totals(run, graph));
        return 0;
    }
};

}  // namespace

int sim_command(const SimOptions& options) {
    std::vector<kc::SourceDocument> documents = source_documents();
    std::unique_ptr<kc::CampaignData> data = kc::build_campaign_data(documents, "simulação");
    auto graph = kc::campaign_graph(*data);
    if (!graph) {
        fmt::print(stderr, "{}\n", graph.error());
        return 1;
    }
    if (options.assume_stages) {
        // An empty document under each missing stage id: its entry exists,
        // and the stage fails to build, so a node falls back on its exige.
        std::vector<std::string> missing;
        for (const kc::Node& n : (*graph)->no)
            if (!kc::node_has_stage(*data, n)) missing.emplace_back(kc::node_stage_id(n));
        for (const std::string& id : missing)
            documents.push_back(kc::owned_document("fases/suposta/" + id + ".toml", ""));
        // The graph in hand came from the data replaced here, so it must be fetched again before
        // anything uses it.
        data = kc::build_campaign_data(std::move(documents), "simulação");
        graph = kc::campaign_graph(*data);
        if (!graph) return 1;
    }
    // The run's own operations read the process's campaign: the same graph.
    if (!kc::campaign_graph(kc::campaign_data())) {
        fmt::print(stderr, "{}\n", kc::campaign_graph(kc::campaign_data()).error());
        return 1;
    }
    Walk walk{*data, **graph, options, kc::new_campaign_run(options.difficulty, false, options.people), {}, 0};
    return walk.go();
}

}  // namespace kestrova::tools::campaign
