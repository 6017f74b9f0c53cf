#pragma once
// Moved to records/app_state.hpp; this path stays while branches in flight still
// include it, and goes once nothing does.
#include "client/records/app_state.hpp"
