#pragma once

#include "Service/KNBaseService.h"

/// Tells the platform which identity has signed in, and on what.
class KNReportService : public KNBaseService, public Shared<KNReportService> {
public:
    void uploadClientMsg(std::function<void(bool success)> done);
};
