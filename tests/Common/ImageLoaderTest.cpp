/*
 * Loads pictures from a sandbox server through the shared loader and checks both the answers and
 * the number of requests. The steps build on one another, since the final count covers the whole
 * sequence.
 */
#include "Common/ImageLoader.h"
#include "sandbox/School.h"
#include "support/TestRoot.h"

TEST(ImageLoader, KeepsOnlyWhatDecodesAndAlwaysAnswersOnce)
{
    TestRoot root;
    sandbox::School school({.directory = root.scratchPath("school")});
    const auto load = [](const QString &url, int askers = 1) {
        QList<Image> answers;
        for (int i = 0; i < askers; ++i)
            ImageLoader::sharedLoader().imageForUrl(url,
                                                    [&](const Image &image, const QString &) { answers << image; });
        // Asking must return before the first answer comes.
        EXPECT_TRUE(answers.isEmpty());
        EXPECT_TRUE(waitFor([&] { return answers.size() == askers; }));
        return bool(answers.value(0));
    };
    school.server.answer("/photo/", "<html>busy</html>");
    EXPECT_FALSE(load(school.photoUrl(1)));
    school.server.restore("/photo/");
    EXPECT_TRUE(load(school.photoUrl(1), 3));
    // Adds no request: the 4 below is one undecodable reply plus the three joint askers.
    EXPECT_TRUE(load(school.photoUrl(1)));
    // Those who ask together each download it.
    EXPECT_EQ(school.server.count("/photo/"), 4);
    EXPECT_FALSE(load("not an address"));
}
