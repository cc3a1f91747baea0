#pragma once

#include <QMap>
#include <QString>
#include <optional>

/// An order that is built and signed on this device.
struct AlipayOrder {
    using Field = std::optional<QString>;

    Field partner;
    Field seller;
    Field tradeNO;
    Field productName;
    Field productDescription;
    Field amount;
    Field notifyURL;
    Field service;
    Field paymentType;
    Field inputCharset;
    Field itBPay;
    Field showUrl;
    Field rsaDate;
    Field appID;
    QMap<QString, QString> extraParams;

    /// The order string: key="value" for each field that is present. Nothing is escaped.
    QString description() const;
    /// Fifteen random digits and capital letters.
    static QString generateTradeNO();
};
