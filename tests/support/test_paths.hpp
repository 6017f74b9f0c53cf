#pragma once
// Where the tests find the files beside them and the programs they start.
// The paths are written into one generated file, not onto every test file's
// command line, so a test file compiles the same in every checkout and the
// compiler cache serves it from another checkout's build.

namespace kestrova::testing {

// The source tree's tests folder (each library's fixtures lie under it).
const char* tests_dir();
// The folder the build writes the program and the tools into.
const char* programs_dir();

}  // namespace kestrova::testing
