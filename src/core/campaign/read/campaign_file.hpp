#pragma once
// The campaign graph of "campanha.toml": the start node, the depths of the
// mine, the nodes with their exits, and the told scenes. Every list keeps the
// document's order; records refer to one another by id text only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/campaign/read/names.hpp"

namespace kestrova::core {

struct Depth {
    std::string id;
    Names nome;
    std::optional<std::string> regiao;  // a theme name, or any text (no theme)
    friend bool operator==(const Depth&, const Depth&) = default;
};

struct Exits {
    std::vector<std::string> a;  // main exits
    std::vector<std::string> b;  // alternate exits
    friend bool operator==(const Exits&, const Exits&) = default;
};

struct Node {
    std::string id;
    std::optional<std::string> fase;
    std::optional<std::string> chefe;
    std::string profundidade;
    std::array<std::int32_t, 2> em{};  // column, row on the mine map
    Exits saidas;
    std::optional<std::array<std::uint16_t, 2>> ameaca;  // threat budget, low and high
    bool ensina = false;
    std::optional<std::uint16_t> amostras;
    std::vector<std::string> exige;  // depth ids
    std::optional<std::string> fim;
    friend bool operator==(const Node&, const Node&) = default;
};

// One frame of a told scene. The texts other than the names are free: only
// the code that shows a frame interprets them.
struct Frame {
    std::string tela;
    std::optional<std::string> retrato;
    std::optional<std::string> chefe;
    Names quem;
    Names texto;
    std::optional<std::string> se;
    std::optional<std::string> voz;
    bool impacto = false;
    friend bool operator==(const Frame&, const Frame&) = default;
};

struct Story {
    std::string id;
    std::string quando;  // the trigger, parsed when a story is chosen
    bool sempre = false;
    std::vector<Frame> quadro;
    friend bool operator==(const Story&, const Story&) = default;
};

struct CampaignFile {
    std::string inicio;
    std::vector<Depth> profundidade;
    std::vector<Node> no;
    std::vector<Story> historia;
    friend bool operator==(const CampaignFile&, const CampaignFile&) = default;
};

// Reads the document and checks its graph: the start node, then each node's
// fase/chefe, exits and depth, in document order. Graph faults carry no
// place in the text.
Result<CampaignFile, ContentError> read_campaign_file(std::string_view text);

}  // namespace kestrova::core
