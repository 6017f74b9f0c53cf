#pragma once
// The record layer under every reader of this folder, over the protocol's
// strict JSON reader; other modules use the readers of the records_*.hpp
// and values.hpp headers.

#include <array>
#include <string_view>

#include "base/result.hpp"
#include "client/api/json.hpp"
#include "protocol/json/record_read.hpp"
#include "protocol/web_json.hpp"
#include "protocol/web_names.hpp"
#include "protocol/web_records.hpp"
#include "protocol/wire_keys.hpp"

namespace kestrova::client::api {

// This folder's readers are written in the terms of the record layer.
using namespace protocol::json;

}  // namespace kestrova::client::api

namespace kestrova::protocol::json {

// The tag strings of the records tagged by a member, in variant order.
inline constexpr const auto& kVerifyTags = JsonTags<protocol::VerifyResponse>::tags;
inline constexpr const auto& kPresenceTags = JsonTags<protocol::Presence>::tags;

}  // namespace kestrova::protocol::json

namespace kestrova::client::api {

// The one log line of a refused answer body.
void log_refused_answer(const ReadError& error);

// ---- answer bodies ----

// A whole body as one record: only white space after it; a refusal is
// logged once and nothing of the record is handed out.
template <class T>
Result<T, ReadError> read_body(std::string_view body) {
    JsonRead in(body);
    T out{};
    if (read_value(in, out) && in.finish()) return out;
    log_refused_answer(in.error());
    return Err(std::move(in.error()));
}

}  // namespace kestrova::client::api
