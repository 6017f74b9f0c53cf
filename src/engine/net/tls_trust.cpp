#include "engine/net/tls_trust.hpp"

#include <fmt/core.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace kestrova::engine::net {

namespace {

struct X509Free {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Certs = std::vector<std::unique_ptr<X509, X509Free>>;

// The certificates of a bundle file, parsed once per path for the life of
// the program: parsing a system bundle costs about a tenth of a second, far
// more than the exchange it would serve. The parsed certificates never
// change; each context only takes references to them.
std::shared_ptr<const Certs> bundle(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Certs>> parsed;
    std::lock_guard lock(mutex);
    if (auto it = parsed.find(path); it != parsed.end()) return it->second;
    auto certs = std::make_shared<Certs>();
    if (BIO* bio = BIO_new_file(path.c_str(), "r")) {
        while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) certs->emplace_back(cert);
        BIO_free(bio);
    }
    ERR_clear_error();
    return parsed[path] = std::move(certs);
}

}  // namespace

void trust_system_authorities(ssl_ctx_st* ctx) {
    X509_STORE* store = SSL_CTX_get_cert_store(ctx);
    const char* dir = std::getenv(X509_get_default_cert_dir_env());
    if (dir == nullptr || *dir == '\0') dir = X509_get_default_cert_dir();
    if (X509_LOOKUP* lookup = X509_STORE_add_lookup(store, X509_LOOKUP_hash_dir()))
        X509_LOOKUP_add_dir(lookup, dir, X509_FILETYPE_PEM);
    if (const char* file = std::getenv(X509_get_default_cert_file_env()); file != nullptr && *file != '\0')
        for (const auto& cert : *bundle(file)) X509_STORE_add_cert(store, cert.get());
    ERR_clear_error();
}

Result<void, std::string> trust_extra_authorities(ssl_ctx_st* ctx, const std::string& pem_file) {
    BIO* bio = BIO_new_file(pem_file.c_str(), "r");
    if (bio == nullptr) {
        ERR_clear_error();
        return Err(fmt::format("arquivo de autoridades ilegível: {}", pem_file));
    }
    X509_STORE* store = SSL_CTX_get_cert_store(ctx);
    int added = 0;
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        // A certificate already in the store is not an error.
        if (X509_STORE_add_cert(store, cert) == 1) ++added;
        else added += ERR_GET_REASON(ERR_peek_last_error()) == X509_R_CERT_ALREADY_IN_HASH_TABLE;
        X509_free(cert);
    }
    ERR_clear_error();  // the loop ends on a "no start line" error
    BIO_free(bio);
    if (added == 0) return Err(fmt::format("nenhuma autoridade em {}", pem_file));
    return {};
}

}  // namespace kestrova::engine::net
