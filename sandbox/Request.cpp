#include "sandbox/Request.h"

namespace sandbox {

namespace {

QString decode(const QByteArray &encoded, bool plusIsBlank)
{
    QByteArray bytes("");
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        bool isEscape = false;
        const int byte = encoded[i] == '%' && i + 2 < encoded.size() ? encoded.mid(i + 1, 2).toInt(&isEscape, 16) : 0;
        bytes += isEscape ? char(byte) : plusIsBlank && encoded[i] == '+' ? ' ' : encoded[i];
        i += isEscape ? 2 : 0;
    }
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

} // namespace

Fields parseFields(const QByteArray &encoded)
{
    Fields fields;
    for (const QByteArray &pair : encoded.split('&')) {
        const qsizetype equals = pair.contains('=') ? pair.indexOf('=') : pair.size();
        if (!pair.isEmpty())
            fields.append({decode(pair.left(equals), true), decode(pair.mid(equals + 1), true)});
    }
    return fields;
}

QString decodeOnceMore(const QString &value)
{
    return decode(value.toUtf8(), false);
}

QString Request::param(const QString &name) const
{
    Fields all = form;
    for (const Part &part : parts) {
        if (part.fileName.isEmpty())
            all.append({part.name, QString::fromUtf8(part.data.constData(), part.data.size())});
    }
    for (const auto &[key, value] : all + query) {
        if (key == name)
            return value;
    }
    return {};
}

} // namespace sandbox
