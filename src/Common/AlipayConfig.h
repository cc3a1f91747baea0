#pragma once

#include "Common/Endpoints.h"

/// The merchant that signs orders on this device, and the scheme by which a wallet returns.
namespace AlipayConfig {

inline constexpr DeployedText partner{&Deployment::merchantId};
inline constexpr DeployedText seller{&Deployment::merchantId};
inline constexpr DeployedText privateKey{&Deployment::merchantPrivateKey};
inline constexpr QLatin1String appScheme{"norved"};

} // namespace AlipayConfig
