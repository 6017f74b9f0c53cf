#pragma once
// An answer written from its record, by the description the program reads
// it by (protocol/web_json.hpp).

#include <cstdint>

#include "protocol/web_json.hpp"
#include "webservice/service_impl.hpp"

namespace kestrova::webservice {

template <class T>
peer::HttpReply answer(const T& record, std::uint16_t status = 200) {
    return body_reply(status, protocol::json::write_answer(record));
}

}  // namespace kestrova::webservice
