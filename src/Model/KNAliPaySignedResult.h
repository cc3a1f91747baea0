#pragma once

#include <QString>

struct KNAliPaySignedResult {
    /// Decoded, and ready for the wallet.
    QString signed_order;
};
