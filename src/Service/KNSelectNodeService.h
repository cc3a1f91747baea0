#pragma once

#include "Dao/KNSelectNodeDao.h"
#include "Service/KNBaseService.h"

/// Loads the person picker's organisation trees, one type at a time.
class KNSelectNodeService : public KNBaseService, public Shared<KNSelectNodeService> {
public:
    /// A failed fetch still succeeds, with what is stored; only a change of identity is a failure.
    using Completion = std::function<void(bool success, const QList<KNSelectNode> &nodes)>;

    /// Completes with the stored tree: at once, or after a fetch when `force` is set, nothing is stored or the last
    /// fetch is twelve hours old.
    void loadSelectNodes(const QString &type, bool force, Completion done);
    void loadLocalSelectNodes(const QString &type, const Completion &done);
    /// Runs the type's chain of requests and replaces its tree, or on a failure leaves it. Members that are still
    /// there stay selected. An unknown type fails at once.
    void requestSelectNodes(const QString &type, std::function<void(bool ok)> done);

    static QString updateStampName(const QString &type) { return LUI_SELECT_PERSON_LAST_UPDATE_TIME + '_' + type; }

private:
    /// The items of each reply so far.
    using Replies = QList<QList<Json>>;

    void requestStep(const QString &type, Replies replies, std::function<void(bool)> done);
    bool replaceTree(const QString &type, const Replies &replies);

    KNSelectNodeDao &selectNodeDao = KNSelectNodeDao::sharedInstance();
};
