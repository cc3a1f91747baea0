#pragma once

#include <QByteArray>
#include <QString>
#include <openssl/types.h>

namespace sandbox {

/// A certificate authority of the sandbox's own, made anew each time, and the certificate that it gives 127.0.0.1.
/// Clients that are told to trust it can check the school's https as they would check a real one.
class Authority {
public:
    Authority();
    ~Authority();
    Authority(const Authority &) = delete;
    Authority &operator=(const Authority &) = delete;

    /// The authority's own certificate, in PEM.
    QByteArray certificatePem() const;

    /// A new key, and the certificate that the authority gives it for the DNS name, both in PEM.
    struct Issued {
        QByteArray keyPem;
        QByteArray certificatePem;
    };
    Issued issue(const QString &dnsName) const;

    X509 *serverCertificate() const { return server_; }
    EVP_PKEY *serverKey() const { return serverKey_; }

private:
    EVP_PKEY *authorityKey_;
    X509 *authority_;
    EVP_PKEY *serverKey_;
    X509 *server_;
};

} // namespace sandbox
