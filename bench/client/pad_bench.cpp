// The pad relay's texts as the host reads and writes them each frame, and
// the QR symbol of the longest pad address.

#include <benchmark/benchmark.h>

#include <string>

#include "client/qr.hpp"
#include "protocol/pad_messages.hpp"

namespace {

namespace pad = kestrova::protocol::pad;

// The text is built before the loop, so a pass times the parse together with making and destroying
// its result.
void BM_PadReadInput(benchmark::State& state) {
    const std::string text = R"({"b":25,"s":4711,"slot":2,"t":"in"})";
    for (auto _ : state) {
        auto msg = pad::host_server_msg_from_json(text);
        benchmark::DoNotOptimize(msg);
    }
}
BENCHMARK(BM_PadReadInput);

void BM_PadWriteFourSeatState(benchmark::State& state) {
    pad::PadView view{"match", true, {}};
    const char* colours[] = {"#e94f37", "#3f88c5", "#44bba4", "#f6ae2d"};
    // The bound must not pass the four entries of `colours`. The `i == 0` and `i == 1` flags are
    // each true for one seat and false for three, so both values get written.
    for (int i = 0; i < 4; ++i)
        view.slots.push_back(pad::PadSlotView{true, colours[i], i == 0, true, i == 1, true, {"oi", "gg", "ops", "uau"}});
    const pad::HostClientMsg msg = pad::host_client::State{view};
    for (auto _ : state) {
        std::string text = pad::to_json(msg);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_PadWriteFourSeatState);

void BM_QrEncodeLongest(benchmark::State& state) {
    // 30 characters of prefix plus 104 make 134. The prefix's lower-case letters lie outside QR's
    // alphanumeric set, so that mode cannot hold the whole text.
    const std::string text = "http://192.168.100.200:7878/c/" + std::string(104, 'K');
    for (auto _ : state) {
        auto code = kestrova::client::qr::qr_encode(text);
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(BM_QrEncodeLongest);

}  // namespace
