#pragma once
// The api module's plugin alone, for the program's plugin list: the
// requests, answers and transport are in api.hpp.

namespace kestrova::engine {
class App;
}  // namespace kestrova::engine

namespace kestrova::client::api {

// The Api resource (unless one is there), the ApiEvent message and the
// drain in PreUpdate, every frame.
void plugin(engine::App& app);

}  // namespace kestrova::client::api
