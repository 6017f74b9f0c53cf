#pragma once
// The compact writer of request bodies: members in the order they are
// written, no white space and no line end, texts escaped as the service
// reads them and otherwise copied byte for byte, integers with the fewest
// digits, an absent optional as null. It keeps no state beyond the body
// being written and cannot fail.
//
//   JsonWrite w;
//   w.begin_object();
//   w.key("email"); w.value(email);
//   w.key("lang"); w.value("pt");
//   w.end_object();
//   std::string body = std::move(w).take();   // {"email":"a@b.c","lang":"pt"}

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::protocol::json {

class JsonWrite {
public:
    JsonWrite();

    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    void key(std::string_view key);

    void value(std::string_view text);
    void value(const std::string& text) { value(std::string_view(text)); }
    void value(const char* text) { value(std::string_view(text)); }
    void value(bool flag);
    void value(std::signed_integral auto number) { signed_number(number); }
    void value(std::unsigned_integral auto number) { unsigned_number(number); }
    void null();
    template <class T>
    void value(const std::optional<T>& v) {
        if (v) value(*v);
        else null();
    }
    template <class T>
    void value(const std::vector<T>& items) {
        begin_array();
        for (const auto& item : items) value(item);
        end_array();
    }

    const std::string& body() const { return out_; }
    std::string take() && { return std::move(out_); }

private:
    void signed_number(std::int64_t number);
    void unsigned_number(std::uint64_t number);
    void separate();

    std::string out_;
    bool first_ = true;      // nothing written yet in the open object or array
    bool after_key_ = false; // a key waits for its value
};

// `"text"`, escaped as in a body.
void append_json_string(std::string& out, std::string_view text);

}  // namespace kestrova::protocol::json
