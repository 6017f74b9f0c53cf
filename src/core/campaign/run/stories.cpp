/*
 * Turns the text of a story's `quando` into a StoryTrigger and picks stories by comparing triggers
 * for equality. Picking reads the run's story_seen set without changing it: a story counts as told
 * only after mark_story_seen, so until that call the same story comes back. The Story pointers
 * handed out point into the campaign file's historia and hold only while that list stays
 * unchanged. Choosing frames and filling in numbers work on the sample counts passed in and need
 * no run.
 */
#include "core/campaign/run/stories.hpp"

#include "core/campaign/run/campaign_graph.hpp"

namespace kestrova::core {

namespace {

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, since an empty text is found at every position and the
// loop would not end.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

// "3" and "+3" both give 3; "", "+" and "-1" give none. The range test after each digit turns down
// 256 and also keeps n from overflowing on a long row of digits.
std::optional<std::uint8_t> depth_number_text(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    unsigned n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + unsigned(c - '0');
        if (n > 255) return std::nullopt;
    }
    return static_cast<std::uint8_t>(n);
}

}  // namespace

StoryTrigger new_game_trigger() { return {}; }
StoryTrigger win_trigger(std::string node_id) { return {StoryTriggerKind::Win, std::move(node_id), 0}; }
StoryTrigger win_depth_trigger(std::uint8_t depth_number) { return {StoryTriggerKind::WinDepth, {}, depth_number}; }
StoryTrigger enter_trigger(std::string depth_id) { return {StoryTriggerKind::Enter, std::move(depth_id), 0}; }

// Splits at the first colon only, so "vencer:a:b" is a win of node "a:b".
std::optional<StoryTrigger> parse_story_trigger(std::string_view quando) {
    const std::size_t colon = quando.find(':');
    if (colon == std::string_view::npos) {
        if (quando == "novo-jogo") return new_game_trigger();
        return std::nullopt;
    }
    const std::string_view head = quando.substr(0, colon);
    const std::string_view rest = quando.substr(colon + 1);
    if (head == "vencer" && !rest.empty()) return win_trigger(std::string(rest));
    if (head == "entrar" && !rest.empty()) return enter_trigger(std::string(rest));
    if (head == "vencer-profundidade")
        if (const auto n = depth_number_text(rest)) return win_depth_trigger(*n);
    return std::nullopt;
}

std::optional<StoryTrigger> parse_story_trigger(const Story& story) { return parse_story_trigger(story.quando); }

// Keeps the order of historia, which is what makes "first" mean something in next_story. A story
// that does not parse matches no trigger.
std::vector<const Story*> stories_for(const CampaignFile& graph, const StoryTrigger& trigger) {
    std::vector<const Story*> out;
    for (const Story& s : graph.historia)
        if (const auto t = parse_story_trigger(s); t && *t == trigger) out.push_back(&s);
    return out;
}

const Story* next_story(const CampaignRun& run, const CampaignFile& graph, const StoryTrigger& trigger) {
    for (const Story* s : stories_for(graph, trigger))
        if (s->sempre || !run.story_seen.contains(s->id)) return s;
    return nullptr;
}

// The depth's story also gets its turn when the node has stories of its own but all of them are
// seen and none is told every time.
const Story* story_after_win(const CampaignRun& run, const CampaignFile& graph, std::string_view node_id) {
    if (const Story* s = next_story(run, graph, win_trigger(std::string(node_id)))) return s;
    const Node* node = node_by_id(graph, node_id);
    if (!node || !node->chefe) return nullptr;
    const Depth* depth = depth_by_id(graph, node->profundidade);
    if (!depth) return nullptr;
    return next_story(run, graph, win_depth_trigger(depth_number(*depth)));
}

const Story* story_by_id(const CampaignFile& graph, std::string_view id) {
    for (const Story& s : graph.historia)
        if (s.id == id) return &s;
    return nullptr;
}

void mark_story_seen(CampaignRun& run, std::string_view story_id) { run.story_seen.insert(std::string(story_id)); }

// A frame with any other `se` shows in both cases. With 3 of 5 samples the "completo" frames drop
// out; a need of 0 counts as complete.
std::vector<std::size_t> story_frames_for(const Story& story, std::uint16_t have, std::uint16_t need) {
    const bool complete = have >= need;
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < story.quadro.size(); ++i) {
        const auto& se = story.quadro[i].se;
        if (se == "faltam" && complete) continue;
        if (se == "completo" && !complete) continue;
        out.push_back(i);
    }
    return out;
}

std::string fill_sample_placeholders(std::string_view text, std::uint16_t have, std::uint16_t need) {
    std::string out = replace_all(std::string(text), "{tem}", std::to_string(have));
    out = replace_all(std::move(out), "{pede}", std::to_string(need));
    // Having more than needed must read as 0: 3 of 5 leaves 2, but 7 of 5 would otherwise print
    // -2.
    return replace_all(std::move(out), "{faltam}", std::to_string(have >= need ? 0 : need - have));
}

}  // namespace kestrova::core
