// The JSON our servers read from strangers, by its descriptions: any bytes
// as every request body the web service reads and as each of the pad
// relay's four message families. What is read writes back to a text that
// reads again to the same value and the same text; anything else is refused
// with a reason.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "protocol/json/body_json.hpp"
#include "protocol/pad_messages.hpp"
#include "protocol/web_bodies.hpp"

namespace {

namespace protocol = kestrova::protocol;
namespace json = protocol::json;
namespace body = protocol::body;
namespace pad = protocol::pad;

template <class R>
void body_as(std::string_view text) {
    json::JsonRead in(text);
    R first{};
    if (!json::read_body(in, first)) {
        if (json::describe(in.error()).empty()) std::abort();
        return;
    }
    const std::string written = json::write_body(first);
    json::JsonRead again(written);
    R second{};
    if (!json::read_body(again, second) || json::write_body(second) != written) std::abort();
}

template <class R>
void bodies_as(std::string_view text) {
    body_as<R>(text);
}
template <class R, class Next, class... Rest>
void bodies_as(std::string_view text) {
    body_as<R>(text);
    bodies_as<Next, Rest...>(text);
}

template <class Msg, auto Read>
void family_as(std::string_view text) {
    const auto first = Read(text);
    if (!first) {
        if (first.error.what.empty()) std::abort();
        return;
    }
    const std::string written = pad::to_json(*first.msg);
    const auto second = Read(written);
    if (!second || !(*second.msg == *first.msg) || pad::to_json(*second.msg) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bodies_as<body::CodeAsked, body::CodeTyped, body::CodeGiven, body::SignUpForm, body::NickGiven, body::YearGiven,
              body::EmailGiven, body::LogOutAsked, body::ItemBought, body::ItemGiven, body::ItemWorn,
              body::DiamondsExchanged, body::AdWatched, body::ClanFounded, body::ClanOpened, body::MilestoneClaimed,
              body::CampaignClaim, body::LevelUpload, body::LevelChanges, body::LevelPlayed, body::LevelReported>(text);
    family_as<pad::HostClientMsg, &pad::host_client_msg_from_json>(text);
    family_as<pad::PadClientMsg, &pad::pad_client_msg_from_json>(text);
    family_as<pad::HostServerMsg, &pad::host_server_msg_from_json>(text);
    family_as<pad::PadServerMsg, &pad::pad_server_msg_from_json>(text);
    return 0;
}
