#pragma once
// The text field being typed into: at most one at a time, held by the menu
// state while it is open. The systems that type into it and blink its caret
// live beside this record.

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

struct TextEdit {
    std::string buffer;          // typed so far, UTF-8
    float last_key_time = 0;     // real-time seconds of the last key or the opening; the caret blinks from it
    bool opened = false;         // false in the frame the field opened, whose key events are dropped
    std::uint8_t follow_up = 2;  // after the commit: 0 create a room, 1 join a room, 2 nothing
    TextField field = TextField::PlayerName;
    friend bool operator==(const TextEdit&, const TextEdit&) = default;
};

// Component, marker: the caret span of the field being typed into; the
// text-entry systems blink it.
struct Cursor {
    friend bool operator==(const Cursor&, const Cursor&) = default;
};

}  // namespace kestrova::client::text_input
