// A full room view, as the server sends it whenever a room of 32 changes.

#include <benchmark/benchmark.h>

#include "protocol/client_msg.hpp"
#include "protocol/room_records.hpp"

namespace {
using namespace kestrova;
using namespace kestrova::protocol;

RoomView full_room() {
    RoomView room;
    room.code = "K7Q2";
    room.settings.mode = core::Mode::BattleRoyale;
    room.settings.rules.team_size = 4;
    for (int i = 0; i < 32; ++i) {
        MemberView m;
        m.name = "Jogador " + std::to_string(i);
        m.ready = i % 2 == 0;
        m.connected = true;
        m.slot = std::uint8_t(i);
        m.rank = RankBadge{1200 + i * 7, std::uint32_t(500 + i)};
        // Team numbers follow from the team size of 4 set above: slot 13 lands in team 3 and slot
        // 31 in team 7. Change both together, or the teams no longer hold four members each.
        m.team = std::uint8_t(i / 4);
        m.looks.skin = "mineiro_ouro";
        m.looks.dynamite = "dinamite_melancia";
        m.looks.frame = "moldura_neon";
        m.looks.emotes = {"emote_oi", "emote_boa", "emote_risada", "emote_zzz"};
        m.looks.race = Race(i % 4);
        m.clan = ClanEmblem{std::uint8_t(i), 3};
        room.members.push_back(std::move(m));
    }
    room.host = 0;
    room.you = 5;
    return room;
}

void BM_EncodeRoomView32(benchmark::State& state) {
    const RoomView room = full_room();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = encode(room);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodeRoomView32);

void BM_DecodeRoomView32(benchmark::State& state) {
    const auto bytes = encode(full_room());
    for (auto _ : state) {
        // A new view each pass, so nothing decoding does to it carries over to the next. It refers
        // to `bytes`, which must outlive the loop.
        ByteSpan view(bytes);
        auto room = decode_room_view(view);
        benchmark::DoNotOptimize(room);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeRoomView32);

void BM_EncodeInput(benchmark::State& state) {
    std::uint32_t seq = 0;
    for (auto _ : state) {
        // Braces evaluate their items left to right, so the second item sees the sequence number
        // already raised: the first pass sends 1 and 1. The cast keeps the low eight bits, so pass
        // 256 sends 256 and 0.
        auto out = encode_client_msg(client_msg::Input{++seq, std::uint8_t(seq)});
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_EncodeInput);

}  // namespace
