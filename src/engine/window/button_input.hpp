#pragma once
// The held / pressed-this-frame / released-this-frame sets of one kind of
// button (keys, mouse buttons, gamepad buttons). A press and a release within
// one frame show in both "just" sets, so a short tap is never lost.

#include <algorithm>
#include <vector>

namespace kestrova::engine {

template <typename T>
class ButtonInput {
public:
    // Held from now on; pressed this frame unless it was already held.
    void press(T button) {
        if (contains(pressed_, button)) return;
        pressed_.push_back(button);
        if (!contains(just_pressed_, button)) just_pressed_.push_back(button);
    }
    // Held no more; released this frame if it was held.
    void release(T button) {
        if (!erase(pressed_, button)) return;
        if (!contains(just_released_, button)) just_released_.push_back(button);
    }
    void release_all() {
        while (!pressed_.empty()) release(pressed_.front());
    }

    bool pressed(T button) const { return contains(pressed_, button); }
    bool just_pressed(T button) const { return contains(just_pressed_, button); }
    bool just_released(T button) const { return contains(just_released_, button); }
    bool any_pressed() const { return !pressed_.empty(); }
    bool any_just_pressed() const { return !just_pressed_.empty(); }

    // In the order the buttons went down.
    const std::vector<T>& get_pressed() const { return pressed_; }
    const std::vector<T>& get_just_pressed() const { return just_pressed_; }
    const std::vector<T>& get_just_released() const { return just_released_; }

    // Forgets a press or release seen this frame, so later readers skip it.
    bool clear_just_pressed(T button) { return erase(just_pressed_, button); }
    bool clear_just_released(T button) { return erase(just_released_, button); }

    // Start of a frame: the "just" sets begin empty.
    void clear() {
        just_pressed_.clear();
        just_released_.clear();
    }
    // Everything released and forgotten, without release events.
    void reset_all() {
        pressed_.clear();
        clear();
    }

    friend bool operator==(const ButtonInput&, const ButtonInput&) = default;

private:
    static bool contains(const std::vector<T>& v, T b) { return std::find(v.begin(), v.end(), b) != v.end(); }
    static bool erase(std::vector<T>& v, T b) {
        auto it = std::find(v.begin(), v.end(), b);
        if (it == v.end()) return false;
        v.erase(it);
        return true;
    }

    std::vector<T> pressed_;
    std::vector<T> just_pressed_;
    std::vector<T> just_released_;
};

}  // namespace kestrova::engine
