/*
 * Moves an ApiEvent's request and result whole between its holders, so passing one on copies
 * neither; the id is a plain number, which a moved-from event still carries.
 */
#include "client/api/transport/api.hpp"

#include <utility>

namespace kestrova::client::api {

ApiEvent::ApiEvent(ApiRequest request, ApiResult result, std::uint64_t id)
    : request(std::move(request)), result(std::move(result)), id(id) {}
ApiEvent::ApiEvent(ApiEvent&& other) noexcept
    : request(std::move(other.request)), result(std::move(other.result)), id(other.id) {}
ApiEvent& ApiEvent::operator=(ApiEvent&& other) noexcept {
    request = std::move(other.request);
    result = std::move(other.result);
    id = other.id;
    return *this;
}
ApiEvent::~ApiEvent() = default;

}  // namespace kestrova::client::api
