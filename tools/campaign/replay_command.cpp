#include "replay_command.hpp"

#include <fmt/core.h>

#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "core/campaign/run/challenge_text.hpp"
#include "core/campaign/run/tape_replay.hpp"
#include "protocol/full_state.hpp"
#include "protocol/hash.hpp"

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
    // As replay_tape replays it, keeping the match for the state it ends in.
    std::optional<kc::Game> match = kc::tape_match(*tape);
    std::uint64_t word = kc::kReplayNoMatch;
    if (match) {
        word = kc::feed_tape(*match, *tape, kc::kReplayCap, progress);
        if (kc::tape_stage_digest(*tape) != tape->check) word |= kc::kReplayChanged;
    }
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
    // The whole state the match ended in, as the wire carries it: two
    // replays that agree here agree on every field.
    if (match) {
        const std::vector<std::uint8_t> bytes = kestrova::protocol::encode_full_state(*match);
        fmt::print("estado: {:016x}\n",
                   kestrova::protocol::fnv1a_64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }
    return 0;
}

}  // namespace kestrova::tools::campaign
