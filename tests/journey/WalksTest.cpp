/*
 * Holds the screens that the scene graph finds reachable against those named in the random walks'
 * table, and fails for a screen that is neither walked nor excused. The excuses are checked in
 * turn, so the list cannot outlive its reasons.
 */
#include "support/SceneGraph.h"
#include "support/TestApp.h"

namespace {

/// Screens that no walk's list names, and why.
const QHash<QString, const char *> unwalked = {
    {"KNAccountActiveController", "its link on the login screen is hidden"},
    {"KNFindPasswordController", "it lies behind the login screen, where a walk signs in again at once"},
    {"KNModiPasswordController", "it lies behind the login screen, where a walk signs in again at once"},
    {"KNPayCashierController", "the payment walk begins on it"},
    {"KNPersonSelectController", "the picker's walk begins on it"},
    {"KNPayNoticeResultController", "no walk goes on past the wallet's page yet"},
    {"KNPlayerController", "no walk begins at the campus video page yet"},
    {"KNSSQVideoWatchController", "no control opens it: the feed plays a video in its row"},
};

/// The screens that the random walks must lead to, read from the walks' own table.
QSet<QString> walkedScreens()
{
    // Without the file the set is empty, which the test reports as a table not found.
    QFile file(TESTS_SOURCE_DIR "/journey/RandomWalkTest.cpp");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype start = text.indexOf("areas[] = {");
    // Matches quoted words of ASCII letters, digits and underscores that begin with a letter.
    // Chinese labels, `#pay` and addresses fall out. Area names such as "Chat" get in, but do no
    // harm, as the set is only subtracted from the screens.
    static const QRegularExpression name(R"re("([A-Za-z]\w*)")re");
    QSet<QString> screens;
    for (const QRegularExpressionMatch &match : name.globalMatch(text.mid(start, text.indexOf("\n};", start) - start)))
        screens << match.captured(1);
    return screens;
}

} // namespace

TEST(Walks, LeadToEveryScreenThatAUserCanReach)
{
    const TestApp app;
    const SceneGraph graph;
    const QSet<QString> screens = (graph.screens() & graph.reachableFrom(SceneGraph::entries)) - graph.containers();
    const QSet<QString> walked = walkedScreens(), excused(unwalked.keyBegin(), unwalked.keyEnd());
    ASSERT_TRUE(walked.contains("KNChatController")) << "the walks' table was not found";
    EXPECT_THAT(sorted(screens - walked - excused), testing::IsEmpty()) << "a screen that no walk leads to";
    // An entry for KNPlayerController, say, fails here as soon as an area names that screen.
    EXPECT_THAT(sorted(excused - (screens - walked)), testing::IsEmpty()) << "walked, or gone: no longer excused";
}
