#include "Common/Jid.h"

#include "Common/Endpoints.h"

namespace {

QStringView domainOf(const QString &jid)
{
    // The resource goes first: it is the sender's to choose, and may hold an "@".
    const QStringView bare = QStringView(jid).left(jid.indexOf('/'));
    return bare.sliced(bare.indexOf('@') + 1);
}

} // namespace

bool isOwnDomain(const QString &jid)
{
    const QStringView domain = domainOf(jid);
    const QString host = IM_SERVER_HOST;
    return domain.compare(host, Qt::CaseInsensitive) == 0 || domain.endsWith(QString('.' + host), Qt::CaseInsensitive);
}

bool isRoomDomain(const QString &jid)
{
    const QString host = IM_SERVER_HOST;
    return domainOf(jid).compare(QString(IM_CONFERENCE_INFIX).sliced(1) + host, Qt::CaseInsensitive) == 0;
}
