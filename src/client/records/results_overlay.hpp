#pragma once
// The marker of the results screen's root: whether a match's results are on
// screen is asked of it by modules the screen itself builds on (the rewarded
// offer is shown there).

namespace kestrova::client::results {

// Component: the root; scoped to the match screen.
struct ResultsOverlay {};

}  // namespace kestrova::client::results
