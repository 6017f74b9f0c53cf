#pragma once
// Resource: the clipboard. With a system window it is the desktop's
// clipboard; headless it is held inside the process, so scripted runs and
// tests copy and paste the same way.

#include <optional>
#include <string>
#include <string_view>

namespace kestrova::engine {

struct Clipboard {
    bool system = false;
    std::optional<std::string> held;
};

// The clipboard's text; none when it holds no text or cannot be read.
std::optional<std::string> clipboard_text(const Clipboard& clipboard);
// False when no clipboard takes the text (or the text is not UTF-8).
bool set_clipboard_text(Clipboard& clipboard, std::string_view text);

}  // namespace kestrova::engine
