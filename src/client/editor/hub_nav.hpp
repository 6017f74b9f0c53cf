#pragma once
// The mark of everything on the editor's screens that does something: the
// action it runs when pressed or confirmed. Focus is kept by this value, as
// the interface is rebuilt from state and no element outlives a rebuild.

#include "client/editor/editor.hpp"

namespace kestrova::client::editor::hub_nav {

// Component.
struct Nav {
    EditorAction action;
};

// Component, marker: an element that shows its own focus (the hub's glow
// cards); no ring is drawn around it.
struct NoRing {};

// Component, marker: the root of a dialog; while it is open, navigation
// stays among the elements under it.
struct NavScope {};

}  // namespace kestrova::client::editor::hub_nav
