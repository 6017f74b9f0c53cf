/*
 * Reads the campaign document in two passes: field tables turn the TOML into records, then
 * graph_fault checks that the ids in those records lead somewhere. The tables are defined from the
 * innermost record outwards, because each outer table names the reader of the record it contains.
 * The second pass runs only on a file that passed the first, and its faults have no position
 * because the records do not keep one.
 */
#include "core/campaign/read/campaign_file.hpp"

#include <fmt/core.h>

#include "core/campaign/read/record.hpp"

namespace kestrova::core {

namespace {

constexpr std::array kDepthFields{
    required<&Depth::id, read_string>("id"),
    required<&Depth::nome, read_names>("nome"),
    field<&Depth::regiao, read_string>("regiao"),
};
constexpr auto kDepthKeys = field_keys(kDepthFields);
Read<Depth> depth_from(const TomlValue& v) {
    return read_record(v, kDepthFields, {"struct Depth", kDepthKeys, {}});
}

constexpr std::array kExitsFields{
    field<&Exits::a, read_string_list>("a"),
    field<&Exits::b, read_string_list>("b"),
};
constexpr auto kExitsKeys = field_keys(kExitsFields);
Read<Exits> exits_from(const TomlValue& v) {
    return read_record(v, kExitsFields, {"struct Exits", kExitsKeys, {}});
}

// `fase` and `chefe` are both plain fields here, since a row describes one key alone; that a node
// has exactly one of them is checked in graph_fault.
constexpr std::array kNodeFields{
    required<&Node::id, read_string>("id"),
    field<&Node::fase, read_string>("fase"),
    field<&Node::chefe, read_string>("chefe"),
    required<&Node::profundidade, read_string>("profundidade"),
    required<&Node::em, read_i32_pair>("em"),
    field<&Node::saidas, exits_from>("saidas"),
    field<&Node::ameaca, read_u16_pair>("ameaca"),
    field<&Node::ensina, read_bool>("ensina"),
    field<&Node::amostras, read_int<std::uint16_t>>("amostras"),
    field<&Node::exige, read_string_list>("exige"),
    field<&Node::fim, read_string>("fim"),
};
constexpr auto kNodeKeys = field_keys(kNodeFields);
Read<Node> node_from(const TomlValue& v) { return read_record(v, kNodeFields, {"struct Node", kNodeKeys, {}}); }

constexpr std::array kFrameFields{
    required<&Frame::tela, read_string>("tela"),  field<&Frame::retrato, read_string>("retrato"),
    field<&Frame::chefe, read_string>("chefe"),   field<&Frame::quem, read_names>("quem"),
    required<&Frame::texto, read_names>("texto"), field<&Frame::se, read_string>("se"),
    field<&Frame::voz, read_string>("voz"),       field<&Frame::impacto, read_bool>("impacto"),
};
constexpr auto kFrameKeys = field_keys(kFrameFields);
Read<Frame> frame_from(const TomlValue& v) {
    return read_record(v, kFrameFields, {"struct Frame", kFrameKeys, {}});
}

constexpr std::array kStoryFields{
    required<&Story::id, read_string>("id"),
    required<&Story::quando, read_string>("quando"),
    field<&Story::sempre, read_bool>("sempre"),
    required<&Story::quadro, read_list<Frame, frame_from>>("quadro"),
};
constexpr auto kStoryKeys = field_keys(kStoryFields);
Read<Story> story_from(const TomlValue& v) {
    return read_record(v, kStoryFields, {"struct Story", kStoryKeys, {}});
}

constexpr std::array kCampaignFields{
    required<&CampaignFile::inicio, read_string>("inicio"),
    required<&CampaignFile::profundidade, read_list<Depth, depth_from>>("profundidade"),
    required<&CampaignFile::no, read_list<Node, node_from>>("no"),
    field<&CampaignFile::historia, read_list<Story, story_from>>("historia"),
};
constexpr auto kCampaignKeys = field_keys(kCampaignFields);

// Linear search with exact comparison, for any record with an `id`. An empty list finds nothing,
// so a campaign without nodes already fails on its start node.
template <typename T>
bool has_id(const std::vector<T>& list, const std::string& id) {
    for (const T& item : list)
        if (item.id == id) return true;
    return false;
}

// The graph checks, in their fixed order; the first failure is the answer.
std::optional<std::string> graph_fault(const CampaignFile& file) {
    if (!has_id(file.no, file.inicio)) return fmt::format("início {} não é um nó", file.inicio);
    for (const Node& node : file.no) {
        // The two flags are equal when both keys are there or both are missing, and either case is
        // a fault. Presence is what counts: an empty text is still present.
        if (node.fase.has_value() == node.chefe.has_value())
            return fmt::format("nó {} precisa de fase ou chefe, um dos dois", node.id);
        // Main exits come before alternate ones, and the search covers the whole node list, so an
        // exit may name a node that stands later in the file or the node itself.
        for (const auto* exits : {&node.saidas.a, &node.saidas.b})
            for (const std::string& exit : *exits)
                if (!has_id(file.no, exit))
                    return fmt::format("nó {} leva a {}, que não existe", node.id, exit);
        // Comes after the exits, so a node with both a bad exit and a bad depth is reported for
        // the exit.
        if (!has_id(file.profundidade, node.profundidade))
            return fmt::format("nó {} em profundidade desconhecida: {}", node.id, node.profundidade);
    }
    return std::nullopt;
}

}  // namespace

Result<CampaignFile, ContentError> read_campaign_file(std::string_view text) {
    auto file = read_document(text, [](const TomlValue& root) {
        return read_record(root, kCampaignFields, {"struct CampaignFile", kCampaignKeys, {}});
    });
    // Must come before the graph check, which dereferences the file.
    if (!file) return file;
    if (auto problem = graph_fault(*file)) return Err{ContentError{std::move(*problem), std::nullopt}};
    return file;
}

}  // namespace kestrova::core
