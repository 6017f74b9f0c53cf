#include "client/app/app.hpp"

// The program has no command line: the environment steers development runs,
// tests and scripted captures. Its status is non-zero when it ended on an
// error (the window could not open, a system asked to exit with a code).
int main() { return kestrova::client::app::run(); }
