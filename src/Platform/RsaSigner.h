#pragma once

#include <QString>
#include <optional>

namespace RsaSigner {

/// The PKCS #1 v1.5 signature over the SHA-1 of `text` in UTF-8, as percent-encoded Base64. `privateKey` is the Base64
/// between a PEM file's first and last line. None, with a line in the log, when the key cannot be used.
std::optional<QString> sign(const QString &text, const QString &privateKey);

} // namespace RsaSigner
