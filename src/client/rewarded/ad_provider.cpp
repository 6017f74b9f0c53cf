#include "client/rewarded/ad_provider.hpp"

#include <charconv>
#include <random>

namespace kestrova::client::rewarded {

bool StandInAdProvider::load(double now) {
    if (!loading_since_) loading_since_ = now;
    if (now - *loading_since_ < delay_) return false;
    loading_since_.reset();
    return true;
}

bool StandInAdProvider::show(double now) {
    if (!showing_since_) showing_since_ = now;
    if (now - *showing_since_ < delay_) return false;
    showing_since_.reset();
    return true;
}

std::string StandInAdProvider::report() { return new_view_ticket(); }

void StandInAdProvider::cancel() {
    loading_since_.reset();
    showing_since_.reset();
}

std::string new_view_ticket() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::string out;
    out.reserve(32);
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = random();
        for (int i = 0; i < 8; ++i, bits >>= 4) out.push_back(kHex[bits & 15u]);
    }
    return out;
}

double ad_delay_from(const std::optional<std::string>& text) {
    if (!text) return 1.0;
    double v = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc() || end != text->data() + text->size() || !(v >= 0.0 && v <= 60.0)) return 1.0;
    return v;
}

}  // namespace kestrova::client::rewarded
