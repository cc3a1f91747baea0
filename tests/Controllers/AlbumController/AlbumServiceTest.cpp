/*
 * Calls the album service directly and replaces the server's replies to see which ones count as
 * success. Each call's outcome is flattened into one string, so a table can pair a reply with the
 * text expected. The app is there for its signed-in session, its server and its photo files.
 */
#include "AlbumApp.h"
#include "Service/KNAlbumService.h"

using sandbox::Reply;

TEST(AlbumService, OnlyCode200WithAPageIsASuccessfulUpload)
{
    AlbumApp app;
    // Joining the results makes a second callback visible: it would add another part after a bar
    // and fail the comparison.
    const auto upload = [&](const QString &path) {
        QStringList results;
        KNAlbumService::uploadPhotos(personalAlbum, {}, {path}, [&](bool success, const QString &page) {
            results << (success ? "ok " : "failed") + page;
        });
        EXPECT_TRUE(results.isEmpty());
        app.settle();
        return results.join('|');
    };
    // A file that cannot be read fails before a request is made, as the count of 0 shows.
    EXPECT_EQ(upload(app.libraryPath("missing.jpg")), "failed");
    EXPECT_EQ(app.server.count("Photo/save"), 0);

    const QString ok = "ok " + app.school.url("/norv-oa-mobile/page?a=1");
    // The resultCode in the body decides, as number or as text, and even under HTTP status 500.
    // Code 200 without a msg still fails, because there is no page to return.
    const std::pair<Reply, QString> cases[] = {
        {{200, R"({"resultCode":200,"msg":"page?a=1"})"}, ok},
        {Reply::json(QJsonObject{{"resultCode", "200"}, {"msg", "page?a=1"}}, 500), ok},
        {Reply::result("201", "page"), "failed"},
        {Reply::result("200"), "failed"},
        {Reply::html("<h1>200</h1>"), "failed"},
        {Reply::broken(), "failed"}};
    for (const auto &[reply, expected] : cases) {
        app.server.replace("Photo/save", reply);
        EXPECT_EQ(upload(app.libraryPath(app.photo(1))), expected) << reply.body.constData();
    }
}

TEST(AlbumService, ThemesFollowTheNewThemeEntryUnlessTheReplyIsAnError)
{
    AlbumApp app;
    // A body that is no list still yields the new-theme entry, but an error code in the body, an
    // HTTP error or a broken connection fails. Ids may be numbers or text, and a missing name
    // becomes an empty title.
    const std::pair<Reply, QString> cases[] = {
        {{200, R"([{"id":12,"name":"秋游"},{"id":"13"}])"}, "ok 0=新主题 12=秋游 13="},
        {{200, "[]"}, "ok 0=新主题"},
        {Reply::html("<p>"), "ok 0=新主题"},
        {Reply::result("501", "expired"), "failed"},
        {{500, "[]"}, "failed"},
        {Reply::broken(), "failed"}};
    for (const auto &[reply, expected] : cases) {
        app.server.replace("doselectAlbum", reply);
        QString result;
        KNAlbumService::loadAlbumThemes("三 2", [&](bool success, const QList<AlbumTheme> &themes) {
            result = success ? "ok" : "failed";
            for (const AlbumTheme &theme : themes)
                result += ' ' + theme.id + '=' + theme.title;
        });
        app.settle();
        EXPECT_EQ(result, expected) << reply.body.constData();
    }
    // The token and code travel in the form and not in the address. The code is percent-coded,
    // with its space as %20 and not as a plus.
    const sandbox::Request request = app.server.last("doselectAlbum");
    EXPECT_TRUE(request.query.isEmpty());
    EXPECT_EQ(request.form,
              (sandbox::Fields{{"access_token", KNBaseService::accessToken()}, {"orgCode", "%E4%B8%89%202"}}));
}
