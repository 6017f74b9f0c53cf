#include "client/editor/panels/problem_text.hpp"

#include "client/editor/hub/texts.hpp"

namespace kestrova::client::editor::panels {

std::string problem_text(std::uint8_t lang, const core::MapProblem& problem) {
    const auto kind = static_cast<std::uint8_t>(problem.kind);
    constexpr auto other = static_cast<std::uint8_t>(core::ProblemKind::Other);
    std::string text;
    if (kind == other)
        // A finding read back from a key this program does not know has only the key.
        text = problem.message.empty() ? problem.other_key : problem.message;
    else if (kind < core::kProblemKindCount)
        // The messages are editor texts in kind order, the Other kind left out.
        text = hub::editor_text(
            static_cast<Lang>(lang),
            hub::editor_text_after(hub::EditorText::ProblemInvalidFile, kind - (kind > other ? 1 : 0)));
    if (problem.cell)
        text += " (" + std::to_string(problem.cell->col) + ", " + std::to_string(problem.cell->row) + ")";
    return text;
}

}  // namespace kestrova::client::editor::panels
