#pragma once
// The web service's answers are read by the protocol's strict JSON reader:
// the readers of this folder take its reader and give its errors.

#include "protocol/json/json_read.hpp"
#include "protocol/json/json_value.hpp"

namespace kestrova::client::api {

namespace json = protocol::json;
using json::At;
using json::describe;
using json::JsonRead;
using json::Number;
using json::ReadError;
using json::ReadErrorKind;
using json::Step;

}  // namespace kestrova::client::api
