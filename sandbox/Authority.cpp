#include "sandbox/Authority.h"

#include <QList>
#include <functional>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace sandbox {

namespace {

constexpr long validSeconds = 30L * 24 * 3600;

// The caller owns the key and has to free it with `EVP_PKEY_free`.
EVP_PKEY *newKey()
{
    EVP_PKEY *key = EVP_EC_gen("P-256");
    if (!key)
        qFatal("Authority: cannot make a key");
    return key;
}

/// Signed by `issuer` and its key; by itself when there is no issuer.
X509 *newCertificate(EVP_PKEY *key, const char *commonName, const QList<std::pair<int, const char *>> &extensions,
                     X509 *issuer, EVP_PKEY *issuerKey)
{
    X509 *certificate = X509_new();
    // X.509 counts versions from zero, so 2 means version 3, the first that can carry extensions.
    X509_set_version(certificate, 2);
    // A fresh serial, so that no store mistakes this for an authority that it has met before.
    BIGNUM *serial = BN_new();
    BN_rand(serial, 64, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY);
    BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(certificate));
    BN_free(serial);
    // Starts an hour in the past, so that a client whose clock runs a little behind still finds it
    // valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), validSeconds);
    X509_set_pubkey(certificate, key);
    X509_NAME *name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>("norved sandbox"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(commonName), -1, -1,
                               0);
    X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer) : name);

    // The context tells OpenSSL where key identifiers come from. "hash" is computed from the
    // subject's public key, which must be set by now; "keyid:always" copies the issuer's
    // identifier, so an issuer needs one of its own.
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer ? issuer : certificate, certificate, nullptr, nullptr, 0);
    for (const auto &[nid, value] : extensions) {
        X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        if (!extension)
            qFatal("Authority: cannot make the extension %s", value);
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
    }
    // Comes last because the signature covers the names, dates, key and extensions set above.
    if (X509_sign(certificate, issuerKey ? issuerKey : key, EVP_sha256()) == 0)
        qFatal("Authority: cannot sign");
    return certificate;
}

/// The certificate that a server shows for the names in `subjectAltName`, signed by the authority.
X509 *newServerCertificate(EVP_PKEY *key, const char *commonName, const char *subjectAltName, X509 *authority,
                           EVP_PKEY *authorityKey)
{
    return newCertificate(key, commonName,
                          {{NID_basic_constraints, "critical,CA:FALSE"},
                           {NID_key_usage, "critical,digitalSignature"},
                           {NID_ext_key_usage, "serverAuth"},
                           {NID_subject_alt_name, subjectAltName},
                           {NID_subject_key_identifier, "hash"},
                           {NID_authority_key_identifier, "keyid:always"}},
                          authority, authorityKey);
}

QByteArray pemOf(const std::function<int(BIO *)> &write)
{
    BIO *memory = BIO_new(BIO_s_mem());
    if (write(memory) != 1)
        qFatal("Authority: cannot write PEM");
    // The bytes still belong to the BIO, so they are copied into `pem` before it is freed.
    char *data = nullptr;
    const long size = BIO_get_mem_data(memory, &data);
    QByteArray pem(data, size);
    BIO_free(memory);
    return pem;
}

} // namespace

Authority::Authority() : authorityKey_(newKey()), serverKey_(newKey())
{
    // With `pathlen:0` the authority may sign server certificates but no further authorities below
    // it.
    authority_ = newCertificate(authorityKey_, "norved sandbox authority",
                                {{NID_basic_constraints, "critical,CA:TRUE,pathlen:0"},
                                 {NID_key_usage, "critical,keyCertSign,cRLSign"},
                                 {NID_subject_key_identifier, "hash"}},
                                nullptr, nullptr);
    // Needs `authority_` finished, for its name and key identifier. The entry is of type IP
    // because clients do not match an address against DNS entries.
    server_ = newServerCertificate(serverKey_, "127.0.0.1", "IP:127.0.0.1", authority_, authorityKey_);
}

Authority::~Authority()
{
    X509_free(server_);
    EVP_PKEY_free(serverKey_);
    X509_free(authority_);
    EVP_PKEY_free(authorityKey_);
}

QByteArray Authority::certificatePem() const
{
    return pemOf([this](BIO *memory) { return PEM_write_bio_X509(memory, authority_); });
}

Authority::Issued Authority::issue(const QString &dnsName) const
{
    EVP_PKEY *key = newKey();
    X509 *certificate =
        newServerCertificate(key, qPrintable(dnsName), qPrintable("DNS:" + dnsName), authority_, authorityKey_);
    Issued issued{.keyPem = pemOf([key](BIO *memory) {
                      return PEM_write_bio_PrivateKey(memory, key, nullptr, nullptr, 0, nullptr, nullptr);
                  }),
                  .certificatePem =
                      pemOf([certificate](BIO *memory) { return PEM_write_bio_X509(memory, certificate); })};
    // `issued` holds PEM copies by now, so neither object is needed any longer.
    X509_free(certificate);
    EVP_PKEY_free(key);
    return issued;
}

} // namespace sandbox
