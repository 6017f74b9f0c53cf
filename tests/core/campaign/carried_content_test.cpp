// The campaign documents the program carries: the root documents load whole,
// and the source reads the same from the program as from a directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/campaign/stages/campaign_data.hpp"

namespace kestrova::core {
namespace {

namespace fs = std::filesystem;

// Checks what the loaders make of the embedded documents: that enemies and moves parse, that
// optional keys take their defaults, and that the fingerprint follows the documents' text. The
// first three tests read one shared campaign, built on the first call of carried(). The last two
// each build a second campaign, from an edited document and from files written to disk, and
// compare it with the shared one.
const CampaignData& carried() {
    static const std::unique_ptr<CampaignData> data = build_campaign_data(carried_documents(), "embutido");
    return *data;
}

TEST(CarriedCampaign, RootDocumentsLoad) {
    const CampaignData& data = carried();
    EXPECT_EQ(data.source, "embutido");
    // The variant holds either the parsed list or an error text. The streamed message is evaluated
    // only when the check fails, so std::get<std::string> does not run, and cannot throw, on a
    // good load.
    ASSERT_TRUE(std::holds_alternative<std::vector<EnemyDef>>(data.enemies))
        << std::get<std::string>(data.enemies);
    ASSERT_TRUE(std::holds_alternative<MoveLibrary>(data.moves)) << std::get<std::string>(data.moves);
    EXPECT_EQ(std::get<MoveLibrary>(data.moves).size(), 82u);

    std::vector<std::string> ids;
    for (const EnemyDef& def : std::get<std::vector<EnemyDef>>(data.enemies)) ids.push_back(def.id);
    // The kind index a match stores is the place in this list.
    const std::vector<std::string> expected{
        "alma",  "aranha", "besouro", "cabo",    "cao",   "clandestino",   "cupim",   "eco",  "enguia",
        "falso", "freio",  "lasca",   "lasquinha", "lesma", "morcego",     "ninho",   "nuvem", "olho",
        "rato",  "roda",   "salamandrinha", "sapador", "sapo", "toupeira", "vagalume"};
    // The order is part of the check: a kind inserted in the middle shifts the index of those
    // after it, including the ones the boss summons store.
    EXPECT_EQ(ids, expected);
}

TEST(CarriedCampaign, EnemyKindsKeepTheirDefaultsWhereNoKeyIsGiven) {
    const auto enemies = loaded_enemies(carried());
    // An unknown id gives a non-fatal failure and a static default EnemyDef, so the reference
    // returned is valid either way.
    const auto find = [&](std::string_view id) -> const EnemyDef& {
        const auto it = std::find_if(enemies.begin(), enemies.end(), [&](const EnemyDef& d) { return d.id == id; });
        EXPECT_NE(it, enemies.end()) << id;
        static const EnemyDef none{};
        return it == enemies.end() ? none : *it;
    };
    const EnemyDef& toupeira = find("toupeira");
    EXPECT_EQ(toupeira.nome.en, "Mole");
    EXPECT_EQ(toupeira.cerebro, EnemyBrain::Vagueia);
    EXPECT_FALSE(toupeira.velocidade_ferido);
    EXPECT_FALSE(toupeira.velocidade_ataque);
    EXPECT_EQ(toupeira.aviso, 0);
    // A missing key becomes 0 and fails against 10, without reading an empty optional.
    EXPECT_EQ(find("besouro").velocidade_ferido.value_or(0), 10);
    EXPECT_EQ(find("lasca").ao_morrer.value_or(""), "lasquinha");
    EXPECT_EQ(find("lasca").ao_morrer_n, 2);
    EXPECT_TRUE(find("ninho").gera == (std::vector<std::string>{"toupeira", "rato"}));
    EXPECT_EQ(find("ninho").cerebro, EnemyBrain::Gera);
    EXPECT_TRUE(find("cabo").reto);
    EXPECT_EQ(find("nuvem").escalda, 90);
    EXPECT_EQ(find("cao").nome.pt, "Cão de Kelmita");
}

TEST(CarriedCampaign, OptionalMoveKeysTakeTheirDefaults) {
    const MoveLibrary& moves = std::get<MoveLibrary>(carried().moves);
    // A name not found yields a default MoveDef. The std::get calls below also check the kind of
    // move, since they throw if the entry holds another alternative.
    const auto at = [&](std::string_view name) -> const MoveDef& {
        const auto it = moves.find(name);
        EXPECT_NE(it, moves.end()) << name;
        static const MoveDef none{};
        return it == moves.end() ? none : it->second;
    };
    EXPECT_TRUE(std::get<move::Olho>(at("poco_olho")) == (move::Olho{75, 270, 0}));
    EXPECT_EQ(std::get<move::Pulo>(at("bagre_pulo")).seguidos, 1);
    // Paired with the line before it: one move shows 1 and the other 2, so a loader that gave a
    // fixed value would fail one of them.
    EXPECT_EQ(std::get<move::Pulo>(at("bagre_pulo_duplo")).seguidos, 2);
    EXPECT_FALSE(std::get<move::Partida>(at("trem_partida")).troca);
    EXPECT_TRUE(std::get<move::Partida>(at("trem_partida_troca")).troca);
    EXPECT_EQ(std::get<move::Batida>(at("falso_batida")).ondas, 1);
    EXPECT_EQ(std::get<move::Batida>(at("falso_batida_dupla")).ondas, 2);
    EXPECT_FALSE(std::get<move::Mordida>(at("mandibula_mordida")).esteiras);
    EXPECT_TRUE(std::get<move::Abrir>(at("mandibula_abre")) == (move::Abrir{60, 270, 0, 0}));
    EXPECT_TRUE(std::get<move::Abrir>(at("mandibula_abre_final")) == (move::Abrir{60, 210, 5, 75}));
    EXPECT_EQ(std::get<move::Nucleo>(at("mae_nucleo")).golpe_em, 0);
    EXPECT_EQ(std::get<move::Nucleo>(at("mae_nucleo_f3")).golpe_em, 45);
    EXPECT_EQ(std::get<move::Plantar>(at("estopim_planta")).vesko, 150);
    EXPECT_TRUE(std::get<move::Invocar>(at("invocar_toupeiras")) == (move::Invocar{"toupeira", 2, 60}));
}

TEST(CarriedCampaign, ACommentChangesTheCheckValueAndTheFingerprint) {
    std::vector<SourceDocument> documents = carried_documents();
    const auto it = std::find_if(documents.begin(), documents.end(),
                                 [](const SourceDocument& d) { return d.name == "chefes/bagre.toml"; });
    ASSERT_NE(it, documents.end());
    *it = owned_document(it->name, std::string(it->text) + "# outra nota\n");
    // The vector is moved from here, so neither documents nor the iterator into it may be used
    // afterwards.
    const auto changed = build_campaign_data(std::move(documents), "embutido");
    auto before = stage_by_id(carried(), "bagre");
    auto after = stage_by_id(*changed, "bagre");
    ASSERT_TRUE(before);
    ASSERT_TRUE(after) << after.error();
    EXPECT_NE((*before)->digest, (*after)->digest);
    // The parsed phases stay equal, so the digest above differs because of the text alone.
    EXPECT_TRUE((*before)->boss->etapa == (*after)->boss->etapa);
    EXPECT_NE(carried().fingerprint, changed->fingerprint);
}

TEST(CarriedCampaign, ACopyInADirectoryHasTheSameFingerprint) {
    // The process id keeps two test processes running at once out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("kestrova-carried-" + std::to_string(::getpid()));
    for (const SourceDocument& d : carried_documents()) {
        fs::create_directories((dir / d.name).parent_path());
        // Binary mode writes the bytes unchanged. The temporary stream closes at the end of the
        // statement, so each file is complete before the directory is read.
        std::ofstream(dir / d.name, std::ios::binary) << d.text;
    }
    // The source label here is the path and not "embutido", so equal fingerprints also show that
    // the label has no part in them.
    const auto copy = build_campaign_data(directory_documents(dir.string()), dir.string());
    fs::remove_all(dir);
    EXPECT_EQ(copy->fingerprint, carried().fingerprint);
    EXPECT_EQ(copy->stages.size(), carried().stages.size());
}

}  // namespace
}  // namespace kestrova::core
