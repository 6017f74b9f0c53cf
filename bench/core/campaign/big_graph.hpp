#pragma once
// The campaigns the benchmarks load as the process's own: small levels, and
// a graph of 107 nodes over ten depths like the carried one.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/campaign/stages/campaign_data.hpp"

namespace kestrova::bench {

inline constexpr const char* kRunEnemies = "[toupeira]\nnome = {}\nvida = 1\nvelocidade = 4\nameaca = 1\n";

inline std::string small_level(const std::string& id, const std::string& tricks) {
    return "id = \"" + id + "\"\nnome = { pt = \"" + id +
           "\" }\nobjetivo = { tipo = \"cacada\" }\ntempo = 120\nalvo = 60\nsemente = 5\ncaixotes = 0\n" + tricks +
           "layout = '''\n###############\n#1___________2#\n#_____________#\n#_____________#\n#_____________#\n"
           "#_____________#\n#_____________#\n#_____________#\n#_____________#\n#_____________#\n#_____________#\n"
           "#3___________4#\n###############\n'''\n";
}

// Writes the documents to a directory of their own and makes them the
// process's campaign.
template <typename Write>
void load_campaign_dir(const char* name, Write write) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "fases");
    std::ofstream(dir / "inimigos.toml") << kRunEnemies;
    write(dir);
    ::setenv("KELMIT_CAMPAIGN_DIR", dir.c_str(), 1);
    (void)core::reload_campaign_data();
    ::unsetenv("KELMIT_CAMPAIGN_DIR");
    fs::remove_all(dir);
}

inline // 107 nodes over ten depths, each depth a chain of levels ending in its
// boss, with side nodes behind exits b; a run halfway down.
std::string big_graph() {
    const char* depths[] = {"1", "2a", "2b", "3a", "3b", "4a", "4b", "5a", "5b", "6"};
    const char* regions[] = {"", "paiol", "cristal", "britagem", "escorada", "ramal", "gaiolas", "termal", "alagada", ""};
    std::string g = "inicio = \"1-0\"\n";
    for (int d = 0; d < 10; ++d) {
        g += std::string("[[profundidade]]\nid = \"") + depths[d] + "\"\nnome = {}\n";
        if (*regions[d]) g += std::string("regiao = \"") + regions[d] + "\"\n";
    }
    int made = 0;
    for (int d = 0; d < 10; ++d) {
        const int count = d < 9 ? 11 : 8;  // 9 x 11 + 8 = 107
        for (int i = 0; i < count; ++i, ++made) {
            const std::string id = std::string(depths[d]) + "-" + std::to_string(i);
            const bool boss = i == count - 1;
            const std::string next = boss ? (d + 1 < 10 ? std::string(depths[d + 1]) + "-0" : "")
                                          : std::string(depths[d]) + "-" + std::to_string(i + 1);
            g += "[[no]]\nid = \"" + id + "\"\n";
            g += boss ? "chefe = \"arena\"\n" : "fase = \"f" + std::to_string(made % 40) + "\"\n";
            g += std::string("profundidade = \"") + depths[d] + "\"\nem = [" + std::to_string(i * 2) + ", " +
                 std::to_string(d * 6) + "]\n";
            if (d == 9) g += "exige = [\"4a\", \"5a\"]\n";
            if (i == 3) g += "amostras = 10\n";
            g += "saidas = { a = [" + (next.empty() ? "" : "\"" + next + "\"") + "]" +
                 (i == 3 ? ", b = [\"" + std::string(depths[d]) + "-5\"]" : "") + " }\n";
        }
    }
    return g;
}

// The graph above as the process's campaign, with forty small levels (one
// in four with two region tricks) and the boss arena.
inline void load_big_graph() {
    load_campaign_dir("kestrova-graph-bench-", [](const std::filesystem::path& dir) {
        std::ofstream(dir / "campanha.toml") << big_graph();
        std::ofstream(dir / "fases" / "arena.toml") << small_level("arena", "");
        for (int i = 0; i < 40; ++i) {
            const std::string id = "f" + std::to_string(i);
            std::ofstream(dir / "fases" / (id + ".toml"))
                << small_level(id, i % 4 == 0 ? "truques = [\"ramal\", \"termal\"]\n" : "");
        }
    });
}

}  // namespace kestrova::bench
