#pragma once

#include <QString>

inline constexpr QLatin1String PAY_STATUS_PAID{"9000"};
inline constexpr QLatin1String PAY_STATUS_PROCESSING{"8000"};
inline constexpr QLatin1String PAY_STATUS_FAILED{"4000"};
inline constexpr QLatin1String PAY_STATUS_CANCELLED{"6001"};
inline constexpr QLatin1String PAY_STATUS_NO_NETWORK{"6002"};

/// How a payment in the wallet ended.
struct KNPayResult {
    QString resultStatus;
    /// The wallet's own account of it.
    QString result;

    /// For the log, which must not hold `result`.
    QString description() const
    {
        return "{resultStatus=" + resultStatus + ", result=" + (result.isEmpty() ? "}" : "***}");
    }
};
