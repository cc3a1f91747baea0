#include "support/SceneGraph.h"
#include "support/TestApp.h"

namespace {

/// Scenes that the app keeps although no screen opens them.
const QStringList standAlone = {
    // The circle's web page, to which nothing gives an address.
    "ssqWeb",
    // A second cashier, which does nothing with an order.
    "knResetPwdVerifyController",
    // A developer's page that tries the wallet without the order service.
    "alipayViewController",
};

} // namespace

TEST(Storyboard, MatchesTheSeguesAndScenesThatTheCodeNames)
{
    const TestApp app;
    const SceneGraph graph;
    EXPECT_THAT(graph.complaints, testing::IsEmpty());
}

TEST(Storyboard, EveryScreenCanBeReachedFromWhereAUserComesIn)
{
    const TestApp app;
    const SceneGraph graph;
    QSet<QString> alone;
    for (const QString &scene : standAlone) {
        const QStringList classes = graph.classesOf(scene);
        ASSERT_FALSE(classes.isEmpty()) << scene.toStdString();
        alone += QSet<QString>(classes.begin(), classes.end());
    }
    EXPECT_EQ(sorted(graph.screens() - graph.reachableFrom(SceneGraph::entries)), sorted(alone));
}
