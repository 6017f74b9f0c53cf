#pragma once
// The api module in a bare App: requests submitted as the program submits
// them, frames run until their events are drained, boundedly (a safety net
// against a lost answer, never a timing check).

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "client/api/transport/api.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::api::testing {

struct ApiHarness {
    engine::App app;
    settings::Settings settings = settings::default_settings();

    ApiHarness() { app.add_plugin(plugin); }

    Api& api() { return *app.world().resource_mut<Api>(); }
    std::uint64_t submit(ApiRequest request) { return submit_api_request(api(), settings, std::move(request)); }

    // The events of the next frame.
    std::vector<ApiEvent> frame() {
        app.update();
        std::vector<ApiEvent> out;
        for (const ApiEvent& e : app.world().read_messages<ApiEvent>()) out.push_back(e);
        return out;
    }
    // Frames until n events came, in the order they came.
    std::vector<ApiEvent> wait(std::size_t n, std::chrono::seconds patience = std::chrono::seconds(45)) {
        std::vector<ApiEvent> out;
        const auto until = std::chrono::steady_clock::now() + patience;
        while (out.size() < n && std::chrono::steady_clock::now() < until) {
            for (ApiEvent& e : frame()) out.push_back(std::move(e));
            if (out.size() < n) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(out.size(), n) << "events drained";
        return out;
    }
    ApiEvent one(ApiRequest request) {
        const std::uint64_t id = submit(std::move(request));
        auto events = wait(1);
        if (events.empty()) return ApiEvent{GetSeasons{}, Err(ApiFailure{failure::Network{}}), 0};
        EXPECT_EQ(events[0].id, id);
        return std::move(events[0]);
    }
};

// The failure of an event, for comparisons; a success reads as Http 0.
inline ApiFailure failure_of(const ApiEvent& e) {
    if (e.result) return failure::Http{0};
    return e.result.error();
}

}  // namespace kestrova::client::api::testing
