#pragma once

#include <QMap>
#include <QString>

/// The order that the order service created for another application's request.
struct KNDirectPayResult {
    QString order_trade_no;
    QString iden_id;
    QString out_trade_no;
    /// The caller's pairs, as they were posted.
    QMap<QString, QString> callerAppReqBodyData;
};
