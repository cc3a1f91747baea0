#pragma once

#include "Platform/Json.h"
#include "Platform/Root.h"

#include <QNetworkAccessManager>
#include <QSet>
#include <QUrl>
#include <functional>
#include <optional>

class Timer;

struct HttpReply {
    /// 0 when no complete response arrived.
    int status = 0;
    QByteArray body;

    bool ok() const { return status == 200; }
    Json json() const { return Json::parse(body); }
    QString text() const { return QString::fromUtf8(body); }
};

/// Form fields, sent in this order.
using Form = QList<std::pair<QString, QString>>;

/// One part of a multipart body; a file when it has a file name.
struct FormPart {
    QString name;
    QByteArray data;
    QString fileName;
    QString contentType;
};

/// What tells one version of a resource from another, as a response names it.
struct HttpVersion {
    /// The ETag as sent, "W/" and all for a weak one, and the Last-Modified; each empty where the response has none.
    QByteArray entityTag, lastModified;

    /// What a range may be asked of (If-Range): the strong entity tag, or the date where there is no entity tag at all.
    /// Empty for a weak tag, which names no exact bytes, and for a date beside any tag: HTTP lets neither go there, and
    /// a server may answer either with the whole resource.
    QByteArray ifRange() const;
    /// Whether `other` names another version than this: a validator that both name differs, the tags compared weakly
    /// (W/"a" and "a" are one), and the dates unless both name one strong tag. One that either leaves out tells
    /// nothing.
    bool differsFrom(const HttpVersion &other) const;
    /// This, with each validator that it leaves out and `other` names.
    HttpVersion with(const HttpVersion &other) const;
    bool operator==(const HttpVersion &) const = default;
};

/// What a download hands over as it goes, for a body too large to be held whole. Each runs on the main thread.
struct HttpStream {
    /// Once, when the headers are in: the status, the offset of the first byte (0 unless a range was answered), the
    /// length of the whole resource, -1 when the server does not say, and the version of the resource that the
    /// response names.
    std::function<void(int status, qint64 offset, qint64 total, const HttpVersion &version)> began;
    /// The next bytes. Returning false stops the reading until `Http::resume`, and the server with it.
    std::function<bool(const QByteArray &bytes)> arrived;
    /// Exactly once, also after a cancel: whether the body arrived whole.
    std::function<void(bool whole)> ended;
};

/// The HTTP client, with one cookie jar. Each request completes exactly once, later, on the main thread. Only http
/// and https are spoken; 60 seconds without progress is a failure.
class Http : public Shared<Http> {
public:
    using Completion = std::function<void(const HttpReply &)>;
    /// Names a request, to cancel it; 0 names none.
    using RequestId = quint64;

    ~Http();

    RequestId get(const QString &url, Completion done);
    /// Every name and value is fully escaped, also one that its caller has encoded already.
    void post(const QString &url, const Form &form, Completion done);
    void upload(const QString &url, const QList<FormPart> &parts, Completion done);

    /// A GET whose body is handed over as it arrives; `range` is an HTTP byte range such as "bytes=100-", or empty.
    /// With a `version` that an earlier response named, the range is asked of that version only where the version says
    /// which one If-Range may name: a server whose resource has changed then answers with the whole of the new one
    /// instead. Otherwise it is asked plainly, and only the version that its response names tells what it holds. No
    /// time-out runs while its reader holds it paused. Each hop of a redirect is asked with the same range, version,
    /// buffer and time-outs; one from https to http, or to another scheme, ends it.
    RequestId stream(const QString &url, const QByteArray &range, HttpStream handler, const HttpVersion &version = {});
    /// Reads on where a stream's `arrived` stopped.
    void resume(RequestId request);
    /// Stops the transfer once what the current turn of the event loop has queued has run. The request still
    /// completes once, later, as one that got no response; nothing happens for one that has completed.
    void cancel(RequestId request);

    /// Completes as a request that got no response.
    static void failLater(Completion done);
    static bool isWebAddress(const QString &url);

    /// Whether the last request to the scheme, host and port of `url` that ended got no response because a server's
    /// certificate did not check out, whichever host a redirect led it to. Any other end clears it, but for a failed
    /// handshake without a certificate error of its own, which Qt may give a request that waited behind a refused
    /// one. A cancel and streams leave it alone.
    bool refusedCertificate(const QString &url) const { return refusedOrigins_.contains(originOf(QUrl(url))); }

    /// Requests that have not completed, streams left out: one may stay open, paused, for as long as a video plays.
    int pendingCount() const { return pending_; }

private:
    struct Stream;

    /// What a request's hops share.
    struct Asked {
        RequestId id;
        /// Of the first hop, under which a certificate refusal is noted.
        QString origin;
        int redirectsLeft;
        Completion done;
    };

    RequestId send(const QString &url, const QByteArray &contentType, const QByteArray &body, Completion done);
    /// Asks `request` as the next hop of `asked`: a post where there is a `body`.
    void sendHop(Asked asked, const QNetworkRequest &request, const std::optional<QByteArray> &body);
    /// Arms the time-out of `reply`, which progress restarts where `progressRestarts`.
    static Timer *watch(QNetworkReply *reply, bool progressRestarts = true);
    /// Asks `request` for the stream `id`, as its next hop.
    void openHop(RequestId id, const QNetworkRequest &request);
    /// Opens the hop that the current one redirects to, or ends the stream where it may not be followed.
    void followRedirect(RequestId request);
    void readStream(RequestId request);
    void endStream(RequestId request, bool whole);
    static QString originOf(const QUrl &url);
    /// Notes under the origin that was asked for whether `reply`, which has ended, was refused for a certificate.
    void noteHowItEnded(const QString &askedOrigin, const QNetworkReply &reply);

    QNetworkAccessManager manager_;
    int pending_ = 0;
    RequestId lastRequest_ = 0;
    /// The requests that have not completed and were not cancelled.
    QHash<RequestId, QNetworkReply *> open_;
    QHash<RequestId, std::shared_ptr<Stream>> streams_;
    QSet<QString> refusedOrigins_;
};
