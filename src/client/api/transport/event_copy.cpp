// Apart from event.cpp: the copy of every request and answer kind is a
// compile of its own.
#include "client/api/transport/api.hpp"

namespace kestrova::client::api {

ApiEvent::ApiEvent(const ApiEvent& other) = default;

}  // namespace kestrova::client::api
