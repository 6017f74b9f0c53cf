#include "replay_command.hpp"

#include <fmt/core.h>

#include <fstream>
#include <iterator>

#include "core/campaign/run/challenge_text.hpp"
#include "core/campaign/run/tape_replay.hpp"

namespace kc = kestrova::core;

namespace kestrova::tools::campaign {

int replay_command(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fmt::print(stderr, "não consegui abrir {}\n", path);
        return 1;
    }
    // One byte past the bound is enough for the reader to refuse the text.
    std::string text(kc::kMaxChallengeText + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    const auto tape = kc::parse_challenge(text);
    if (!tape) {
        fmt::print(stderr, "{}\n", tape.error());
        return 1;
    }
    std::uint64_t counter = 0;
    bool cancelled = false;
    kc::ReplayProgress progress{counter, {}, cancelled};
    const std::uint64_t word = kc::replay_tape(*tape, kc::kReplayCap, progress);
    const std::uint8_t outcome = kc::replay_outcome(word);
    const char* outcome_text = (word & kc::kReplayNoMatch)    ? "sem partida"
                               : outcome == kc::kLevelCleared ? "vencida"
                               : outcome == kc::kLevelFailed  ? "perdida"
                                                              : "indecisa";
    const auto bit = [&](std::uint64_t b) { return (word & b) ? 1 : 0; };
    fmt::print(
        "palavra: 0x{:016x}\npassos: {}\nresultado: {} ({})\nbit 40, conteúdo mudou: {}\nbit 48, teto de "
        "passos: {}\n"
        "bit 56, cancelada: {}\nbit 57, sem partida: {}\n",
        word, kc::replay_steps(word), outcome, outcome_text, bit(kc::kReplayChanged), bit(kc::kReplayCapped),
        bit(kc::kReplayCancelled), bit(kc::kReplayNoMatch));
    return 0;
}

}  // namespace kestrova::tools::campaign
