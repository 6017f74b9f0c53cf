/*
 * Gives a cosmetic's key its display name in the menu's three languages. The names sit in a
 * constant table kept in the same order as the protocol's catalogue, so worded_cosmetic_name does
 * no search here: protocol::cosmetic_exists turns the key into an index, and the index picks the
 * row. Each row repeats its key, which is compared with the one asked for, so a table out of step
 * with the catalogue yields no name instead of another item's. Nothing is written at run time, so
 * calls need no order.
 */
#include "client/shop/cosmetic_names.hpp"

#include <array>

#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop {
namespace {

// A row's place matters as much as its content: a new catalogue entry needs its row at the same
// position, not at the end for convenience. The array is sized by kCosmeticCount, so one row too
// many does not compile, but two rows swapped do, and both of those keys then lose their names in
// the lookup.
struct Named {
    // Must match the catalogue's spelling byte for byte. Keys are plain lower case without accents
    // even where the name has them, as in jacare_oculos for "Jacaré de Óculos". The key is what
    // identifies an item, since names repeat: moldura_cristal and lapide_cristal both read
    // "Cristal", so an entry cannot be found again from its displayed text.
    std::string_view key;
    // Portuguese, English and Spanish, in that order. The compiler cannot tell two languages put
    // in the wrong places, so a new row has to be checked by eye. A name that stays the same in
    // all three, such as "Saci" or "Ninja", is still written three times.
    menu::Tri name;
};

// In catalogue order, one row per entry.
constexpr std::array<Named, protocol::kCosmeticCount> kNames{{
    {"caramelo", {"Caramelo", "Caramel", "Caramelo"}},
    {"capivara", {"Capivara", "Capybara", "Carpincho"}},
    {"tiozao_pave", {"Tiozão do Pavê", "Punny Uncle", "Tío Chistoso"}},
    {"tia_zap", {"Tia do Zap", "Group-Chat Auntie", "Tía del Chat"}},
    {"cheguei_brasil", {"Cheguei, Brasil", "Made It, Brazil", "Llegué, Brasil"}},
    {"morango_amor", {"Morango do Amor", "Love Strawberry", "Fresa del Amor"}},
    {"caneta_azul", {"Caneta Azul", "Blue Pen", "Bolígrafo Azul"}},
    {"tubaronildo", {"Tubaronildo", "Tubaronildo", "Tubaronildo"}},
    {"dona_confusa", {"Dona Confusa", "Mrs. Confused", "Doña Confusa"}},
    {"sabia_laranjeira", {"Sabiá da Laranjeira", "Orange-Tree Thrush", "Zorzal del Naranjo"}},
    {"ponei_maldito", {"Pônei Maldito", "Cursed Pony", "Poni Maldito"}},
    {"cavalinho", {"Cavalinho", "Little Horse", "Caballito"}},
    {"onca_50", {"Onça de 50", "Fifty Jaguar", "Jaguar de 50"}},
    {"bode_arretado", {"Bode Arretado", "Feisty Goat", "Cabra Brava"}},
    {"turista_canada", {"Turista do Canadá", "Canada Tourist", "Turista de Canadá"}},
    {"jacare_oculos", {"Jacaré de Óculos", "Gator in Glasses", "Yacaré con Gafas"}},
    {"br_br", {"BR BR", "BR BR", "BR BR"}},
    {"ping_999", {"Ping 999", "Ping 999", "Ping 999"}},
    {"lan_house", {"Lan House", "LAN Café", "Cibercafé"}},
    {"tapa_pantera", {"Tapa da Pantera", "Panther Slap", "Bofetada de Pantera"}},
    {"que_delicia", {"Que Delícia", "How Delicious", "Qué Delicia"}},
    {"meu_chip", {"Meu Chip", "My Chip", "Mi Chip"}},
    {"nossa_alegria", {"Nossa Alegria", "Our Joy", "Nuestra Alegría"}},
    {"ja_acabou", {"Já Acabou?", "Over Already?", "¿Ya Acabó?"}},
    {"errou", {"Errou!", "Missed!", "¡Fallaste!"}},
    {"rebolativa", {"Rebolativa", "Wiggly", "Meneadora"}},
    {"nave_rosa", {"Nave Rosa", "Pink Ship", "Nave Rosa"}},
    {"chefe_tribo", {"Chefe da Tribo", "Tribe Chief", "Jefe de la Tribu"}},
    {"meteu_essa", {"Meteu Essa", "Pulled That Off", "Se Mandó Esa"}},
    {"investigador", {"Investigador", "Investigator", "Investigador"}},
    {"ze_susto", {"Zé Susto", "Joe Jump-Scare", "Pepe Susto"}},
    {"curinga", {"Curinga", "Joker", "Comodín"}},
    {"rei_capa", {"Rei de Capa", "Caped King", "Rey de Capa"}},
    {"paulinho_pirado", {"Paulinho Pirado", "Crazy Paulie", "Paulito Chiflado"}},
    {"cubo_autentico", {"Cubo Autêntico", "Authentic Cube", "Cubo Auténtico"}},
    {"diabinho_evil", {"Diabinho Evil", "Evil Imp", "Diablillo Evil"}},
    {"veio_rabugento", {"Véio Rabugento", "Grumpy Old Man", "Viejo Gruñón"}},
    {"ratao", {"Ratão", "Big Rat", "Ratazo"}},
    {"capitao_bau", {"Capitão Baú", "Captain Chest", "Capitán Baúl"}},
    {"sem_breque", {"Sem Breque", "No Brakes", "Sin Frenos"}},
    {"fantasminha_uuu", {"Fantasminha Uuu", "Little Ghost Ooo", "Fantasmita Uuu"}},
    {"mineiro_minas", {"Mineiro de Minas", "Miner from Minas", "Minero de Minas"}},
    {"gari", {"Gari", "Street Sweeper", "Barrendero"}},
    {"astronauta", {"Astronauta", "Astronaut", "Astronauta"}},
    {"ninja", {"Ninja", "Ninja", "Ninja"}},
    {"cangaceiro", {"Cangaceiro", "Cangaceiro", "Cangaceiro"}},
    {"esqueleto", {"Esqueleto", "Skeleton", "Esqueleto"}},
    {"robo", {"Robô", "Robot", "Robot"}},
    {"saci", {"Saci", "Saci", "Saci"}},
    {"curupira", {"Curupira", "Curupira", "Curupira"}},
    {"mineiro_ouro", {"Mineiro de Ouro", "Golden Miner", "Minero de Oro"}},
    {"capacete_temporada", {"Capacete da Temporada", "Season Helmet", "Casco de la Temporada"}},
    {"lobisomem", {"Lobisomem", "Werewolf", "Hombre Lobo"}},
    {"cavaleiro", {"Cavaleiro", "Knight", "Caballero"}},
    {"pirata", {"Pirata", "Pirate", "Pirata"}},
    {"mago", {"Mago", "Wizard", "Mago"}},
    {"boitata", {"Boitatá", "Boitatá", "Boitatá"}},
    {"golem_cristal", {"Golem de Cristal", "Crystal Golem", "Gólem de Cristal"}},
    {"escafandro", {"Escafandro", "Diving Suit", "Escafandra"}},
    {"vagalume", {"Vaga-lume", "Firefly", "Luciérnaga"}},
    {"rei_kelmita", {"Rei Kelmita", "Kelmite King", "Rey Kelmita"}},
    {"dinamite_melancia", {"Melancia", "Watermelon", "Sandía"}},
    {"dinamite_bengala", {"Bengala", "Candy Cane", "Bastón de Caramelo"}},
    {"dinamite_chiclete", {"Chiclete", "Bubble Gum", "Chicle"}},
    {"dinamite_abobora", {"Abóbora", "Pumpkin", "Calabaza"}},
    {"moldura_trilho", {"Trilho", "Rail", "Riel"}},
    {"moldura_ouro", {"Ouro", "Gold", "Oro"}},
    {"moldura_cipo", {"Cipó", "Vine", "Liana"}},
    {"moldura_neon", {"Neon", "Neon", "Neón"}},
    {"moldura_cristal", {"Cristal", "Crystal", "Cristal"}},
    {"moldura_lava", {"Lava", "Lava", "Lava"}},
    {"comemoracao_coracoes", {"Corações", "Hearts", "Corazones"}},
    {"comemoracao_estrelas", {"Estrelas", "Stars", "Estrellas"}},
    {"comemoracao_pepitas", {"Pepitas", "Nuggets", "Pepitas"}},
    {"comemoracao_fogos", {"Fogos", "Fireworks", "Fuegos Artificiales"}},
    {"emote_oi", {"Oi", "Hi", "Hola"}},
    {"emote_boa", {"Boa!", "Nice!", "¡Bien!"}},
    {"emote_ops", {"Ops", "Oops", "Uy"}},
    {"emote_gg", {"Bom jogo", "Good game", "Buen juego"}},
    {"emote_risada", {"Risada", "Laugh", "Risa"}},
    {"emote_choro", {"Choro", "Cry", "Llanto"}},
    {"emote_coracao", {"Coração", "Heart", "Corazón"}},
    {"emote_raiva", {"Raiva", "Rage", "Rabia"}},
    {"emote_oculos", {"Óculos Escuros", "Shades", "Gafas de Sol"}},
    {"emote_caveira", {"Caveira", "Skull", "Calavera"}},
    {"emote_pipoca", {"Pipoca", "Popcorn", "Palomitas"}},
    {"emote_zzz", {"Zzz", "Zzz", "Zzz"}},
    {"lapide_capacete", {"Capacete", "Helmet", "Casco"}},
    {"lapide_picareta", {"Picareta", "Pickaxe", "Pico"}},
    {"lapide_cristal", {"Cristal", "Crystal", "Cristal"}},
    {"lapide_fantasma", {"Fantasma", "Ghost", "Fantasma"}},
    {"moldura_kelmita", {"Kelmita", "Kelmite", "Kelmita"}},
    {"dinamite_realeza", {"Realeza", "Royalty", "Realeza"}},
    {"comemoracao_kelmita", {"Kelmita", "Kelmite", "Kelmita"}},
    {"viking", {"Viking", "Viking", "Vikingo"}},
    {"vampiro", {"Vampiro", "Vampire", "Vampiro"}},
    {"bombeiro", {"Bombeiro", "Firefighter", "Bombero"}},
    {"mumia", {"Múmia", "Mummy", "Momia"}},
    {"tempestade", {"Tempestade", "Storm", "Tormenta"}},
    {"astral", {"Astral", "Astral", "Astral"}},
    {"moldura_cla", {"Clã", "Clan", "Clan"}},
    {"emote_trilha_boom", {"Bum da Trilha", "Track Boom", "Bum de la Pista"}},
    {"emote_trilha_liga", {"Liga da Trilha", "Track League", "Liga de la Pista"}},
    {"moldura_trilha", {"Trilha", "Track", "Pista"}},
    {"comemoracao_trilha", {"Trilha", "Track", "Pista"}},
    {"explorador_trilha", {"Explorador da Trilha", "Track Explorer", "Explorador de la Pista"}},
}};

}  // namespace

// Returns the words in all three languages and leaves the choice to the caller. The pointer leads
// into the constant table, so it stays valid for the whole run and must not be freed. Null means
// the key has no worded name here, and a caller has to test for it before reading.
const menu::Tri* worded_cosmetic_name(std::string_view key) {
    // The result is tested as an optional and not by its value, because index 0 is a real entry,
    // "caramelo".
    const auto index = protocol::cosmetic_exists(key);
    // The order of the tests matters: the index is read only once it is known to exist, and the
    // row only once the index is inside the table. The last test catches a shifted table. Were an
    // entry put second in the catalogue without a row here, "capivara" would move from index 1 to
    // 2, where the row says "tiozao_pave"; the keys differ and the answer is null, not "Punny
    // Uncle".
    if (!index || *index >= kNames.size() || kNames[*index].key != key) return nullptr;
    // Points at the row's own words, so a lookup copies no text.
    return &kNames[*index].name;
}

}  // namespace kestrova::client::shop
