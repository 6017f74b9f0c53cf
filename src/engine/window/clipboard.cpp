/*
 * Reads and writes plain text either through SDL's desktop clipboard or in the struct's own `held`
 * string, as its `system` flag chooses.
 */
#include "engine/window/clipboard.hpp"

#include <SDL2/SDL.h>

#include "base/log.hpp"
#include "engine/os/env.hpp"

namespace kestrova::engine {

std::optional<std::string> clipboard_text(const Clipboard& clipboard) {
    if (!clipboard.system) return clipboard.held;
    if (SDL_HasClipboardText() != SDL_TRUE) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return std::nullopt;
    // SDL hands over a buffer the caller must free, so the text is copied out first.
    std::string out(text);
    SDL_free(text);
    if (out.empty()) return std::nullopt;
    return out;
}

bool set_clipboard_text(Clipboard& clipboard, std::string_view text) {
    // The desktop clipboard takes C strings of UTF-8.
    if (text.find('\0') != std::string_view::npos || !os::is_valid_utf8(text)) return false;
    if (!clipboard.system) {
        clipboard.held = std::string(text);
        return true;
    }
    // A string_view need not end in a null, which the C string given to SDL must have.
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        log::warn("clipboard refused the text: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace kestrova::engine
