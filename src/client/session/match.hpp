#pragma once
// Moved to records/match.hpp; this path stays while branches in flight still
// include it, and goes once nothing does.
#include "client/records/match.hpp"
