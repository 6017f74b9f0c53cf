#pragma once
// The user's preferred interface languages, most preferred first, as language
// tags ("pt-BR", "en"), from LANGUAGE (a colon-separated list), then LC_ALL,
// LC_MESSAGES and LANG. Codesets and modifiers are dropped ("pt_BR.UTF-8@x"
// gives "pt-BR"); the "C" and "POSIX" locales name no language.

#include <string>
#include <string_view>
#include <vector>

namespace kestrova::engine::os {

std::vector<std::string> preferred_languages();

// One locale name in tag form; empty when it names no language.
std::string locale_to_language_tag(std::string_view locale);

}  // namespace kestrova::engine::os
