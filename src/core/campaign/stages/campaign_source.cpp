// Where the campaign's documents come from: the carried table, or a
// directory named by KELMIT_CAMPAIGN_DIR for content work.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/log.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/layout.hpp"
#include "embedded/campaign_tree.hpp"

namespace kestrova::core {

namespace {

namespace fs = std::filesystem;

// A link loop or a very deep tree must not keep the loader walking.
constexpr int kMaxDepth = 16;

bool valid_utf8(std::string_view text) { return utf8_of(line_chars(text)) == text; }

// The text of a document, or why it is skipped. Only a regular file is
// opened: a named pipe would block the read for good, a device never end.
// A file larger than any content document is not read at all.
Result<std::string, std::string> read_document(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec) return Err(ec.message());
    if (!fs::is_regular_file(status)) return Err(std::string("não é um arquivo comum"));
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return Err(ec.message());
    if (size > kMaxDocumentBytes) return Err(fmt::format("maior que {} bytes", kMaxDocumentBytes));
    std::ifstream in(path, std::ios::binary);
    if (!in) return Err(std::string("não pôde ser aberto"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || text.size() > kMaxDocumentBytes) return Err(std::string("não pôde ser lido"));
    if (!valid_utf8(text)) return Err(std::string("não é UTF-8 válido"));
    return text;
}

bool is_toml_name(const std::string& file_name) {
    const std::size_t dot = file_name.rfind('.');
    return dot != std::string::npos && dot > 0 && file_name.compare(dot + 1, std::string::npos, "toml") == 0;
}

void collect(const fs::path& directory, std::vector<fs::path>& paths, int depth) {
    std::error_code ec;
    fs::directory_iterator it(directory, ec);
    if (ec) return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const fs::directory_entry& entry = *it;
        std::error_code kind_ec;
        if (entry.is_symlink(kind_ec) || kind_ec) continue;
        if (entry.is_directory(kind_ec)) {
            if (depth < kMaxDepth) collect(entry.path(), paths, depth + 1);
            continue;
        }
        if (is_toml_name(entry.path().filename().string())) paths.push_back(entry.path());
    }
}

}  // namespace

void collect_toml_files(const std::string& directory, std::vector<std::string>& paths) {
    std::vector<fs::path> found;
    collect(fs::path(directory), found, 1);
    for (const fs::path& p : found) paths.push_back(p.string());
}

std::vector<SourceDocument> directory_documents(const std::string& directory) {
    std::vector<fs::path> found;
    collect(fs::path(directory), found, 1);
    // path's own comparison goes part by part, each part's bytes in order.
    std::sort(found.begin(), found.end());
    std::vector<SourceDocument> documents;
    for (const fs::path& p : found) {
        auto text = read_document(p);
        if (!text) {
            // Skipped, as if it were not there; the log says why, since a root
            // document skipped reads as one not found.
            log::warn("conteúdo da campanha: {} ignorado: {}", p.string(), text.error());
            continue;
        }
        std::string name = utf8_of(line_chars(p.lexically_relative(directory).generic_string()));
        std::replace(name.begin(), name.end(), '\\', '/');
        documents.push_back(owned_document(std::move(name), std::move(*text)));
    }
    return documents;
}

std::vector<SourceDocument> carried_documents() {
    std::vector<SourceDocument> documents;
    for (const embedded::TreeFile& f : embedded::campaign_tree())
        documents.push_back({std::string(f.name), f.text, {}});
    return documents;
}

std::unique_ptr<CampaignData> load_campaign() {
    // Read under this one name on purpose: content tools set it directly.
    const char* dir = std::getenv("KELMIT_CAMPAIGN_DIR");
    if (!dir || !valid_utf8(dir)) return build_campaign_data(carried_documents(), "embutido");
    return build_campaign_data(directory_documents(dir), dir);
}

}  // namespace kestrova::core
