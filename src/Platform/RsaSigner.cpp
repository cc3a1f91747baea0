/*
 * Decodes the key from Base64 to DER, has OpenSSL load it, and signs the text's UTF-8 bytes in one
 * call. A key that does not load, one that is not RSA and a failed signature all fall through to
 * the same end, which clears OpenSSL's errors, writes the log line and returns none.
 */
#include "Platform/RsaSigner.h"

#include "Platform/Log.h"

#include <QUrl>
#include <memory>
#include <openssl/err.h>
#include <openssl/evp.h>

std::optional<QString> RsaSigner::sign(const QString &text, const QString &privateKey)
{
    const QByteArray der = QByteArray::fromBase64(privateKey.toLatin1()), message = text.toUtf8();
    // OpenSSL moves the pointer it is given past what it has read, so it gets this one.
    const auto *cursor = reinterpret_cast<const uchar *>(der.constData());
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(d2i_AutoPrivateKey(nullptr, &cursor, der.size()),
                                                                  EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (key && context && EVP_PKEY_is_a(key.get(), "RSA")) {
        QByteArray signature(EVP_PKEY_get_size(key.get()), 0);
        // Goes in as the room available and comes back as the length written.
        size_t size = signature.size();
        if (EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
            EVP_DigestSign(context.get(), reinterpret_cast<uchar *>(signature.data()), &size,
                           reinterpret_cast<const uchar *>(message.constData()), message.size()) == 1)
            return QString::fromLatin1(signature.toBase64().toPercentEncoding());
    }
    // TLS on this thread would take these errors for its own.
    ERR_clear_error();
    Log::write("rsa_private read error : private key is NULL");
    return {};
}
