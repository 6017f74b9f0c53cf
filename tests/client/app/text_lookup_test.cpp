/*
 * Checks the table of community texts, looked up by a language number and a one-byte key: 0 is
 * Portuguese, 1 English, and from 2 on Spanish. Single texts and whole rows are compared word for
 * word, and a sweep over each possible key fixes which ones are in use. Changing a text in the
 * table therefore means changing it here too wherever it is quoted.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/text_lookup.hpp"

using kestrova::client::text_lookup::CommunityText;
using kestrova::client::text_lookup::text_lookup;

namespace {
// Lets the tables use plain ints. The cast keeps the low eight bits, so callers stay within 0 to
// 255; 256 would silently become key 0.
CommunityText key(int k) { return CommunityText{static_cast<std::uint8_t>(k)}; }
}  // namespace

// Picks texts where a slip is easy: inverted marks, quotes inside the text, line breaks and
// accented letters.
TEST(AppTextLookup, KnownTextsInEachLanguage) {
    struct Case {
        int key;
        std::uint8_t lang;
        std::string_view text;
    };
    // The rows for key 128 hold a real line break, part of the text itself, so a translation that
    // drops it fails. Key 75 is asked for with 0 and with 7 to show both ends of the language
    // numbers.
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
    // The language is cast for the message because a uint8_t would be printed as a character, and
    // 0 or 1 would not be readable.
    for (const Case& c : cases) EXPECT_EQ(text_lookup(c.lang, key(c.key)), c.text) << c.key << "/" << int(c.lang);
}

// Goes through all 256 keys in three languages, so a gap inside the range is found as well as a
// text outside it.
TEST(AppTextLookup, EveryKeyInUseHasThreeTextsAndNoOtherKeyHasAny) {
    // k is an int because a one-byte counter would wrap from 255 to 0 and the loop would never
    // end.
    for (int k = 0; k < 256; ++k)
        for (std::uint8_t lang : {0, 1, 2}) {
            // A key out of use gives an empty text and no error, so a caller with a wrong key
            // shows nothing.
            const std::string_view text = text_lookup(lang, key(k));
            // Both ends are in use, which makes 138 keys. Adding a key after 147 means moving this
            // bound.
            if (k >= 10 && k <= 147) {
                EXPECT_FALSE(text.empty()) << k << "/" << int(lang);
                // size() counts bytes, not letters. An accented letter takes two in UTF-8, so a
                // Portuguese or Spanish text reaches the limit with fewer letters than an English
                // one.
                EXPECT_LE(text.size(), 255u) << k;
            } else {
                EXPECT_TRUE(text.empty()) << k << "/" << int(lang);
            }
        }
    // Keys that share an English word stay separate keys.
    EXPECT_EQ(text_lookup(1, key(14)), text_lookup(1, key(120)));
    // Keys 79 and 92 are both "Test" in English. A key can't be worked out from its English text,
    // and changing one of the two must leave the other as it is.
    EXPECT_EQ(text_lookup(1, key(79)), "Test");
    EXPECT_EQ(text_lookup(1, key(92)), "Test");
}

// The rows the hub's and the editor's screens quote in three languages.
TEST(AppTextLookup, RowsAsTheScreensQuoteThem) {
    // One key with its three texts, in the order of the language numbers 0, 1 and 2.
    struct Row {
        int key;
        std::string_view pt, en, es;
    };
    const Row rows[] = {
        {24, "Todos", "Any", "Todos"},
        {39, "Vencem", "Win rate", "Vencen"},
        {40, "Vencido pelo criador", "Beaten by the creator", "Vencido por el creador"},
        {41, "sozinho, no normal", "solo, on normal", "solo, en normal"},
        {45, "Remixar", "Remix", "Remezclar"},
        {47, "Em revisão", "Under review", "En revisión"},
        {48, "Sem internet: dados guardados neste aparelho.", "No internet: data saved on this device.", "Sin internet: datos guardados en este dispositivo."},
        {49, "O Desafio e o Battle Royale da comunidade ainda não rodam por aqui.", "Community Challenges and Battle Royale maps don't run here yet.", "Los Desafíos y el Battle Royale de la comunidad aún no corren aquí."},
        {50, "Este mapa não chegou inteiro. Tente de novo.", "This map did not arrive in full. Try again.", "Este mapa no llegó entero. Inténtalo de nuevo."},
        {69, "Você não vota no seu próprio mapa.", "You can't vote on your own map.", "No votas en tu propio mapa."},
        {70, "Só vota quem já jogou o mapa.", "Only people who played the map can vote.", "Solo vota quien jugó el mapa."},
        {72, "Entrar", "Sign in", "Entrar"},
        {76, "Entre na conta para publicar e ver os seus mapas publicados.", "Sign in to publish and see your published maps.", "Inicia sesión para publicar y ver tus mapas publicados."},
        {82, "Só para olhar. Salvar cópia no menu.", "View only. Save a copy from the menu.", "Solo para ver. Guardar copia en el menú."},
        {85, "O nome e a descrição vêm das Propriedades.", "The name and description come from Properties.", "El nombre y la descripción vienen de Propiedades."},
        {88, "O Desafio só publica com a fita da sua vitória, que vem com o Testar do Desafio.", "A Challenge can only be published with your winning tape, which comes with the Challenge test.", "El Desafío solo se publica con la cinta de tu victoria, que llega con la prueba del Desafío."},
        {92, "Testar", "Test", "Probar"},
        {96, "Uma rodada só.", "A single round.", "Una sola ronda."},
        {99, "O mapa tem erros e não dá para testar:", "The map has errors and can't be tested:", "El mapa tiene errores y no se puede probar:"},
        {104, "Mapa da comunidade; as vagas são as dele.", "Community map; the slots are the map's.", "Mapa de la comunidad; las plazas son las del mapa."},
        {108, "Sozinho, na dificuldade normal e sem bots, a vitória fica guardada e libera o Publicar.", "Solo, on normal and without bots, the win is saved and unlocks Publish.", "Solo, en normal y sin bots, la victoria se guarda y libera Publicar."},
        {109, "Com mais gente vale só como teste: não libera o Publicar.", "With more people it is only a test: it does not unlock Publish.", "Con más gente es solo una prueba: no libera Publicar."},
        {110, "Na lotação do mapa: você e bots, até o fim.", "At the map's capacity: you and bots, to the end.", "Con la capacidad del mapa: tú y bots, hasta el final."},
        {114, "vencido: pode publicar", "won: ready to publish", "vencido: puedes publicar"},
        {115, "precisa vencer de novo", "needs to be won again", "necesita ganarse de nuevo"},
        {116, "precisa vencer para publicar", "must be won to publish", "hay que ganarlo para publicar"},
        {117, "O Desafio mudou depois da sua vitória: vença de novo no Testar.", "The Challenge changed after your win: win again in Test.", "El Desafío cambió después de tu victoria: gana de nuevo en Probar."},
        {121, "Vidas padrão, sem Kit e sem moedas.", "Default lives, no Kit and no coins.", "Vidas estándar, sin Kit y sin monedas."},
        {142, "Ele some deste aparelho e não dá para desfazer.", "It leaves this device and can't be undone.", "Desaparece de este dispositivo y no se puede deshacer."},
        {143, "Com erros", "Has errors", "Con errores"},
        {144, "Criar o primeiro", "Make the first one", "Crear el primero"},
        {146, "Uma fase de campanha sua, com inimigos e objetivo.", "A campaign level of your own, with enemies and a goal.", "Un nivel de campaña tuyo, con enemigos y objetivo."},
    };
    // Each language has its own check, so one wrong text doesn't hide the other two.
    for (const Row& r : rows) {
        // The message gives only the key; which of the three lines failed tells the language.
        EXPECT_EQ(text_lookup(0, key(r.key)), r.pt) << r.key;
        EXPECT_EQ(text_lookup(1, key(r.key)), r.en) << r.key;
        EXPECT_EQ(text_lookup(2, key(r.key)), r.es) << r.key;
    }
}
