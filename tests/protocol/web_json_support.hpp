#pragma once
// Reading an answer back as the program reads it, for the answers' tests.

#include <functional>
#include <string>
#include <string_view>

#include "protocol/web_json.hpp"

namespace kestrova::protocol::answer_test {

// Reads `text` as T and writes what it read, or the refusal.
template <class T>
std::string reread(std::string_view text) {
    json::JsonRead in(text);
    T out{};
    if (!json::read_value(in, out) || !in.finish()) return "refused: " + json::describe(in.error());
    return json::write_answer(out);
}

struct RoundTrip {
    std::string written;
    std::function<std::string(std::string_view)> read_back;
};

}  // namespace kestrova::protocol::answer_test
