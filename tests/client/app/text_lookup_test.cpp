#include <gtest/gtest.h>

#include <string>

#include "client/text_lookup.hpp"

using kestrova::client::text_lookup::CommunityText;
using kestrova::client::text_lookup::text_lookup;

namespace {
CommunityText key(int k) { return CommunityText{static_cast<std::uint8_t>(k)}; }
}  // namespace

TEST(AppTextLookup, KnownTextsInEachLanguage) {
    struct Case {
        int key;
        std::uint8_t lang;
        std::string_view text;
    };
    const Case cases[] = {
        {10, 1, "matches"},
        {10, 0, "partidas"},
        {147, 0, "Uma mina grande para até 32 no Battle Royale."},
        {147, 2, "Una mina grande para hasta 32 en Battle Royale."},
        {34, 2, "¿Despublicar de verdad? El mapa sale de la lista y el enlace deja de abrir."},
        {75, 0, "Publicado! Código"},
        {75, 7, "¡Publicado! Código"},  // any language past English is Spanish
        {98, 2, "Ningún modo acepta este mapa (revisa las 4 salidas)."},
        {129, 1, "set by the map"},
        {23, 1, "\"Friends'\" and \"Not played yet\" need an account."},
        {23, 0, "\"Dos amigos\" e \"Ainda não joguei\" pedem conta."},
        {23, 2, "\"De amigos\" y \"Aún no he jugado\" piden cuenta."},
        {128, 1, "everyone together against the level:\nup to 4 people, no bots"},
        {128, 0, "todos juntos contra a fase:\naté 4 pessoas, sem bots"},
        {128, 2, "todos juntos contra el nivel:\nhasta 4 personas, sin bots"},
        {91, 1, "The server rejected the map. The problems are in the list, with each one's place."},
    };
    for (const Case& c : cases) EXPECT_EQ(text_lookup(c.lang, key(c.key)), c.text) << c.key << "/" << int(c.lang);
}

TEST(AppTextLookup, EveryKeyInUseHasThreeTextsAndNoOtherKeyHasAny) {
    for (int k = 0; k < 256; ++k)
        for (std::uint8_t lang : {0, 1, 2}) {
            const std::string_view text = text_lookup(lang, key(k));
            if (k >= 10 && k <= 147) {
                EXPECT_FALSE(text.empty()) << k << "/" << int(lang);
                EXPECT_LE(text.size(), 255u) << k;
            } else {
                EXPECT_TRUE(text.empty()) << k << "/" << int(lang);
            }
        }
    // Keys that share an English word stay separate keys.
    EXPECT_EQ(text_lookup(1, key(14)), text_lookup(1, key(120)));
    EXPECT_EQ(text_lookup(1, key(79)), "Test");
    EXPECT_EQ(text_lookup(1, key(92)), "Test");
}
