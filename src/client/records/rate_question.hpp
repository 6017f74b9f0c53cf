#pragma once
// The rating question of a community level, as the rating module keeps it:
// the level browser raises one from a level's page and draws a copy of it,
// the rating module raises one over the results and acts on both.

#include <cstdint>
#include <optional>
#include <string>

namespace kestrova::client::rate {

// One open question.
struct Question {
    std::string code;  // the level's code
    std::string name;
    std::string kind;  // "arena", "desafio" or "br"
    std::optional<std::string> message;  // a local refusal or the service's
    std::uint64_t focus_row = 0;
    std::uint64_t focus_col = 0;
    float opened_at = 0;    // real_seconds when raised
    std::uint16_t tags = 0;  // bit i: tag i of protocol::kLevelTags chosen
    bool sending = false;    // a vote is in flight; every action waits
    bool is_auto = false;    // raised after a match (true) or from the browser
    bool unreachable = false;  // the last vote found no server
    std::uint8_t stars = 0;       // 0 none, else 1..5
    std::uint8_t difficulty = 0;  // 0 none, 1 Easy .. 4 Very hard
    friend bool operator==(const Question&, const Question&) = default;
};

// Resource, for the program's life: the open question, if any.
struct Rate {
    std::optional<Question> question;
    friend bool operator==(const Rate&, const Rate&) = default;
};

}  // namespace kestrova::client::rate
