#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <atomic>
#include <memory>

namespace sandbox {

/// What the handlers of a paced reply have sent, and how many of them are still sending or have finished.
struct Traffic {
    std::atomic<qint64> written = 0;
    std::atomic<int> sending = 0;
    std::atomic<int> finished = 0;
    /// The handlers whose client has stopped reading for the server's write time-out, five seconds, so that their
    /// connection stands still.
    std::atomic<int> standing = 0;
    /// Whether such a connection is closed, as a web server closes one; otherwise it waits until its client reads on
    /// or the server stops. Looked at once every write time-out.
    std::atomic<bool> closesStanding = true;
    /// Where the body stood when the last connection that stood still was closed: the first byte it did not send.
    std::atomic<qint64> closedAt = -1;
};

struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=utf-8";
    QMap<QString, QString> headers;
    /// Above 0: the body goes out at most this fast, answering a range where one is asked for.
    qint64 bytesPerSecond = 0;
    /// Counts what the handler writes of the body, when set.
    std::shared_ptr<Traffic> traffic;
    /// False: the body goes out whole and chunked, whatever range is asked for. A 206 answers its range itself: its
    /// body and Content-Range go out as they are.
    bool ranges = true;
    /// At or above 0: the connection breaks off once this much of the body has gone out.
    qint64 breaksAfter = -1;

    static Reply json(const QJsonObject &object, int status = 200)
    {
        return {status, QJsonDocument(object).toJson(QJsonDocument::Compact)};
    }
    static Reply json(const QJsonArray &array) { return {200, QJsonDocument(array).toJson(QJsonDocument::Compact)}; }
    /// The platform's usual verdict.
    static Reply result(const QString &code, const QString &message = {})
    {
        return json(QJsonObject{{"resultCode", code}, {"msg", message}});
    }
    static Reply html(const QString &page, int status = 200)
    {
        return {status, page.toUtf8(), "text/html; charset=utf-8"};
    }
    /// The connection breaks before the reply is whole.
    static Reply broken() { return {0}; }
};

} // namespace sandbox
