#pragma once
// The marker of the results screen's root: whether a match's results are on
// screen is asked of it by modules the screen itself builds on (the rewarded
// offer is shown there, the HUD steps aside). And the node the results keep
// for the rank panel after a ranked match, which the panel fills.

namespace kestrova::client::results {

// Component: the root; scoped to the match screen.
struct ResultsOverlay {};

}  // namespace kestrova::client::results

namespace kestrova::client::rank_panel {

// Component: the panel's container node, which the results place.
struct RankPanel {};

}  // namespace kestrova::client::rank_panel
