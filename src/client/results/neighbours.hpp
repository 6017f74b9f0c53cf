#pragma once
// What the results screen places for modules that come later: the ranked
// block that the rank panel fills after an online ranked match. The module
// that owns it takes the record over when it is built.

namespace kestrova::client::rank_panel {

// Component of the ranked result block.
struct RankPanel {};

}  // namespace kestrova::client::rank_panel
