#include "Common/Jid.h"

#include "Common/Endpoints.h"

bool isOwnDomain(const QString &jid)
{
    // The resource goes first: it is the sender's to choose, and may hold an "@".
    const QStringView bare = QStringView(jid).left(jid.indexOf('/'));
    const QStringView domain = bare.sliced(bare.indexOf('@') + 1);
    const QString host = IM_SERVER_HOST;
    return domain.compare(host, Qt::CaseInsensitive) == 0 || domain.endsWith(QString('.' + host), Qt::CaseInsensitive);
}
