#pragma once
// A certificate authority and the server certificates it signs: made at
// test time, fresh keys every run; or kept by a server between its starts,
// written out and read back by its owner.

#include <memory>
#include <string>
#include <vector>

namespace kestrova::peer {

// A server's certificate chain and private key, both PEM.
struct TlsIdentity {
    std::string cert_pem;
    std::string key_pem;
};

class TestCa {
public:
    // Its certificate is valid from an hour ago for `days` days, those it
    // issues for `issue_days`.
    explicit TestCa(const std::string& common_name = "Kestrova Test CA", int days = 2, int issue_days = 2);
    // An authority written out before (its certificate and its key): none
    // when either does not read, they do not belong together, or it runs
    // out within `issue_days`, the life of what it issues.
    static std::unique_ptr<TestCa> load(const std::string& cert_pem, const std::string& key_pem, int issue_days);
    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    // The authority's own certificate, for a client to trust.
    const std::string& cert_pem() const;
    // Its private key, for its owner alone to keep.
    std::string key_pem() const;

    // A server certificate for the given names: entries that read as an IP
    // address become address entries, the rest DNS names.
    TlsIdentity issue(const std::vector<std::string>& names) const;

    // The certificate for the loopback names: "localhost", 127.0.0.1, ::1.
    TlsIdentity issue_loopback() const;

private:
    struct Unmade {};
    explicit TestCa(Unmade);

    struct Keys;
    std::unique_ptr<Keys> keys_;
    std::string cert_pem_;
    int issue_days_ = 2;
};

}  // namespace kestrova::peer
