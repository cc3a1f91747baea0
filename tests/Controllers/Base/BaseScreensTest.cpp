#include "Controllers/Base/KNBaseSearchTableViewController.h"
#include "Controllers/Base/KNBaseStaticTableViewController.h"
#include "Controllers/Base/KNBaseViewController.h"
#include "Platform/Clock.h"
#include "support/TestApp.h"

namespace {

// They add no loading of their own, so whatever they ask for as they load, their base asks for.
class BarePlain : public KNBaseViewController {};
class BareTable : public KNBaseTableViewController<QString> {};
class BareSearchTable : public KNBaseSearchTableViewController<QString> {};
class BareStaticTable : public KNBaseStaticTableViewController {};

struct Base {
    const char *name;
    std::function<void(TestApp &)> open;
    bool renews;
};

} // namespace

TEST(BaseScreens, PlainScreensAndTablesRenewAnOldTokenAsTheyLoadAndTheOthersLeaveIt)
{
    const Base bases[] = {
        {"plain", [](TestApp &app) { app.open<BarePlain>(); }, true},
        {"table", [](TestApp &app) { app.open<BareTable>(); }, true},
        {"search table", [](TestApp &app) { app.open<BareSearchTable>(); }, false},
        {"static table", [](TestApp &app) { app.open<BareStaticTable>(); }, false},
    };
    TestApp app;
    app.signIn();
    for (const Base &base : bases) {
        Clock::sharedInstance().jump(12 * 3600 * 1000 + 1);
        const int grants = app.server.count("oauth/token");
        base.open(app);
        EXPECT_EQ(app.server.count("oauth/token") - grants, base.renews ? 1 : 0) << base.name;
        EXPECT_FALSE(app.window().topOverlay()) << base.name;
    }
}
