#pragma once

#include "Platform/Json.h"
#include "Platform/Root.h"

#include <QNetworkAccessManager>
#include <functional>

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

/// The HTTP client, with one cookie jar. Each request completes exactly once, later, on the main thread. Only http
/// and https are spoken; 60 seconds without progress is a failure.
class Http : public Shared<Http> {
public:
    using Completion = std::function<void(const HttpReply &)>;

    ~Http();

    void get(const QString &url, Completion done);
    /// Every name and value is fully escaped, also one that its caller has encoded already.
    void post(const QString &url, const Form &form, Completion done);
    void upload(const QString &url, const QList<FormPart> &parts, Completion done);

    /// Completes as a request that got no response.
    static void failLater(Completion done);
    static bool isWebAddress(const QString &url);

    int pendingCount() const { return pending_; }

private:
    void send(const QString &url, const QByteArray &contentType, const QByteArray &body, Completion done);

    QNetworkAccessManager manager_;
    int pending_ = 0;
};
