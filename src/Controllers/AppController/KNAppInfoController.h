#pragma once

#include "Model/KNAppInfo.h"
#include "Ui/Screen.h"

class AppGrid;
class RecommendBar;

/// The app centre, the second tab: the user's applications, and a bar that recommends more.
class KNAppInfoController : public Screen, public UnwindTarget {
public:
    void close(const Segue &segue) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;

private:
    void loadAppInfoDatas(bool force);
    void openApp(const KNAppInfo &app);

    AppGrid *grid_ = nullptr;
    RecommendBar *recommendBarView = nullptr;
    int loadsUnderWay_ = 0;
};
