#pragma once
// Moved to assets/icon_shapes.hpp; this path stays while branches in flight still
// include it, and goes once nothing does.
#include "client/assets/icon_shapes.hpp"
