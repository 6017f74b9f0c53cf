// The tests of the whole picture check the picture a GPU draws, so on the
// software rasteriser they run with the switch that keeps it (and so does
// every program a test starts, which inherits the environment). The tests of
// the software path's own picture set the switch to "0" for their program.
#include <stdlib.h>

namespace {

[[maybe_unused]] const bool kGpuPicture = [] {
    // Before main, so before any thread starts; a value set from outside stands.
    setenv("KESTROVA_GPU_PICTURE", "1", 0);  // before any thread starts
    return true;
}();

}  // namespace
