#pragma once
// A match never shows a frame without its pictures: the screens that lead
// into one ask ahead for the pages every match draws from, a match asks for
// them whole as it begins, and its first frames are held until what they
// draw is in (assets::hold_picture_for_pages). While the picture is held
// the match does not step, so nobody misses its countdown.

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::session {

// Whether the match may step this frame: not while its picture is held.
bool match_on_show(const engine::World& world);

// Registers the asks and the hold (the session plugin calls it).
void match_pictures_plugin(engine::App& app);

}  // namespace kestrova::client::session
