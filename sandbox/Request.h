#pragma once

#include <QMap>
#include <QString>

namespace sandbox {

using Fields = QList<std::pair<QString, QString>>;

/// Splits "a=1&b=2" and decodes each name and value once.
Fields parseFields(const QByteArray &encoded);
/// For values that the client encodes twice.
QString decodeOnceMore(const QString &value);

struct Part {
    QString name;
    QString fileName;
    QString contentType;
    QByteArray data;
};

/// A request as it arrived.
struct Request {
    QString method;
    /// Still percent-encoded, with the query.
    QString target;
    /// Still percent-encoded.
    QString path;
    /// By lower-case name.
    QMap<QString, QString> headers;
    /// Empty for a multipart request.
    QByteArray body;
    Fields query;
    Fields form;
    QList<Part> parts;

    /// The first value of that name in the form, the parts or the query; null when there is none.
    QString param(const QString &name) const;
};

} // namespace sandbox
