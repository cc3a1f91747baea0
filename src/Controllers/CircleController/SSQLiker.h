#pragma once

#include "Model/KNSSQMessage.h"
#include "Platform/Root.h"

#include <QSet>
#include <functional>

/// Liking and unliking, for every screen that offers them.
class SSQLiker : public Shared<SSQLiker> {
public:
    /// `outcome` is the text that tells the user.
    using Completion = std::function<void(bool success, const QString &outcome)>;

    /// Likes the post, or unlikes it if it is liked, and changes the post when the platform agrees. While a request
    /// for that post is out, from whichever screen, a further call does nothing and never completes.
    void toggle(const SSQPost &post, const QString &userName, Completion done);

private:
    QSet<qint64> pending_;
};
