#pragma once

#include "Model/KNBaseModel.h"
#include "Platform/Json.h"

/// One like of a circle post.
struct KNSSQMessageZan : KNBaseModel {
    qint64 zanId = 0;
    qint64 sender = 0;
    QString senderName;
    QString senderHeadUrl;
    qint64 ssqMsgId = 0;
    QString createTime;

    /// None when an id is not an integer.
    static std::optional<KNSSQMessageZan> initWithJson(const Json &json, qint64 ssqMsgId);
};
