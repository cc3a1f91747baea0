#pragma once

#include "Model/KNBaseModel.h"
#include "Platform/Json.h"

/// A comment on a circle post, or a reply to one.
struct KNSSQMessagePl : KNBaseModel {
    struct Person {
        qint64 id = 0;
        QString name;
        QString headUrl;
    };

    qint64 plId = 0;
    qint64 ssqMsgId = 0;
    /// The writer of a plain comment, but in a reply the person who is answered.
    qint64 sender = 0;
    QString senderName;
    QString senderHeadUrl;
    /// The writer of a reply; -1 marks a plain comment.
    qint64 hfSender = 0;
    QString hfSenderName;
    QString hfSenderHeadUrl;
    QString content;
    QString createTime;

    /// None when an id is not an integer.
    static std::optional<KNSSQMessagePl> initWithJson(const Json &json, qint64 ssqMsgId);

    bool isReply() const { return hfSender != -1; }
    Person writer() const;
    /// Makes this a reply when somebody is answered, and a plain comment otherwise.
    void setPeople(const Person &writer, const std::optional<Person> &answered);
};
