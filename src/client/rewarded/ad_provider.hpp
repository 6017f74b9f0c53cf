#pragma once
// Who loads and plays the ads the offer promises. This platform has no ad
// network: the stand-in "plays" an ad as a short wait, and our web service
// pays the view, once per ticket of its own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kestrova::client::rewarded {

class AdProvider {
public:
    virtual ~AdProvider() = default;
    // Asked every frame while an offer waits for its ad (`now` in real
    // seconds); true once one is loaded.
    virtual bool load(double now) = 0;
    // Asked every frame while the picked ad plays; true once it was watched
    // to its end.
    virtual bool show(double now) = 0;
    // The watched view's ticket, for the web service to pay it.
    virtual std::string report() = 0;
    // The offer or the pick went away (the player signed out).
    virtual void cancel() = 0;
};

// Loads and plays each ad as `delay` seconds of waiting.
class StandInAdProvider final : public AdProvider {
public:
    explicit StandInAdProvider(double delay) : delay_(delay) {}
    bool load(double now) override;
    bool show(double now) override;
    std::string report() override;
    void cancel() override;

private:
    double delay_ = 1.0;
    std::optional<double> loading_since_;
    std::optional<double> showing_since_;
};

// 32 hexadecimal digits of fresh random bits.
std::string new_view_ticket();

// Resource: the provider, and the requests it has on their way. Absent
// when ads are switched off (`KESTROVA_ADS=0`).
struct AdPlayer {
    std::unique_ptr<AdProvider> provider;
    bool wanted = false;       // last frame a signed-in player looked at an offer
    std::uint64_t asking = 0;  // the ads request on its way
    std::uint64_t paying = 0;  // the reward request on its way
};

// The seconds of the stand-in's wait from the switch's text: a number from
// 0 to 60; anything else is the default of 1.
double ad_delay_from(const std::optional<std::string>& text);

}  // namespace kestrova::client::rewarded
