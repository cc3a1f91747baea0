#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <atomic>
#include <memory>

namespace sandbox {

struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=utf-8";
    QMap<QString, QString> headers;
    /// Above 0: the body goes out at most this fast, answering a range where one is asked for.
    qint64 bytesPerSecond = 0;
    /// Counts what the handler has written of the body, when set.
    std::shared_ptr<std::atomic<qint64>> written;
    /// False: the body goes out whole and chunked, whatever range is asked for.
    bool ranges = true;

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
