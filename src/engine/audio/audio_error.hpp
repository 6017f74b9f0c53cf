#pragma once

#include <string>

namespace kestrova::engine::audio {

// Why a clip, a stream or the output could not be made.
struct AudioError {
    std::string message;
    friend bool operator==(const AudioError&, const AudioError&) = default;
};

}  // namespace kestrova::engine::audio
