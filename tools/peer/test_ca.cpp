/*
 * Builds X.509 certificates with OpenSSL: a self-signed authority and the server certificates it
 * signs, handed out as PEM text. A TestCa gets its key and certificate either freshly made by the
 * constructor or read back by load, and holds them in Keys until it is destroyed. Both kinds of
 * certificate start in new_cert, which leaves issuer, extensions and signature to the caller.
 * Signing must come last, since the signature covers everything set before it.
 */
#include "peer/test_ca.hpp"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>
#include <stdexcept>

#include "base/check.hpp"

namespace kestrova::peer {
namespace {

EVP_PKEY* new_key() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    KESTROVA_CHECK(key != nullptr, "test key generation failed");
    return key;
}

// The context names both certificates because some values are computed from them: "hash" digests
// the subject's public key, and "keyid" copies the issuer's subject key identifier. The key must
// therefore already be set on `cert`, and the authority must carry its identifier before it
// issues. X509_add_ext stores a copy, so the extension is freed here.
void add_extension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    KESTROVA_CHECK(ext != nullptr, "test certificate extension rejected");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// The caller owns the result and still owns `key`, on which the certificate takes a reference of
// its own.
X509* new_cert(EVP_PKEY* key, const std::string& common_name, int days) {
    X509* cert = X509_new();
    // Versions count from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit keeps the serial's DER form within 16 bytes, with no leading zero byte
    // to keep it positive.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
    // Starting an hour back lets a client whose clock runs slightly behind accept it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_time_adj_ex(X509_getm_notAfter(cert), days, 0, nullptr);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(common_name.c_str()), -1, -1, 0);
    return cert;
}

std::string cert_to_pem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    // `data` points into the BIO's own memory, so the text is copied before the BIO is freed.
    std::string out(data, static_cast<std::size_t>(n));
    BIO_free(bio);
    return out;
}

std::string key_to_pem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    // With no cipher given, the key is written unencrypted.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<std::size_t>(n));
    BIO_free(bio);
    return out;
}

bool is_ip(const std::string& s) {
    unsigned char buf[16];
    return inet_pton(AF_INET, s.c_str(), buf) == 1 || inet_pton(AF_INET6, s.c_str(), buf) == 1;
}

}  // namespace

struct TestCa::Keys {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    // Both free functions accept null, so a half-filled Keys, as a failed load leaves, is released
    // properly.
    ~Keys() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TestCa::TestCa(const std::string& common_name, int days, int issue_days)
    : keys_(std::make_unique<Keys>()), issue_days_(issue_days) {
    keys_->key = new_key();
    keys_->cert = new_cert(keys_->key, common_name, days);
    X509_set_issuer_name(keys_->cert, X509_get_subject_name(keys_->cert));
    add_extension(keys_->cert, keys_->cert, NID_basic_constraints, "critical,CA:TRUE");
    add_extension(keys_->cert, keys_->cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    add_extension(keys_->cert, keys_->cert, NID_subject_key_identifier, "hash");
    KESTROVA_CHECK(X509_sign(keys_->cert, keys_->key, EVP_sha256()) > 0, "test authority signing failed");
    cert_pem_ = cert_to_pem(keys_->cert);
}

// Leaves keys_ null; load fills it before anything uses the object.
TestCa::TestCa(Unmade) {}

std::unique_ptr<TestCa> TestCa::load(const std::string& cert_pem, const std::string& key_pem, int issue_days) {
    std::unique_ptr<TestCa> ca(new TestCa(Unmade{}));
    ca->keys_ = std::make_unique<Keys>();
    ca->issue_days_ = issue_days;
    BIO* cert_bio = BIO_new_mem_buf(cert_pem.data(), static_cast<int>(cert_pem.size()));
    ca->keys_->cert = PEM_read_bio_X509(cert_bio, nullptr, nullptr, nullptr);
    BIO_free(cert_bio);
    BIO* key_bio = BIO_new_mem_buf(key_pem.data(), static_cast<int>(key_pem.size()));
    ca->keys_->key = PEM_read_bio_PrivateKey(key_bio, nullptr, nullptr, nullptr);
    BIO_free(key_bio);
    ERR_clear_error();
    X509* cert = ca->keys_->cert;
    // X509_check_ca returns other nonzero values for certificates that merely may be authorities,
    // such as old v1 roots; only 1, a CA flag in the basic constraints, is accepted.
    if (!cert || !ca->keys_->key || X509_check_private_key(cert, ca->keys_->key) != 1 ||
        X509_check_ca(cert) != 1) {
        ERR_clear_error();
        return nullptr;
    }
    // Still good when the last certificate it may issue now runs out.
    time_t until = time(nullptr) + time_t{issue_days} * 24 * 3600;
    // The comparison gives 0 on an unreadable time, which is refused too. With issue_days 2, an
    // authority with 36 hours left is turned down, as what it issued would outlive it.
    if (X509_cmp_time(X509_get0_notAfter(cert), &until) <= 0) return nullptr;
    ca->cert_pem_ = cert_to_pem(cert);
    return ca;
}

// Defined here, where Keys is complete, as unique_ptr needs for deleting it.
TestCa::~TestCa() = default;

const std::string& TestCa::cert_pem() const { return cert_pem_; }

std::string TestCa::key_pem() const { return key_to_pem(keys_->key); }

TlsIdentity TestCa::issue(const std::vector<std::string>& names) const {
    EVP_PKEY* key = new_key();
    X509* cert = new_cert(key, names.empty() ? std::string("peer") : names.front(), issue_days_);
    X509_set_issuer_name(cert, X509_get_subject_name(keys_->cert));
    add_extension(cert, keys_->cert, NID_basic_constraints, "critical,CA:FALSE");
    add_extension(cert, keys_->cert, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    add_extension(cert, keys_->cert, NID_ext_key_usage, "serverAuth");
    add_extension(cert, keys_->cert, NID_authority_key_identifier, "keyid");
    std::string alt;
    for (const auto& n : names) {
        if (!alt.empty()) alt += ',';
        alt += is_ip(n) ? "IP:" : "DNS:";
        alt += n;
    }
    if (!alt.empty()) add_extension(cert, keys_->cert, NID_subject_alt_name, alt);
    KESTROVA_CHECK(X509_sign(cert, keys_->key, EVP_sha256()) > 0, "test certificate signing failed");
    // Only the issued certificate goes into cert_pem; a client checks it against the authority's
    // own, from cert_pem().
    TlsIdentity out{cert_to_pem(cert), key_to_pem(key)};
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}

TlsIdentity TestCa::issue_loopback() const { return issue({"localhost", "127.0.0.1", "::1"}); }

}  // namespace kestrova::peer
