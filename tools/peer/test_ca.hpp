#pragma once
// A certificate authority made at test time, and the server certificates it
// signs. Nothing is stored: every run makes fresh keys.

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
    explicit TestCa(const std::string& common_name = "Kestrova Test CA");
    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    // The authority's own certificate, for a client to trust.
    const std::string& cert_pem() const;

    // A server certificate for the given names: entries that read as an IP
    // address become address entries, the rest DNS names.
    TlsIdentity issue(const std::vector<std::string>& names) const;

    // The certificate for the loopback names: "localhost", 127.0.0.1, ::1.
    TlsIdentity issue_loopback() const;

private:
    struct Keys;
    std::unique_ptr<Keys> keys_;
    std::string cert_pem_;
};

}  // namespace kestrova::peer
