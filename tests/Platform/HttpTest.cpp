#include "Platform/Http.h"
#include "Platform/Clock.h"
#include "Platform/MainQueue.h"
#include "Platform/Timer.h"
#include "sandbox/Authority.h"
#include "sandbox/Server.h"
#include "support/TestRoot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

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
                               {.began = [](int, qint64, qint64) {},
                                .arrived = [](const QByteArray &) { return true; },
                                // Counted as a request's completion is.
                                .ended = [&](bool whole) { replies << HttpReply{whole ? -1 : 0}; }});
        },
        cancelAndPost);
}

TEST_F(HttpTest, ACancelledRequestCompletesOnceLaterWithoutAResponse)
{
    server.hold("/slow");
    const Http::RequestId request = http.get(url("/slow"), keep);
    ASSERT_TRUE(waitFor([&] { return server.heldCount() == 1; }));
    http.cancel(request);
    EXPECT_EQ(http.pendingCount(), 0);
    EXPECT_EQ(next().status, 0);
    http.cancel(request);
    server.release("/slow");
    EXPECT_FALSE(waitFor([&] { return !replies.isEmpty(); }, 200));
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
                                                     [&](int status, qint64 offset, qint64 total) {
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
                    {.began = [](int, qint64, qint64) {},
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
