#include "Platform/Http.h"
#include "Platform/Clock.h"
#include "Platform/MainQueue.h"
#include "Platform/Timer.h"
#include "sandbox/Authority.h"
#include "sandbox/Server.h"
#include "support/FinishedReplies.h"
#include "support/TestRoot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <list>

using sandbox::Reply;

namespace {

struct HttpTest : testing::Test {
    TestRoot root;
    sandbox::Server server;
    Http &http = Http::sharedInstance();
    QList<HttpReply> replies;
    const Http::Completion keep = [this](const HttpReply &reply) { replies << reply; };

    static constexpr int posts = 3;

    HttpTest() { server.start(); }
    void postAsARequestEnds(const std::function<void()> &start, const std::function<void()> &endItAndPost);
    QString url(const QString &path) const { return "http://127.0.0.1:" + QString::number(server.port()) + path; }
    HttpReply next()
    {
        EXPECT_TRUE(replies.isEmpty()) << "completed before returning, or twice";
        return waitFor([this] { return !replies.isEmpty(); }) ? replies.takeFirst() : HttpReply{-1};
    }
};

} // namespace

TEST_F(HttpTest, FormsArriveExactlyAsGiven)
{
    const Form form = {{"hash", "4QrcOUm6Wau+VuBX8g/IPg=="}, {"twice", "a%20b"}, {"名", "a b&c=d"}, {"empty", ""}};
    http.post(url("/form"), form, keep);
    next();
    EXPECT_EQ(server.last("/form").form, form);
}

TEST_F(HttpTest, PartsKeepTheirOrderAndBytes)
{
    const QByteArray binary("\0\r\n--\xff", 6);
    http.upload(url("/up"), {{"z", "备注"}, {"file", binary, "a\".jpg", "image/jpeg"}, {"a", ""}}, keep);
    next();
    const auto parts = server.last("/up").parts;
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].name + parts[1].name + parts[2].name, "zfilea");
    EXPECT_EQ(parts[1].data, binary);
    EXPECT_EQ(parts[1].fileName, "a%22.jpg");
}

TEST_F(HttpTest, AnErrorStatusKeepsItsBodyAndCookiesAreKept)
{
    server.replace("/a", Reply{500, "why", "text/plain", {{"Set-Cookie", "id=7; Path=/"}}});
    http.get(url("/a"), keep);
    const HttpReply reply = next();
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.body, "why");
    http.get(url("/b"), keep);
    EXPECT_EQ(next().status, 404);
    EXPECT_EQ(server.last("/b").headers["cookie"], "id=7");
}

TEST_F(HttpTest, WhatBringsNoWholeResponseIsStatusZero)
{
    server.replace("/broken", Reply::broken());
    server.replace("/away", Reply{302, {}, "text/plain", {{"Location", "file:///etc/passwd"}}});
    for (const QString &address : {url("/broken?access_token=sesame"), url("/away"), QString("file:///etc/passwd"),
                                   QString("http://["), QString()}) {
        http.get(address, keep);
        const HttpReply reply = next();
        EXPECT_EQ(reply.status, 0) << address.toStdString();
        EXPECT_EQ(reply.body, "");
    }
    EXPECT_FALSE(root.logged("sesame"));
}

TEST_F(HttpTest, ASilentServerIsGivenSixtySeconds)
{
    server.hold("/slow");
    http.get(url("/slow"), keep);
    ASSERT_TRUE(waitFor([&] { return server.heldCount() == 1; }));
    Clock::sharedInstance().advance(59'999);
    EXPECT_TRUE(replies.isEmpty());
    Clock::sharedInstance().advance(1);
    ASSERT_TRUE(waitFor([&] { return replies.size() == 1; }));
    EXPECT_EQ(replies[0].status, 0);
}

// Qt starts a request through an event that it queues when the request is made. When another request to the host was
// aborted before posts made in the same turn had started, Qt left one of them unsent once in a few thousand rounds on a
// busy machine; so the abort, and the request's end, wait until what that turn queued has run. In each round `start`
// starts a request to "/late", which the server never answers, and which is caught at another step of its connecting
// each time (the first before it has started); then `endItAndPost` ends it and posts three times to "/held" in one
// turn.
void HttpTest::postAsARequestEnds(const std::function<void()> &start, const std::function<void()> &endItAndPost)
{
    constexpr int rounds = 300;
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        server.forgetRequests();
        server.hold("/late");
        server.hold("/held");
        start();
        QElapsedTimer started;
        started.start();
        while (started.nsecsElapsed() < round % 15 * 100'000)
            QCoreApplication::processEvents();
        endItAndPost();
        // Queued as Qt's starts of the posts were, after them.
        std::optional<bool> endedFirst;
        MainQueue::post([&] { endedFirst = !replies.isEmpty(); });
        ASSERT_TRUE(waitFor([&] { return endedFirst.has_value(); }));
        EXPECT_FALSE(*endedFirst) << "round " << round << ": the request ended before what its turn queued had run";
        EXPECT_TRUE(waitFor([&] { return server.count("/held") == posts; }, 10'000))
            << "round " << round << ": " << server.count("/held") << " of " << posts << " posts arrived";
        server.release("/held");
        ASSERT_TRUE(waitFor([&] { return replies.size() == posts + 1; }, 10'000));
        replies.clear();
        server.release("/late");
    }
}

// The friend-request poll posts every 20 seconds, so a minute's jump posts three times in the turn in which an older
// request times out.
TEST_F(HttpTest, PostsMadeAsAnotherRequestTimesOutAreAllSent)
{
    postAsARequestEnds(
        [&] {
            http.post(url("/late"), {{"page", "1"}}, keep);
        },
        [&] {
            Timer poll;
            poll.start(60'000 / posts, [&] { http.post(url("/held"), {{"page", "1"}}, keep); });
            Clock::sharedInstance().advance(60'000);
        });
}

// A picture whose row scrolls away is cancelled in the turn in which the rows that come into view ask for theirs, and
// so may a clip whose player goes.
TEST_F(HttpTest, PostsMadeAsAnotherRequestIsCancelledAreAllSent)
{
    Http::RequestId late = 0;
    const auto cancelAndPost = [&] {
        http.cancel(late);
        for (int post = 0; post < posts; ++post)
            http.post(url("/held"), {{"page", "1"}}, keep);
    };
    postAsARequestEnds([&] { late = http.get(url("/late"), keep); }, cancelAndPost);
    postAsARequestEnds(
        [&] {
            late = http.stream(url("/late"), {},
                               {.began = [](int, qint64, qint64, const HttpVersion &) {},
                                .arrived = [](const QByteArray &) { return true; },
                                // Counted as a request's completion is.
                                .ended = [&](bool whole) { replies << HttpReply{whole ? -1 : 0}; }});
        },
        cancelAndPost);
}

// Also one cancelled at the end of a redirect.
TEST_F(HttpTest, ACancelledRequestCompletesOnceLaterWithoutAResponse)
{
    server.replace("/found", Reply{302, {}, "text/plain", {{"Location", "/slow"}}});
    for (const char *path : {"/slow", "/found"}) {
        SCOPED_TRACE(path);
        server.hold("/slow");
        const Http::RequestId request = http.get(url(path), keep);
        ASSERT_TRUE(waitFor([&] { return server.heldCount() == 1; }));
        http.cancel(request);
        EXPECT_EQ(http.pendingCount(), 0);
        EXPECT_EQ(next().status, 0);
        http.cancel(request);
        server.release("/slow");
        EXPECT_FALSE(waitFor([&] { return !replies.isEmpty(); }, 200));
    }
}

TEST_F(HttpTest, AStreamAnswersItsRangeAndWaitsWhileItsReaderIsFull)
{
    const QByteArray body = QByteArray(3 * 1024 * 1024, 'a') + "end";
    server.replace("/big", Reply{200, body, "application/octet-stream"});
    QByteArray read;
    std::pair<qint64, qint64> range;
    std::optional<bool> whole;
    bool full = false;
    const Http::RequestId request = http.stream(url("/big"), "bytes=1000-",
                                                {.began =
                                                     [&](int status, qint64 offset, qint64 total, const HttpVersion &) {
                                                         range = {status == 206 ? offset : -1, total};
                                                     },
                                                 .arrived =
                                                     [&](const QByteArray &bytes) {
                                                         read += bytes;
                                                         // Full once, at a megabyte.
                                                         return full || !(full = read.size() >= 1024 * 1024);
                                                     },
                                                 .ended = [&](bool ended) { whole = ended; }});
    ASSERT_TRUE(waitFor([&] { return full; }));
    EXPECT_EQ(range, std::pair(qint64(1000), body.size()));
    EXPECT_FALSE(waitFor([&] { return read.size() > 1024 * 1024 + 64 * 1024; }, 200)) << "read on while full";
    http.resume(request);
    ASSERT_TRUE(waitFor([&] { return whole.has_value(); }));
    EXPECT_TRUE(*whole);
    EXPECT_EQ(read, body.sliced(1000));
}

// A paused stream waits for as long as its reader holds it. Once it reads on, a server that has nothing more to send
// is given sixty seconds, as any request is.
TEST_F(HttpTest, AStreamWaitsForItsReaderAndIsGivenSixtySecondsOnceItReadsOn)
{
    QTcpServer school;
    ASSERT_TRUE(school.listen(QHostAddress::LocalHost));
    const QByteArray sent(100 * 1024, 'v');
    qint64 read = 0;
    std::optional<bool> whole;
    const Http::RequestId request =
        http.stream("http://127.0.0.1:" + QString::number(school.serverPort()) + "/clip", "bytes=0-",
                    {.began = [](int, qint64, qint64, const HttpVersion &) {},
                     .arrived =
                         [&](const QByteArray &bytes) {
                             read += bytes.size();
                             return read < sent.size();
                         },
                     .ended = [&](bool ended) { whole = ended; }});
    ASSERT_TRUE(waitFor([&] { return school.hasPendingConnections(); }));
    QTcpSocket *peer = school.nextPendingConnection();
    ASSERT_TRUE(waitFor([&] { return peer->canReadLine(); }));
    peer->write("HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-1048575/1048576\r\nContent-Length: "
                "1048576\r\n\r\n" +
                sent);
    // The reader holds the stream on the last byte that the server sends, so nothing is on its way after it.
    ASSERT_TRUE(waitFor([&] { return read == sent.size(); }));
    Clock::sharedInstance().advance(600'000);
    http.resume(request);
    Clock::sharedInstance().advance(59'999);
    EXPECT_FALSE(waitFor([&] { return whole.has_value(); }, 200));
    Clock::sharedInstance().advance(1);
    ASSERT_TRUE(waitFor([&] { return whole.has_value(); }));
    EXPECT_FALSE(*whole);
    EXPECT_EQ(read, sent.size());
}

// What a sign-in's alert says of its certificate follows how the last request to the address that it asked for ended.
TEST_F(HttpTest, ACertificateRefusalIsNotedUnderTheAddressAskedForUntilARequestToItEndsOtherwise)
{
    sandbox::Server untrusted;
    untrusted.useTls(std::make_shared<const sandbox::Authority>());
    ASSERT_TRUE(untrusted.start());
    const int port = untrusted.port();
    const QString secure = "https://127.0.0.1:" + QString::number(port) + "/a";
    server.replace("/away", Reply{307, {}, "text/plain", {{"Location", secure}}});

    http.get(secure, keep);
    EXPECT_EQ(next().status, 0);
    EXPECT_TRUE(http.refusedCertificate(secure));
    http.get(url("/away"), keep);
    next();
    EXPECT_TRUE(http.refusedCertificate(url("/")));

    // A server that is down.
    untrusted.stop();
    http.get(secure, keep);
    next();
    EXPECT_FALSE(http.refusedCertificate(secure));
    ASSERT_TRUE(untrusted.start(port));
    http.get(secure, keep);
    next();
    EXPECT_TRUE(http.refusedCertificate(secure));

    // One that does not answer.
    untrusted.stop();
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, quint16(port)));
    http.get(secure, keep);
    ASSERT_TRUE(waitFor([&] { return silent.hasPendingConnections(); }));
    Clock::sharedInstance().advance(60'000);
    EXPECT_EQ(next().status, 0);
    EXPECT_FALSE(http.refusedCertificate(secure));

    EXPECT_TRUE(http.refusedCertificate(url("/")));
    server.restore("/away");
    http.get(url("/away"), keep);
    EXPECT_EQ(next().status, 404);
    EXPECT_FALSE(http.refusedCertificate(url("/")));
}

// A stream reached through a redirect keeps what a direct one has: its range and the version it is asked of, and a
// reader that holds it paused holds the school too, with no more than the buffers on the way between them. The cases
// run side by side, since a connection is seen to stand still only after the school's write time-out.
TEST_F(HttpTest, AStreamBehindARedirectAnswersItsRangeAndHoldsTheSchoolWhileItsReaderIsFull)
{
    const QByteArray clip = distinctBytes(64 * 1024 * 1024);
    constexpr qint64 from = 16 * 1024 * 1024, readBeforePause = 1024 * 1024;
    const QByteArray range = "bytes=" + QByteArray::number(from) + '-', version = "\"v1\"";
    struct Case {
        const char *asked, *clip;
        std::shared_ptr<sandbox::Traffic> traffic = std::make_shared<sandbox::Traffic>();
        QList<std::tuple<int, qint64, qint64, HttpVersion>> began;
        QByteArray read;
        QList<bool> ended;
        Http::RequestId request = 0;
    };
    Case cases[] = {{"/one/clip", "/one/clip"}, {"/two/found", "/two/clip"}, {"/three/shelf/moved", "/three/clip"}};
    server.replace("/two/found", Reply{302, {}, "text/plain", {{"Location", url("/two/clip")}}});
    server.replace("/three/shelf/moved", Reply{307, {}, "text/plain", {{"Location", "../clip"}}});
    bool holds = true;
    for (Case &one : cases) {
        one.traffic->closesStanding = false;
        server.replace(one.clip, Reply{200, clip, "video/mp4", {{"ETag", version}}, 0, one.traffic});
        one.request = http.stream(url(one.asked), range,
                                  {.began =
                                       [&one](int status, qint64 offset, qint64 total, const HttpVersion &named) {
                                           one.began.append({status, offset, total, named});
                                       },
                                   .arrived =
                                       [&one, &holds](const QByteArray &bytes) {
                                           one.read += bytes;
                                           return !holds || one.read.size() < readBeforePause;
                                       },
                                   .ended = [&one](bool whole) { one.ended << whole; }},
                                  HttpVersion{version});
    }
    for (Case &one : cases) {
        SCOPED_TRACE(one.asked);
        ASSERT_TRUE(waitFor([&] { return one.traffic->standing > 0 || one.traffic->finished > 0; }));
        EXPECT_EQ(one.traffic->standing, 1)
            << "the school sent " << one.traffic->written << " bytes to a paused reader";
        EXPECT_LT(one.traffic->written, 16 * 1024 * 1024);
        EXPECT_EQ(server.last(one.asked).headers["if-range"], version);
        EXPECT_EQ(server.last(one.clip).headers["range"], range);
        EXPECT_EQ(server.last(one.clip).headers["if-range"], version);
    }
    holds = false;
    for (Case &one : cases) {
        SCOPED_TRACE(one.asked);
        http.resume(one.request);
        ASSERT_TRUE(waitFor([&] { return !one.ended.isEmpty(); }));
        EXPECT_EQ(one.ended, QList{true});
        EXPECT_EQ(one.began, (QList{std::tuple(206, from, clip.size(), HttpVersion{version})}));
        EXPECT_TRUE(one.read == clip.sliced(from)) << one.read.size() << " bytes read";
        EXPECT_EQ(server.count(one.clip), 1);
    }
}

// A stream or a request is led neither from https to plain http nor to another scheme, nor on without end, nor
// anywhere by a redirect that names no address; a hop whose certificate does not check out says so as any request
// does. Each ends the stream, not whole, or the request without a response, and what it would have asked is never
// asked.
TEST_F(HttpTest, AStreamOrARequestEndsWhereItsRedirectMayNotBeFollowed)
{
    const auto authority = std::make_shared<const sandbox::Authority>();
    sandbox::Server secure, untrusted;
    secure.useTls(authority);
    untrusted.useTls(std::make_shared<const sandbox::Authority>());
    ASSERT_TRUE(secure.start() && untrusted.start());
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    const auto distrust = qScopeGuard([before = trusting] { QSslConfiguration::setDefaultConfiguration(before); });
    trusting.addCaCertificate(QSslCertificate(authority->certificatePem()));
    QSslConfiguration::setDefaultConfiguration(trusting);
    const auto secureUrl = [](const sandbox::Server &school, const QString &path) {
        return "https://127.0.0.1:" + QString::number(school.port()) + path;
    };
    QFile secret(root.scratchPath("secret"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly) && secret.write("secret") == 6);
    secret.close();
    const auto to = [](const QString &location) { return Reply{302, {}, "text/plain", {{"Location", location}}}; };
    secure.replace("/down", to(url("/plain?access_token=sesame")));
    server.replace("/file", to(QUrl::fromLocalFile(secret.fileName()).toString()));
    server.replace("/loop", to("/loop?access_token=sesame"));
    server.replace("/nowhere", Reply{302, {}, "text/plain"});
    server.replace("/untrusted", to(secureUrl(untrusted, "/clip")));
    struct Case {
        QString asked;
        std::function<bool()> keptOut = [] { return true; };
        QString logged;
    };
    const QList<Case> cases = {
        {secureUrl(secure, "/down?access_token=sesame"), [&] { return server.count("/plain") == 0; },
         "127.0.0.1/down redirects to http://127.0.0.1/plain, which is not followed"},
        {url("/file"), [] { return true; }, "127.0.0.1/file redirects to file://"},
        {url("/loop?access_token=sesame"),
         [&] { return server.count("/loop") == QNetworkRequest().maximumRedirectsAllowed() + 1; },
         "127.0.0.1/loop redirects to http://127.0.0.1/loop, once too often"},
        {url("/nowhere"), [] { return true; }, "127.0.0.1/nowhere redirects to no address"},
        {url("/untrusted"), [&] { return untrusted.count("/") == 0; }, "127.0.0.1 has no certificate that checks out"},
    };
    std::list<QList<bool>> ends;
    for (const bool stream : {true, false}) {
        for (const Case &one : cases) {
            SCOPED_TRACE((stream ? "stream " : "get ") + one.asked.toStdString());
            server.forgetRequests();
            root.log.clear();
            if (stream) {
                bool began = false;
                QByteArray read;
                QList<bool> &ended = ends.emplace_back();
                http.stream(one.asked, "bytes=0-",
                            {.began = [&](int, qint64, qint64, const HttpVersion &) { began = true; },
                             .arrived =
                                 [&](const QByteArray &bytes) {
                                     read += bytes;
                                     return true;
                                 },
                             .ended = [&](bool whole) { ended << whole; }});
                ASSERT_TRUE(waitFor([&] { return !ended.isEmpty(); }));
                EXPECT_FALSE(began);
                EXPECT_EQ(read, "");
            } else {
                http.get(one.asked, keep);
                const HttpReply reply = next();
                EXPECT_EQ(reply.status, 0);
                EXPECT_EQ(reply.body, "");
            }
            EXPECT_TRUE(one.keptOut());
            EXPECT_TRUE(root.logged(one.logged)) << root.log.join('\n').toStdString();
            EXPECT_FALSE(root.logged("sesame"));
        }
        // A stream leaves it alone; the get that ended for the certificate, last, was noted.
        EXPECT_EQ(http.refusedCertificate(url("/")), !stream);
    }
    EXPECT_THAT(ends, testing::Each(QList{false}));
}

// Each hop of a redirect is given sixty seconds of its own without progress, however long the redirect itself took: a
// request or a stream that a school leads on to a host that never answers ends as one that got no response.
TEST_F(HttpTest, AHopThatNeverAnswersIsGivenSixtySecondsOfItsOwn)
{
    server.replace("/away", Reply{302, {}, "text/plain", {{"Location", url("/silent")}}});
    for (const bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "stream" : "get");
        server.forgetRequests();
        server.hold("/away");
        server.hold("/silent");
        // Whether it ended with a response, whole for a stream.
        std::optional<bool> answered;
        if (stream)
            http.stream(url("/away"), "bytes=0-",
                        {.began = [](int, qint64, qint64, const HttpVersion &) {},
                         .arrived = [](const QByteArray &) { return true; },
                         .ended = [&](bool whole) { answered = whole; }});
        else
            http.get(url("/away"), [&](const HttpReply &reply) { answered = reply.status != 0; });
        ASSERT_TRUE(waitFor([&] { return server.heldCount() == 1; }));
        Clock::sharedInstance().advance(30'000);
        server.release("/away");
        ASSERT_TRUE(waitFor([&] { return server.count("/silent") == 1 && server.heldCount() == 1; }));
        Clock::sharedInstance().advance(59'999);
        EXPECT_FALSE(waitFor([&] { return answered.has_value(); }, 200));
        Clock::sharedInstance().advance(1);
        ASSERT_TRUE(waitFor([&] { return answered.has_value(); }));
        EXPECT_FALSE(*answered);
        server.release("/silent");
    }
}

// Each hop of a redirect, whether Qt or the stream leads it, carries just the cookies that the jar holds for its own
// address: none of the host that redirected, none scoped to another path of the same host. 127.0.0.1 and localhost are
// two hosts to the jar; the one has a cookie for all its paths, the other one for "/private" only.
TEST_F(HttpTest, EachHopOfARedirectCarriesJustTheCookiesOfItsOwnAddress)
{
    sandbox::Server other;
    ASSERT_TRUE(other.start());
    const auto at = [&](const sandbox::Server &school, const QString &path) {
        return QString(&school == &server ? "http://127.0.0.1:" : "http://localhost:") +
               QString::number(school.port()) + path;
    };
    const auto cookie = [](const QString &setCookie) {
        return Reply{200, "set", "text/plain", {{"Set-Cookie", setCookie}}};
    };
    server.replace("/login", cookie("session=s3cret; Path=/"));
    other.replace("/private/login", cookie("zone=inner; Path=/private"));
    http.get(at(server, "/login"), keep);
    next();
    http.get(at(other, "/private/login"), keep);
    next();

    struct Case {
        bool stream;
        sandbox::Server *from;
        QString asked;
        sandbox::Server *to;
        QString landed;
        QString askedWith, landedWith;
    };
    const QList<Case> cases = {
        {true, &server, "/away.mp4", &other, "/clip.mp4", "session=s3cret", ""},
        {false, &server, "/away", &other, "/page", "session=s3cret", ""},
        {true, &other, "/private/away.mp4", &other, "/public/clip.mp4", "zone=inner", ""},
        {false, &other, "/private/away", &other, "/public/page", "zone=inner", ""},
        // Each host's own, at the end of a redirect and directly.
        {true, &server, "/to/private.mp4", &other, "/private/clip.mp4", "session=s3cret", "zone=inner"},
        {false, &other, "/private/to/here", &server, "/here", "zone=inner", "session=s3cret"},
        {true, &other, "/private/direct.mp4", &other, "/private/direct.mp4", "zone=inner", "zone=inner"},
        {false, &server, "/direct", &server, "/direct", "session=s3cret", "session=s3cret"},
    };
    for (const Case &one : cases) {
        SCOPED_TRACE((one.stream ? "stream " : "get ") + one.asked.toStdString());
        sandbox::Server &from = *one.from, &to = *one.to;
        to.replace(one.landed, Reply{200, "clip", "video/mp4"});
        if (one.landed != one.asked)
            from.replace(one.asked, Reply{302, {}, "text/plain", {{"Location", at(to, one.landed)}}});
        if (one.stream) {
            QList<bool> ended;
            http.stream(at(from, one.asked), "bytes=0-",
                        {.began = [](int, qint64, qint64, const HttpVersion &) {},
                         .arrived = [](const QByteArray &) { return true; },
                         .ended = [&](bool whole) { ended << whole; }});
            ASSERT_TRUE(waitFor([&] { return !ended.isEmpty(); }));
            EXPECT_EQ(ended, QList{true});
        } else {
            http.get(at(from, one.asked), keep);
            EXPECT_EQ(next().body, "clip");
        }
        EXPECT_EQ(from.last(one.asked).headers.value("cookie"), one.askedWith);
        ASSERT_EQ(to.count(one.landed), 1);
        EXPECT_EQ(to.last(one.landed).headers.value("cookie"), one.landedWith);
    }
}

// As a browser does, a 307 or a 308 asks the next address as the first was asked, a post with its form; any other
// redirect asks it with a plain GET.
TEST_F(HttpTest, APostIsLedOnWithItsFormOnlyByA307OrA308)
{
    const Form form = {{"name", "王"}, {"page", "2"}};
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        server.forgetRequests();
        server.replace("/moved", Reply{status, {}, "text/plain", {{"Location", "/landed"}}});
        server.replace("/landed", Reply{200, "here", "text/plain"});
        http.post(url("/moved"), form, keep);
        EXPECT_EQ(next().body, "here");
        const sandbox::Request landed = server.last("/landed");
        const bool again = status >= 307;
        EXPECT_EQ(landed.method, again ? "POST" : "GET");
        EXPECT_EQ(landed.form, again ? form : Form());
        EXPECT_EQ(landed.headers.contains("content-type"), again);
    }
}

// Its reader holds the stream paused while its reply comes whole and finishes; a cancel then ends it all the same, and
// once. The same behind a redirect, whose first hop has finished too.
TEST_F(HttpTest, ACancelledStreamWhoseReplyFinishedWhileItWasPausedEndsOnceLater)
{
    server.replace("/clip", Reply{200, QByteArray(100 * 1024, 'c'), "video/mp4"});
    server.replace("/found", Reply{302, {}, "text/plain", {{"Location", "/clip"}}});
    struct Case {
        const char *path;
        int hops;
    };
    for (const Case &one : {Case{"/clip", 1}, Case{"/found", 2}}) {
        SCOPED_TRACE(one.path);
        const FinishedReplies finished;
        QList<bool> ended;
        const Http::RequestId request = http.stream(url(one.path), {},
                                                    {.began = [](int, qint64, qint64, const HttpVersion &) {},
                                                     .arrived = [](const QByteArray &) { return false; },
                                                     .ended = [&](bool whole) { ended << whole; }});
        ASSERT_TRUE(waitFor([&] { return finished.count == one.hops; }));
        http.cancel(request);
        EXPECT_EQ(ended, QList<bool>()) << "ended within the cancel";
        ASSERT_TRUE(waitFor([&] { return !ended.isEmpty(); }));
        EXPECT_FALSE(waitFor([&] { return ended.size() > 1; }, 200));
        EXPECT_EQ(ended, QList{false});
    }
}
