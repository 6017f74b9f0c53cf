/*
 * Keeps the list of fingers that are down and the per-frame lists of starts, ends and
 * cancellations, by feeding touch messages through apply in order and emptying the per-frame lists
 * with clear_frame.
 */
#include "engine/window/touch.hpp"

#include <algorithm>

namespace kestrova::engine {

const Touch* Touches::get_pressed(uint64_t id) const {
    auto it = std::find_if(pressed.begin(), pressed.end(), [id](const Touch& t) { return t.id == id; });
    // The pointer goes into the pressed vector, so a later apply can invalidate it.
    return it == pressed.end() ? nullptr : &*it;
}

// pressed stays, since fingers remain down across frames.
void Touches::clear_frame() {
    just_pressed.clear();
    just_released.clear();
    just_canceled.clear();
}

void Touches::apply(const TouchInput& event) {
    auto it = std::find_if(pressed.begin(), pressed.end(), [&](const Touch& t) { return t.id == event.id; });
    switch (event.phase) {
        case TouchPhase::Started: {
            Touch t{event.id, event.position, event.position, event.position};
            // A repeated start for a finger already down restarts it.
            if (it != pressed.end()) *it = t;
            else pressed.push_back(t);
            just_pressed.push_back(t);
            break;
        }
        case TouchPhase::Moved:
            if (it != pressed.end()) {
                it->previous_position = it->position;
                it->position = event.position;
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            // An end without a known start is still reported, as a touch that began where it
            // ended. The copy is taken before the erase, which invalidates it.
            Touch t = it != pressed.end() ? *it : Touch{event.id, event.position, event.position, event.position};
            t.previous_position = t.position;
            t.position = event.position;
            if (it != pressed.end()) pressed.erase(it);
            (event.phase == TouchPhase::Ended ? just_released : just_canceled).push_back(t);
            break;
        }
    }
}

}  // namespace kestrova::engine
