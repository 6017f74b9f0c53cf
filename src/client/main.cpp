#include <cstdio>

#include "base/version.hpp"

int main() {
    std::printf("Kestrova %s\n", kestrova::version());
    return 0;
}
