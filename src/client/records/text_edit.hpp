#pragma once
// The text field being typed into, by value: the menu's state holds it
// while it is open, and the text-input module types into it and closes it.

#include <cstdint>
#include <string>

namespace kestrova::client::text_input {

// The kinds of text field; the value is the field's code.
enum class TextField : std::uint8_t {
    PlayerName,
    RoomCode,
    ServerAddress,
    Email,
    VerifyCode,
    Nickname,
    FriendNick,
    MapName,
    MapDescription,
    LevelSearch,
    BirthYear,
    ClanName,
    ClanSearch,
};
inline constexpr int kTextFieldCount = 13;

// What the commit does once the value is stored.
inline constexpr std::uint8_t kCreateRoom = 0;
inline constexpr std::uint8_t kJoinRoom = 1;
inline constexpr std::uint8_t kNoFollowUp = 2;

struct TextEdit {
    std::string buffer;       // typed so far, UTF-8
    float last_key_time = 0;  // real-time seconds of the last key or the opening; the caret blinks from it
    bool opened = false;      // false in the frame the field opened, whose key events are dropped
    std::uint8_t follow_up = kNoFollowUp;
    TextField field = TextField::PlayerName;
    friend bool operator==(const TextEdit&, const TextEdit&) = default;
};

}  // namespace kestrova::client::text_input
