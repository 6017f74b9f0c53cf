#pragma once
// One file of a carried tree: its path under the tree's root and its bytes,
// viewed where the program carries them.

#include <string_view>

namespace kestrova::embedded {

struct TreeFile {
    std::string_view name;
    std::string_view text;
};

}  // namespace kestrova::embedded
