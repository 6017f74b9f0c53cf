/*
 * Declares the version text's getter, so includers need no macro.
 */
#pragma once

namespace kestrova {
const char* version();
}
