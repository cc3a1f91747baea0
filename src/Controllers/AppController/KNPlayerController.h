#pragma once

#include "Ui/Screen.h"

/// Where a campus video address leads. This client has no player for those streams, and says so.
class KNPlayerController : public Screen {
public:
    void playVideo(const QString &address);

protected:
    void viewDidLoad() override;
};
