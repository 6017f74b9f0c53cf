#pragma once
// The enumerations of the settings record, for the many modules that read one
// preference (the language, the effects level) and need nothing else of it.

#include <cstdint>

#include "client/texts.hpp"

namespace kestrova::client::settings {

using client::Lang;
enum class EffectsLevel : std::uint8_t { Minimal, Low, High };
enum class Resolution : std::uint8_t { High, Medium, Low };
enum class EmotesFrom : std::uint8_t { All, Friends, None };

}  // namespace kestrova::client::settings
