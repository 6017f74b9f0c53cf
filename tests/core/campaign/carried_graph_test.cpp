// The campaign graph the program carries: its depths, bosses and stories, the
// routes through the branches and what each route opens in the heart of the
// mine.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/campaign_data.hpp"

namespace kestrova::core {
namespace {

// Checks the embedded campaign graph both against written-out tables and by walking it. The
// campaign is built once, and graph() hands out the CampaignFile parsed from it, which the tests
// only read. all_routes lists the sixteen ways to choose branches at depths 2 to 5, and reachable
// follows the exits for one such choice, which shows that both endings can be reached. Other tests
// pass the graph or the campaign to the run code, to check the boss rush and the trick table.
const CampaignData& carried_graph() {
    static const std::unique_ptr<CampaignData> data = build_campaign_data(carried_documents(), "embutido");
    return *data;
}

// A graph that does not load is recorded as a failure, and the caller goes on with an empty
// CampaignFile. Tests that index into the lists therefore check their sizes first.
const CampaignFile& graph() {
    static const CampaignFile none{};
    const auto loaded = campaign_graph(carried_graph());
    EXPECT_TRUE(loaded) << loaded.error();
    return loaded ? **loaded : none;
}

// Returns null for an unknown id. The pointer aims into g.no itself, so its address can be
// compared with that of a node met while looping over the same graph.
const Node* find_node(const CampaignFile& g, std::string_view id) {
    const auto it = std::find_if(g.no.begin(), g.no.end(), [&](const Node& n) { return n.id == id; });
    return it == g.no.end() ? nullptr : &*it;
}

// Tells the branch depths, such as "2a", from the depths that all routes share, "1" and "6".
bool lettered(std::string_view depth) {
    return std::any_of(depth.begin(), depth.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// One branch per depth number 2 to 5, e.g. {"2a", "3b", "4b", "5a"}.
using Route = std::array<std::string, 4>;

std::vector<Route> all_routes() {
    std::vector<Route> routes;
    for (int bits = 0; bits < 16; ++bits) {
        Route r;
        // Bit i chooses the branch for depth i + 2, with 1 for b. For bits = 5, bits 0 and 2 are
        // set, which gives {"2b", "3a", "4b", "5a"}.
        for (int i = 0; i < 4; ++i) r[i] = std::to_string(i + 2) + ((bits >> i & 1) ? "b" : "a");
        routes.push_back(r);
    }
    return routes;
}

// The nodes a party taking that route can reach from the start, through main
// and alternate exits: a branch not taken stays closed, and a node that
// requires depths is open only when all of them lie on the route.
std::set<std::string> reachable(const CampaignFile& g, const Route& route) {
    const std::set<std::string> taken(route.begin(), route.end());
    // A node in a branch depth needs that depth on the route, and any node needs all the depths in
    // its exige. An empty exige passes, because all_of is true for an empty range.
    const auto open = [&](const Node& n) {
        if (lettered(n.profundidade) && !taken.contains(n.profundidade)) return false;
        return std::all_of(n.exige.begin(), n.exige.end(), [&](const std::string& d) { return taken.contains(d); });
    };
    std::set<std::string> seen;
    std::deque<std::string> queue{g.inicio};
    while (!queue.empty()) {
        // Copied and not referenced, since pop_front destroys the string in the queue.
        const std::string id = queue.front();
        queue.pop_front();
        const Node* n = find_node(g, id);
        // open is tested before the insert, so a closed node never enters the result and its exits
        // are not followed. The insert reports false for an id already seen, which ends loops in
        // the graph. An exit to an unknown id is dropped.
        if (n == nullptr || !open(*n) || !seen.insert(id).second) continue;
        for (const auto* list : {&n->saidas.a, &n->saidas.b})
            for (const std::string& next : *list) queue.push_back(next);
    }
    return seen;
}

TEST(CarriedGraph, DepthsInDescentOrderWithTheirRegionsAndBosses) {
    const CampaignFile& g = graph();
    EXPECT_EQ(g.inicio, "1-1");
    struct Row {
        const char* id;
        const char* regiao;  // "" for none
        const char* boss;
        std::size_t levels;
    };
    const std::vector<Row> expected{
        {"1", "", "perfuratriz", 8},        {"2a", "paiol", "estopim", 10},     {"2b", "cristal", "drusa", 10},
        {"3a", "britagem", "mandibula", 10}, {"3b", "escorada", "cupim-rei", 10}, {"4a", "ramal", "maria-fumaca", 10},
        {"4b", "gaiolas", "mao-do-poco", 10}, {"5a", "termal", "salamandra", 10}, {"5b", "alagada", "bagre", 10},
        {"6", "coracao", "falso-coracao", 8},
    };
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(g.profundidade.size(), expected.size());
    std::size_t levels = 0, bosses = 0;
    // A node without fase is counted as a boss. Depths 1 and 6 have 8 levels each and the eight
    // branches 10 each, so 96 levels; with one boss for each of the ten depths and a second in
    // depth 6, that makes 107 nodes.
    for (const Node& n : g.no) (n.fase ? levels : bosses) += 1;
    EXPECT_EQ(g.no.size(), 107u);
    EXPECT_EQ(levels, 96u);
    EXPECT_EQ(bosses, 11u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Depth& d = g.profundidade[i];
        SCOPED_TRACE(d.id);
        EXPECT_EQ(d.id, expected[i].id);
        EXPECT_EQ(d.regiao.value_or(""), expected[i].regiao);
        std::vector<std::string> ids;
        const Node* boss = nullptr;
        for (const Node& n : g.no) {
            if (n.profundidade != d.id) continue;
            if (n.fase) ids.push_back(*n.fase);
            // Keeps the first boss found. Depth 6 has two, so falso-coracao must come before
            // mae-kelmita in the node list.
            if (n.chefe && boss == nullptr) boss = &n;
        }
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->chefe.value_or(""), expected[i].boss);
        // Level ids are the stems of the level files: "<depth>-<n>".
        std::vector<std::string> stems;
        for (std::size_t k = 1; k <= expected[i].levels; ++k) stems.push_back(d.id + "-" + std::to_string(k));
        // Both lists are sorted as text, where "2a-10" comes before "2a-2". This makes the order
        // in the graph irrelevant, while a missing or repeated level still shows up.
        std::sort(ids.begin(), ids.end());
        std::sort(stems.begin(), stems.end());
        EXPECT_EQ(ids, stems);
        // Every boss node's arena is carried.
        EXPECT_TRUE(stage_by_id(carried_graph(), expected[i].boss)) << expected[i].boss;
    }
    const Node* gold = find_node(g, "falso-coracao");
    const Node* heart = find_node(g, "mae-kelmita");
    ASSERT_TRUE(gold && heart);
    EXPECT_EQ(gold->fim.value_or(""), "ouro");
    EXPECT_EQ(heart->fim.value_or(""), "verdadeiro");
    EXPECT_EQ(heart->profundidade, "6");
}

TEST(CarriedGraph, ExitsSamplesAndTeachingLevels) {
    const CampaignFile& g = graph();
    std::uint16_t most_samples = 0;
    for (const Node& n : g.no) {
        SCOPED_TRACE(n.id);
        if (n.amostras) most_samples = std::max(most_samples, *n.amostras);
        const bool final_boss = n.id == "falso-coracao" || n.id == "mae-kelmita";
        // The negation on the right makes this an equality in effect: the two final bosses must
        // have no exits, and each other node must have at least one.
        EXPECT_NE(n.saidas.a.empty() && n.saidas.b.empty(), !final_boss);
        EXPECT_GE(n.em[0], 0);
        EXPECT_GE(n.em[1], 0);
        if (n.fase) {
            ASSERT_TRUE(n.ameaca);
            EXPECT_LE((*n.ameaca)[0], (*n.ameaca)[1]);
        }
        // An alternate exit may not let the party skip a level that teaches:
        // every teaching level still ahead on the main path stays ahead.
        const auto main_ahead = [&](const std::string& from) {
            std::set<std::string> seen;
            std::deque<std::string> queue{from};
            while (!queue.empty()) {
                const Node* m = find_node(g, queue.front());
                queue.pop_front();
                if (m == nullptr || m->profundidade != n.profundidade || !seen.insert(m->id).second) continue;
                for (const std::string& next : m->saidas.a) queue.push_back(next);
            }
            return seen;
        };
        const std::set<std::string> ahead = main_ahead(n.id);
        for (const std::string& b : n.saidas.b) {
            const std::set<std::string> after_b = main_ahead(b);
            for (const std::string& id : ahead) {
                const Node* m = find_node(g, id);
                // The node itself is left out, since the party is already there. Suppose main
                // exits lead from A to B to C and B teaches: an alternate exit from A to C gives
                // ahead {A, B, C} but after_b {C}, so B is reported as skipped.
                if (m != nullptr && m->ensina && m != &n) {
                    EXPECT_TRUE(after_b.contains(id)) << "the exit to " << b << " skips " << id;
                }
            }
        }
    }
    EXPECT_EQ(most_samples, 30);
    // Only the depth's first level opens it from above.
    std::vector<std::string> entries;
    for (const Node& n : g.no) {
        if (n.profundidade != "1") continue;
        // Looks for an exit to n, main or alternate, from within depth 1. A node that none of them
        // lists ends up in entries, so a level cut off from the others would be caught here too.
        const bool listed = std::any_of(g.no.begin(), g.no.end(), [&](const Node& m) {
            if (m.profundidade != "1") return false;
            const auto has = [&](const std::vector<std::string>& l) {
                return std::find(l.begin(), l.end(), n.id) != l.end();
            };
            return has(m.saidas.a) || has(m.saidas.b);
        });
        if (!listed) entries.push_back(n.id);
    }
    EXPECT_EQ(entries, std::vector<std::string>{"1-1"});
    // The true ending opens only through an alternate exit that asks for samples.
    for (const Node& n : g.no) {
        // These checks pass if no exit leads to mae-kelmita at all.
        // EveryRouteReachesBothEndingsWithEnoughSamples is the test that shows it can be reached.
        if (std::find(n.saidas.a.begin(), n.saidas.a.end(), "mae-kelmita") != n.saidas.a.end())
            ADD_FAILURE() << n.id << " leads to mae-kelmita by a main exit";
        if (std::find(n.saidas.b.begin(), n.saidas.b.end(), "mae-kelmita") != n.saidas.b.end()) {
            EXPECT_EQ(n.amostras.value_or(0), 30) << n.id;
        }
    }
}

TEST(CarriedGraph, EveryRouteReachesBothEndingsWithEnoughSamples) {
    const CampaignFile& g = graph();
    const std::set<std::string> pair_23{"2a", "2b", "3a", "3b"}, pair_45{"4a", "4b", "5a", "5b"};
    for (const Node& n : g.no) {
        // Skips the two bosses of depth 6, whose nodes have no fase.
        if (n.profundidade != "6" || !n.fase) continue;
        SCOPED_TRACE(n.id);
        // Fatal, because both entries are indexed below.
        ASSERT_EQ(n.exige.size(), 2u);
        const bool first = pair_23.contains(n.exige[0]) && pair_23.contains(n.exige[1]);
        const bool second = pair_45.contains(n.exige[0]) && pair_45.contains(n.exige[1]);
        EXPECT_TRUE(first || second);
        // {"2a", "3b"} passes, while {"2a", "2b"} has the same first character twice and fails. No
        // route takes both branches of one number, so such a level would stay closed on all
        // sixteen.
        EXPECT_NE(n.exige[0].front(), n.exige[1].front()) << "two tricks of one depth number";
    }
    for (const Route& route : all_routes()) {
        SCOPED_TRACE(route[0] + route[1] + route[2] + route[3]);
        const std::set<std::string> open = reachable(g, route);
        EXPECT_TRUE(open.contains("falso-coracao"));
        EXPECT_TRUE(open.contains("mae-kelmita"));
        // The samples come from the levels the route passes before the heart
        // of the mine, each from the crate its level names.
        const auto samples = std::count_if(open.begin(), open.end(), [&](const std::string& id) {
            const Node* n = find_node(g, id);
            // Samples in depth 6 do not count, nor do boss nodes. That leaves at most 8 levels
            // from depth 1 and 10 from each of four branches, 48 in all, to supply the 30 needed.
            if (n == nullptr || !n->fase || n->profundidade == "6") return false;
            const auto stage = stage_by_id(carried_graph(), *n->fase);
            return stage && (*stage)->amostra.has_value();
        });
        // Each level counts once however many paths lead to it, because open is a set of ids.
        EXPECT_GE(static_cast<std::size_t>(samples), std::size_t{max_samples_needed(g)}) << "a route must hold enough samples for the true ending";
    }
    EXPECT_EQ(max_samples_needed(g), 30);
}

// A run that beat every boss and saw both endings offers the whole descent
// as its boss rush, the depths' bosses in the mine's order and the two of
// the heart last.
TEST(CarriedGraph, BossRushOfAFinishedRunFollowsTheDescent) {
    const CampaignFile& g = graph();
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    // Clears the bosses of both branches at each depth, more than a single route passes, so that
    // none of the eleven is missing from the rush.
    for (const Node& n : g.no)
        if (n.chefe) run.cleared.insert(n.id);
    run.endings = {Ending::FoolsGold, Ending::True};
    EXPECT_EQ(boss_rush_nodes(g, run),
              (std::vector<std::string>{"perfuratriz", "estopim", "drusa", "mandibula", "cupim-rei", "maria-fumaca",
                                        "mao-do-poco", "salamandra", "bagre", "falso-coracao", "mae-kelmita"}));
}

TEST(CarriedGraph, EveryRouteGivesTheArenasTheTricksOfItsRegions) {
    // Trick indices: 1 paiol, 2 cristal, 3 britagem, 4 escorada, 5 ramal,
    // 6 gaiolas, 7 termal, 8 alagada.
    const std::map<std::string, std::uint8_t> trick{{"2a", 1}, {"2b", 2}, {"3a", 3}, {"3b", 4},
                                                    {"4a", 5}, {"4b", 6}, {"5a", 7}, {"5b", 8}};
    for (const Route& route : all_routes()) {
        CampaignRun run;
        // The key is the depth number alone, so "2b" is stored under "2". The run is new on each
        // pass, so no branch carries over from the route before.
        for (const std::string& depth : route) run.last_branch[depth.substr(0, 1)] = depth;
        const std::array<std::uint8_t, 4> expected{trick.at(route[0]), trick.at(route[1]), trick.at(route[2]),
                                                   trick.at(route[3])};
        // The table follows the depth numbers 2 to 5 in order: the route 2b, 3a, 4b, 5a must give
        // {2, 3, 6, 7}.
        EXPECT_EQ(variant_trick_table(carried_graph(), run), expected) << route[0] << route[1] << route[2] << route[3];
    }
}

TEST(CarriedGraph, EveryTextHasAllThreeLanguages) {
    const CampaignFile& g = graph();
    // The text passed as where names the depth or frame at fault, since the check itself sees only
    // the three names.
    const auto check = [](const Names& names, const std::string& where) {
        EXPECT_FALSE(names.pt.empty()) << where;
        EXPECT_FALSE(names.en.empty()) << where;
        EXPECT_FALSE(names.es.empty()) << where;
    };
    for (const Depth& d : g.profundidade) check(d.nome, "depth " + d.id);
    for (const Story& s : g.historia)
        for (std::size_t i = 0; i < s.quadro.size(); ++i) {
            check(s.quadro[i].texto, s.id + " frame " + std::to_string(i));
            // The speaker is checked like the text, so a frame without a speaker's name in all
            // three languages fails.
            check(s.quadro[i].quem, s.id + " frame " + std::to_string(i) + " speaker");
        }
}

TEST(CarriedGraph, StoriesAndTheirTriggers) {
    const CampaignFile& g = graph();
    struct Row {
        const char* id;
        const char* quando;
        bool sempre;
    };
    const std::vector<Row> expected{
        {"prologo", "novo-jogo", false},
        {"perfuratriz", "vencer:perfuratriz", false},
        {"paiol", "entrar:2a", false},
        {"cristal", "entrar:2b", false},
        {"profundidade-2", "vencer-profundidade:2", false},
        {"britagem", "entrar:3a", false},
        {"escorada", "entrar:3b", false},
        {"ramal", "entrar:4a", false},
        {"gaiolas", "entrar:4b", false},
        {"profundidade-4", "vencer-profundidade:4", false},
        {"termal", "entrar:5a", false},
        {"alagada", "entrar:5b", false},
        {"coracao", "entrar:6", false},
        {"final-ouro", "vencer:falso-coracao", true},
        {"final-verdadeiro", "vencer:mae-kelmita", true},
    };
    // Stories are compared by position, so their order in the graph matters. The size check is
    // fatal because the loop indexes both lists.
    ASSERT_EQ(g.historia.size(), expected.size());
    const std::set<std::string> screens{"prologo-0", "prologo-1", "ramais-0", "ramais-1", "coracao-0", "ouro-0",
                                        "ouro-1", "ouro-2", "verdadeiro-0", "verdadeiro-1", "verdadeiro-2"};
    const std::set<std::string> portraits{"humano",   "goblin",   "anao",   "esqueleto",
                                          "humano-1", "goblin-1", "anao-1", "esqueleto-1"};
    const std::set<std::string> voices{"plant", "panic", "ko", "win", "emote"};
    bool counted = false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Story& s = g.historia[i];
        SCOPED_TRACE(s.id);
        EXPECT_EQ(s.id, expected[i].id);
        EXPECT_EQ(s.quando, expected[i].quando);
        EXPECT_EQ(s.sempre, expected[i].sempre);
        EXPECT_FALSE(s.quadro.empty());
        // Reset for each story, so both kinds of frame must occur in the same story. One story
        // with the shortage and another with the completion would not set counted.
        bool short_of = false, complete = false;
        for (const Frame& f : s.quadro) {
            EXPECT_TRUE(screens.contains(f.tela)) << f.tela;
            // A portrait is required: a missing one becomes an empty string, which is not in the
            // set. The voice below is checked only when the frame has one.
            EXPECT_TRUE(portraits.contains(f.retrato.value_or(""))) << f.retrato.value_or("");
            if (f.voz) {
                EXPECT_TRUE(voices.contains(*f.voz)) << *f.voz;
            }
            EXPECT_FALSE(f.chefe);
            // The Portuguese text must match exactly, placeholders in braces included, so
            // rewording that line means changing it here too. The |= keeps a match found in an
            // earlier frame.
            short_of |= f.se == "faltam" && f.texto.pt == "Juntamos {tem} de {pede} Amostras. Faltam {faltam}";
            complete |= f.se == "completo";
        }
        counted |= short_of && complete;
    }
    EXPECT_TRUE(counted) << "a story counts the samples, short of them and complete";
}

}  // namespace
}  // namespace kestrova::core
