#pragma once

#include "sandbox/School.h"

struct evp_pkey_st;

namespace sandbox {

/// The order service, a web app that asks for payments, and a wallet in which no money moves.
class PayDesk : public Desk {
public:
    struct Order {
        /// The service's own number, and the caller's.
        QString number;
        QString outTradeNo;
        QString subject;
        QString totalFee;
        QString identityId;
        bool paid = false;
    };

    explicit PayDesk(School &school);

    /// The address by which an application asks for this order to be paid.
    static QString requestUrl(const Order &order);
    static Order sampleOrder() { return {{}, "XF20260316001", "春季校服", "128.00", teacherId}; }

private:
    Reply create(const Request &request);
    Reply signOrder(const Request &request);
    Reply list(const Person &caller) const;
    Reply showWallet(const Request &request);
    Reply pay(const Request &request);

    Order *find(const QString &number);
    /// Null unless the order string is one that was signed here.
    Order *verified(const QString &signedOrder);
    /// The pairs that sign `text`, the same each time. The key is made on first need.
    QString signatureOf(const QString &text);

    School &school_;
    /// Oldest first.
    QList<Order> orders_;
    std::shared_ptr<evp_pkey_st> key_;
};

} // namespace sandbox
