#include "client/api/records_levels.hpp"

#include "client/api/record_read.hpp"

// The record readers sit in the reader's namespace, where the record
// layer's templates find them.
namespace kestrova::protocol::json {

// Declared before the tables whose members hold them.
bool read_value(JsonRead& in, protocol::LevelCard& out);
bool read_value(JsonRead& in, protocol::LevelRef& out);
bool read_value(JsonRead& in, protocol::LevelVote& out);
bool read_value(JsonRead& in, protocol::LevelDetail& out);
bool read_value(JsonRead& in, protocol::MyLevel& out);
bool read_value(JsonRead& in, protocol::LevelCell& out);
bool read_value(JsonRead& in, protocol::LevelProblem& out);

namespace {

using protocol::LevelCard;
using protocol::LevelCell;
using protocol::LevelDetail;
using protocol::LevelPage;
using protocol::LevelProblem;
using protocol::LevelRef;
using protocol::LevelVote;
using protocol::MyLevel;
using protocol::MyLevels;
using protocol::Published;
using R = JsonRead;

// Read from the body (a page's cards) and from the members an embedding
// record set aside.
template <class Src>
constexpr Field<Src, LevelCard> kLevelCard[] = {
    {"codigo", Need::Required, into<&LevelCard::codigo, Src>},
    {"nome", Need::Required, into<&LevelCard::nome, Src>},
    {"autor", Need::Required, into<&LevelCard::autor, Src>},
    {"chave", Need::Required, into<&LevelCard::chave, Src>},
    {"tipo", Need::Required, into<&LevelCard::tipo, Src>},
    {"modos", Need::Required, into<&LevelCard::modos, Src>},
    {"truques", Need::Required, into<&LevelCard::truques, Src>},
    {"simetrico", Need::Required, into<&LevelCard::simetrico, Src>},
    {"vagas", Need::Required, into<&LevelCard::vagas, Src>},
    {"estrelas_soma", Need::Required, into<&LevelCard::estrelas_soma, Src>},
    {"estrelas_n", Need::Required, into<&LevelCard::estrelas_n, Src>},
    {"dificuldade", Need::Optional, into<&LevelCard::dificuldade, Src>},
    {"dificuldade_do_criador", Need::Required, into<&LevelCard::dificuldade_do_criador, Src>},
    {"etiquetas", Need::Required, into<&LevelCard::etiquetas, Src>},
    {"jogadores", Need::Required, into<&LevelCard::jogadores, Src>},
    {"jogadores_semana", Need::Required, into<&LevelCard::jogadores_semana, Src>},
    {"partidas", Need::Required, into<&LevelCard::partidas, Src>},
    {"vitorias", Need::Required, into<&LevelCard::vitorias, Src>},
    {"destaque", Need::Required, into<&LevelCard::destaque, Src>},
    {"publicado", Need::Required, into<&LevelCard::publicado, Src>},
    {"atualizado", Need::Required, into<&LevelCard::atualizado, Src>},
    {"corpo", Need::Optional, into<&LevelCard::corpo, Src>},
    {"preview", Need::Optional, into<&LevelCard::preview, Src>},
};

constexpr Field<R, LevelPage> kLevelPage[] = {
    {"mapas", Need::Required, into<&LevelPage::mapas, R>},
    {"pagina", Need::Required, into<&LevelPage::pagina, R>},
    {"total", Need::Required, into<&LevelPage::total, R>},
    {"paginas", Need::Required, into<&LevelPage::paginas, R>},
};

constexpr Field<R, LevelRef> kLevelRef[] = {
    {"codigo", Need::Required, into<&LevelRef::codigo, R>},
    {"nome", Need::Required, into<&LevelRef::nome, R>},
};

// Only the stars are required, in the array form too.
constexpr Field<R, LevelVote> kLevelVote[] = {
    {"estrelas", Need::Required, into<&LevelVote::estrelas, R>},
    {"dificuldade", Need::OptionalDefaulted, into<&LevelVote::dificuldade, R>},
    {"etiquetas", Need::Defaulted, into<&LevelVote::etiquetas, R>},
};

// The detail's own members; the card's stand beside them.
constexpr Field<R, LevelDetail> kLevelDetail[] = {
    {"descricao", Need::Required, into<&LevelDetail::descricao, R>},
    {"baseado_em", Need::Optional, into<&LevelDetail::baseado_em, R>},
    {"dificuldade_sugerida", Need::Optional, into<&LevelDetail::dificuldade_sugerida, R>},
    {"etiquetas_sugeridas", Need::Required, into<&LevelDetail::etiquetas_sugeridas, R>},
    {"seu_voto", Need::Optional, into<&LevelDetail::seu_voto, R>},
    {"ja_joguei", Need::Required, into<&LevelDetail::ja_joguei, R>},
    {"sou_autor", Need::Required, into<&LevelDetail::sou_autor, R>},
    {"estado", Need::Required, into<&LevelDetail::estado, R>},
};

constexpr Field<R, MyLevel> kMyLevel[] = {
    {"estado", Need::Required, into<&MyLevel::estado, R>},
    {"denuncias", Need::Required, into<&MyLevel::denuncias, R>},
};

constexpr Field<R, MyLevels> kMyLevels[] = {
    {"mapas", Need::Required, into<&MyLevels::mapas, R>},
};

constexpr Field<R, LevelCell> kLevelCell[] = {
    {"column", Need::Required, into<&LevelCell::column, R>},
    {"row", Need::Required, into<&LevelCell::row, R>},
};

constexpr Field<R, LevelProblem> kLevelProblem[] = {
    {"codigo", Need::Required, into<&LevelProblem::codigo, R>},
    {"em", Need::OptionalDefaulted, into<&LevelProblem::em, R>},
    {"aviso", Need::Defaulted, into<&LevelProblem::aviso, R>},
};

constexpr Field<R, Published> kPublished[] = {
    {"codigo", Need::Required, into<&Published::codigo, R>},
    {"avisos", Need::Defaulted, into<&Published::avisos, R>},
};

bool card_from_aside(TreeRead& in, LevelCard& card) {
    return in.begin_object() && read_members(in, "LevelCard", std::span(kLevelCard<TreeRead>), card);
}

// A record whose object holds the card's members beside its own: its own
// members are read as they come, the others set aside (their nesting
// counted, as they are read) and, once its own required members are known
// to be there, read as the card.
template <class Own>
bool read_embedding(R& in, std::string_view record, Fields<R, Own> fields, Own& out, LevelCard& card) {
    json::Kind kind;
    if (!in.peek(kind)) return false;
    if (kind != json::Kind::Object) return wrong_type(in, kind, std::string(record) + " (an object)");
    if (!in.begin_object()) return false;
    std::vector<json::Member> aside;
    if (!read_members(in, record, fields, out, &aside)) return false;
    // A card member missing is named at the record's closing brace, as its own are.
    TreeRead rest(aside, in.position(At::Close));
    if (!card_from_aside(rest, card)) return adopt(in, rest.error());
    return true;
}

}  // namespace

bool read_value(R& in, LevelCard& out) { return read_record(in, "LevelCard", std::span(kLevelCard<R>), out); }
bool read_value(R& in, LevelPage& out) { return read_record(in, "LevelPage", std::span(kLevelPage), out); }
bool read_value(R& in, LevelRef& out) { return read_record(in, "LevelRef", std::span(kLevelRef), out); }
bool read_value(R& in, LevelVote& out) { return read_record(in, "LevelVote", std::span(kLevelVote), out); }
bool read_value(R& in, LevelDetail& out) {
    return read_embedding(in, "LevelDetail", std::span(kLevelDetail), out, out.card);
}
bool read_value(R& in, MyLevel& out) { return read_embedding(in, "MyLevel", std::span(kMyLevel), out, out.card); }
bool read_value(R& in, MyLevels& out) { return read_record(in, "MyLevels", std::span(kMyLevels), out); }
bool read_value(R& in, LevelProblem& out) {
    return read_record(in, "LevelProblem", std::span(kLevelProblem), out);
}
bool read_value(R& in, Published& out) { return read_record(in, "Published", std::span(kPublished), out); }

// A cell is a pair, never an object.
bool read_value(R& in, LevelCell& out) {
    json::Kind kind;
    if (!in.peek(kind)) return false;
    if (kind != json::Kind::Array) return wrong_type(in, kind, "a cell (an array of two integers)");
    return in.begin_array() && read_items(in, "LevelCell", std::span(kLevelCell), out);
}

}  // namespace kestrova::protocol::json

namespace kestrova::client::api {

Result<LevelPage, ReadError> level_page_from_body(std::string_view body) { return read_body<LevelPage>(body); }
Result<LevelDetail, ReadError> level_detail_from_body(std::string_view body) {
    return read_body<LevelDetail>(body);
}
Result<Published, ReadError> published_from_body(std::string_view body) { return read_body<Published>(body); }
Result<MyLevels, ReadError> my_levels_from_body(std::string_view body) { return read_body<MyLevels>(body); }

Result<LevelCard, ReadError> level_card_from_json(R& in) { return read_at<LevelCard>(in); }
Result<LevelDetail, ReadError> level_detail_from_json(R& in) { return read_at<LevelDetail>(in); }
Result<std::vector<LevelCard>, ReadError> level_card_list_from_json(R& in) {
    return read_at<std::vector<LevelCard>>(in);
}
Result<std::vector<MyLevel>, ReadError> my_level_list_from_json(R& in) { return read_at<std::vector<MyLevel>>(in); }
Result<std::vector<LevelProblem>, ReadError> level_problem_list_from_json(R& in) {
    return read_at<std::vector<LevelProblem>>(in);
}
Result<std::optional<LevelCell>, ReadError> option_cell_from_json(R& in) {
    return read_at<std::optional<LevelCell>>(in);
}

Result<LevelCard, ReadError> level_card_fields_from_json(std::span<const json::Member> members, json::Position at) {
    TreeRead in(members, at);
    LevelCard card;
    if (!card_from_aside(in, card)) return Err(in.error());
    return card;
}

}  // namespace kestrova::client::api
