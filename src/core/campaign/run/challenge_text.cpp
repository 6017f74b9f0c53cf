/*
 * Turns a Tape into line-based text and back. The text is a header of "key value" lines, a line
 * "botoes", then one line for each input entry. write_challenge emits them in a fixed order, while
 * parse_challenge takes header lines in any order, skips keys it does not know and stops at the
 * first malformed value. Both sides share the difficulty names, the order of the kit flags and the
 * byte order of the input words, so a change to one side must be made in the other.
 */
#include "core/campaign/run/challenge_text.hpp"

#include <fmt/core.h>

#include <charconv>
#include <limits>
#include <optional>
#include <vector>

#include "core/maps/map_ids.hpp"

namespace kestrova::core {

namespace {

// Indexed by the value of Difficulty in both directions, so the order must follow the enum's.
constexpr std::string_view kDifficultyNames[] = {"facil", "normal", "dificil"};

std::string_view difficulty_name(Difficulty d) {
    const auto i = static_cast<std::size_t>(d);
    return i < std::size(kDifficultyNames) ? kDifficultyNames[i] : "normal";
}

bool is_digit(char c, int base) {
    if (c >= '0' && c <= '9') return true;
    return base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

// An optional "+", then one or more digits of the base and nothing else;
// a value too wide for T is refused like a malformed one.
template <typename T>
std::optional<T> read_number(std::string_view text, int base = 10) {
    // std::from_chars takes no leading "+", so one is dropped here. "+5" reads as 5, while "++5"
    // and a lone "+" are refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // Testing the characters first leaves from_chars only one way to fail, a value out of range:
    // "256" is refused for an 8-bit field.
    for (const char c : text)
        if (!is_digit(c, base)) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Split at every single space: two spaces in a row make an empty field.
std::vector<std::string_view> split_spaces(std::string_view text) {
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t space = text.find(' ');
        out.push_back(text.substr(0, space));
        if (space == std::string_view::npos) return out;
        text.remove_prefix(space + 1);
    }
}

// Gives the key under which a route piece is stored: "3b" becomes "3".
std::string digits_only(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

// Lines split at "\n", each losing a "\r" before it; a final "\n" ends the
// last line rather than starting an empty one.
class Lines {
  public:
    explicit Lines(std::string_view text) : rest_(text) {}
    std::optional<std::string_view> next() {
        if (rest_.empty()) return std::nullopt;
        // When no newline is left, substr with npos takes the whole rest, and rest_ becomes empty
        // so that the next call ends the loop. A "\r" is dropped only before a newline, so a last
        // line without one keeps it.
        const std::size_t nl = rest_.find('\n');
        std::string_view line = rest_.substr(0, nl);
        rest_ = nl == std::string_view::npos ? std::string_view{} : rest_.substr(nl + 1);
        if (nl != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

  private:
    std::string_view rest_;
};

// Three numbers are required and a fourth field of flags is optional. "2 3 1 010000000" gives
// bombs 2, fire 3, speed 1 and the glove alone.
std::optional<Kit> read_kit(std::string_view value) {
    const std::vector<std::string_view> fields = split_spaces(value);
    if (fields.size() < 3) return std::nullopt;
    const auto bombs = read_number<std::uint8_t>(fields[0]);
    const auto fire = read_number<std::uint8_t>(fields[1]);
    const auto speed = read_number<std::uint8_t>(fields[2]);
    if (!bombs || !fire || !speed) return std::nullopt;
    Kit kit = kEmptyKit;
    kit.bombs = *bombs;
    kit.fire = *fire;
    kit.speed = *speed;
    const std::string_view flags = fields.size() > 3 ? fields[3] : std::string_view{};
    // The same order as the flags in write_challenge; moving an entry in one list alone would swap
    // abilities between writing and reading.
    bool* const abilities[] = {&kit.kick,    &kit.glove,  &kit.remote, &kit.pierce, &kit.powder,
                               &kit.pickaxe, &kit.helmet, &kit.canary, &kit.boots};
    // A flag string shorter than the list leaves the remaining abilities off, and any character
    // but '1' counts as off.
    for (std::size_t i = 0; i < std::size(abilities); ++i)
        *abilities[i] = i < flags.size() && flags[i] == '1';
    return kit;
}

// Reads "count:" and four bytes in hex, lowest byte first. "3:01020000" gives count 3 and word
// 0x01 | 0x02 << 8 = 0x0201. Anything after the eighth hex digit is ignored.
std::optional<TapeEntry> read_word(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto count = read_number<std::uint32_t>(line.substr(0, colon));
    const std::string_view bytes = line.substr(colon + 1);
    if (!count || bytes.size() < 8) return std::nullopt;
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto byte = read_number<std::uint8_t>(bytes.substr(2 * i, 2), 16);
        if (!byte) return std::nullopt;
        word |= std::uint32_t{*byte} << (8 * i);
    }
    return TapeEntry{*count, word};
}

}  // namespace

std::string write_challenge(const Tape& tape) {
    std::string out = "versao 1\n";
    if (tape.on_map)
        out += "mapa " + key_hex(tape.map) + "\n";
    else
        out += "fase " + tape.stage + "\n";
    // The content check is the one number written in hex here, and the reader parses it in base
    // 16; the others are decimal on both sides.
    out += fmt::format(
        "conteudo {:016x}\nsemente {}\npessoas {}\nbots {}\ndificuldade {}\nfogo_amigo {}\nvidas {}\n",
        tape.check, tape.seed, tape.humans, tape.bots, difficulty_name(tape.difficulty),
        tape.friendly_fire ? 1 : 0, tape.lives);
    for (const Kit& k : tape.kits) {
        out += fmt::format("kit {} {} {} ", k.bombs, k.fire, k.speed);
        for (const bool b :
             {k.kick, k.glove, k.remote, k.pierce, k.powder, k.pickaxe, k.helmet, k.canary, k.boots})
            out += b ? '1' : '0';
        out += '\n';
    }
    // Only the values are written, since the reader rebuilds each key from the digits of its
    // piece.
    if (!tape.last_branch.empty()) {
        out += "rota";
        for (const auto& [key, value] : tape.last_branch) out += " " + value;
        out += '\n';
    }
    // This line must come after the whole header: the reader treats everything below it as input
    // entries.
    out += "botoes\n";
    for (const TapeEntry& e : tape.inputs)
        out += fmt::format("{}:{:02x}{:02x}{:02x}{:02x}\n", e.count, e.word & 0xff, (e.word >> 8) & 0xff,
                           (e.word >> 16) & 0xff, e.word >> 24);
    return out;
}

// Fields that the text leaves out keep the values the tape starts with. A repeated key overwrites
// the earlier one, except "kit", whose lines fill the slots in order.
Result<Tape, std::string> parse_challenge(std::string_view text) {
    // Tested before any line is split, so an oversized text costs no parsing.
    if (text.size() > kMaxChallengeText) return Err{std::string("fita grande demais")};
    Tape tape;
    tape.lives = 3;
    std::size_t kits = 0;
    Lines lines(text);
    bool buttons = false;
    while (const auto next = lines.next()) {
        const std::string_view line = *next;
        if (line == "botoes") {
            buttons = true;
            break;
        }
        // A header line without a space, an empty one included, is refused; a line with an unknown
        // key and a space passes unread.
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) return Err{"linha estranha: " + std::string(line)};
        const std::string_view key = line.substr(0, space);
        const std::string_view value = line.substr(space + 1);
        const auto strange_value = [&] { return Err{"valor estranho: " + std::string(line)}; };
        // A stage id or route piece kept with a carriage return at its end
        // could be written with it just before the line's end and read back
        // without it. The writer orders a route's pieces by their digits, so
        // any piece, not only the last one read, can end the written line.
        if (key == "fase" && !value.empty() && value.back() == '\r')
            return Err{"linha estranha: " + std::string(line)};
        if (key == "rota")
            for (const std::string_view piece : split_spaces(value))
                if (!piece.empty() && piece.back() == '\r') return Err{"linha estranha: " + std::string(line)};
        if (key == "versao") {
            const auto version = read_number<std::uint32_t>(value);
            if (!version) return Err{"versão estranha: " + std::string(value)};
            if (*version != 1) return Err{"fita de outra versão: " + std::string(value)};
        } else if (key == "fase") {
            tape.stage = std::string(value);
        } else if (key == "mapa") {
            const auto id = parse_map_id(value);
            if (!id) return Err{"chave estranha: " + std::string(value)};
            tape.map = *id;
            tape.on_map = true;
        } else if (key == "conteudo") {
            const auto v = read_number<std::uint64_t>(value, 16);
            if (!v) return strange_value();
            tape.check = *v;
        } else if (key == "semente") {
            const auto v = read_number<std::uint64_t>(value);
            if (!v) return strange_value();
            tape.seed = *v;
        } else if (key == "pessoas" || key == "bots" || key == "vidas") {
            const auto v = read_number<std::uint8_t>(value);
            if (!v) return strange_value();
            (key == "pessoas" ? tape.humans : key == "bots" ? tape.bots : tape.lives) = *v;
        } else if (key == "dificuldade") {
            std::optional<Difficulty> d;
            for (std::size_t i = 0; i < std::size(kDifficultyNames); ++i)
                if (value == kDifficultyNames[i]) d = static_cast<Difficulty>(i);
            if (!d) return Err{"dificuldade estranha: " + std::string(value)};
            tape.difficulty = *d;
        } else if (key == "fogo_amigo") {
            // Only "1" turns friendly fire on; any other value reads as off rather than as an
            // error.
            tape.friendly_fire = value == "1";
        } else if (key == "kit") {
            // Kit lines beyond the last slot are skipped without being parsed.
            if (kits < tape.kits.size()) {
                const auto kit = read_kit(value);
                if (!kit) return strange_value();
                tape.kits[kits++] = *kit;
            }
        } else if (key == "rota") {
            // Two pieces with the same digits share a key, so "2a 2b" leaves only "2b".
            for (const std::string_view piece : split_spaces(value))
                tape.last_branch[digits_only(piece)] = std::string(piece);
        }
    }
    // An empty line among the entries is an error too, since it has no colon.
    if (buttons) {
        while (const auto next = lines.next()) {
            const auto word = read_word(*next);
            if (!word) return Err{"linha estranha: " + std::string(*next)};
            tape.inputs.push_back(*word);
        }
    }
    // A tape names either a stage or a map, never both or neither. An empty "fase" value counts as
    // no stage.
    if (!tape.stage.empty() && tape.on_map) return Err{std::string("fita com fase e mapa")};
    if (tape.stage.empty() && !tape.on_map) return Err{std::string("fita sem fase")};
    return tape;
}

}  // namespace kestrova::core
