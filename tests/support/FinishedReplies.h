#pragma once

#include <QCoreApplication>
#include <QNetworkReply>
#include <QSet>

/// Counts the replies that have finished, whichever object made them: each is found as the event loop first delivers
/// to it, and its finish is counted after whatever its maker does on it.
struct FinishedReplies : QObject {
    int count = 0;
    QSet<QObject *> seen;

    FinishedReplies() { QCoreApplication::instance()->installEventFilter(this); }
    ~FinishedReplies() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *) override
    {
        if (auto *reply = qobject_cast<QNetworkReply *>(watched); reply && !seen.contains(reply)) {
            seen.insert(reply);
            connect(reply, &QNetworkReply::finished, this, [this] { ++count; });
            connect(reply, &QObject::destroyed, this, [this, reply] { seen.remove(reply); });
        }
        return false;
    }
};
