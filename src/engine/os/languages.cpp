/*
 * Turns the locale variables of the environment into one ordered list of language tags, passing
 * each value through the same cut, filter and duplicate check.
 */
#include "engine/os/languages.hpp"

#include <algorithm>
#include <string_view>

#include "engine/os/env.hpp"

namespace kestrova::engine::os {

std::string locale_to_language_tag(std::string_view locale) {
    // The cut comes before the comparison, so "C.UTF-8" becomes "C" and is dropped too.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    std::string tag(locale);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

std::vector<std::string> preferred_languages() {
    std::vector<std::string> out;
    auto add = [&out](std::string_view locale) {
        std::string tag = locale_to_language_tag(locale);
        // A repeated tag keeps its earliest, most preferred place.
        if (!tag.empty() && std::find(out.begin(), out.end(), tag) == out.end()) out.push_back(std::move(tag));
    };
    if (auto list = env_var("LANGUAGE")) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            add(rest.substr(0, colon));
            // Without this stop, npos + 1 would wrap to 0, nothing would be removed and the loop
            // would never end.
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = env_var(name)) add(*value);
    }
    return out;
}

}  // namespace kestrova::engine::os
