// The tests of the whole picture check the picture a GPU draws, so on the
// software rasteriser they run with the switch that keeps it (and so does
// every program a test starts, which inherits the environment). The tests of
// the software path's own picture set the switch to "0" for their program.
#include <stdlib.h>

namespace {

[[maybe_unused]] const bool kGpuPicture = [] {
    setenv("KESTROVA_GPU_PICTURE", "1", 0);  // a value set from outside stands
    return true;
}();

}  // namespace
