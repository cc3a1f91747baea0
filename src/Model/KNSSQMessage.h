#pragma once

#include "Model/KNSSQMessagePl.h"
#include "Model/KNSSQMessageZan.h"

#include <QStringList>
#include <memory>

// Kinds of post. "3" and "4" are links with pictures.
inline constexpr QLatin1String SEND_TYPE_PLACEHOLDER{"-1"};
inline constexpr QLatin1String SEND_TYPE_TEXT{"0"};
inline constexpr QLatin1String SEND_TYPE_PICTURES{"1"};
inline constexpr QLatin1String SEND_TYPE_VIDEO{"2"};

/// One post of the teacher-student circle.
struct KNSSQMessage : KNBaseModel {
    static constexpr QLatin1String pictureSeparator{"<>"};

    qint64 ssqMsgId = 0;
    qint64 sender = 0;
    QString senderName;
    QString senderHeadUrl;
    QString senderType;
    QString senderClass;
    QString sendType;
    QString shareInfo;
    QString content;
    QString myMind;
    /// The joined pictures of a picture post; the address of a video or a link.
    QString dataUrl;
    /// The joined pictures of a link.
    QString webimg;
    qint64 zanNum = 0;
    qint64 lyNum = 0;
    /// 1 when the signed-in identity likes the post.
    qint64 isZan = 0;
    /// "yyyy-MM-dd HH:mm:ss" from the server, "yyyyMMddHHmmss" when made here.
    QString createTime;
    QString fileName;
    QList<KNSSQMessageZan> ssqZanList;
    QList<KNSSQMessagePl> ssqPlList;

    /// None when one of the post's own integers is unreadable. An unreadable like or comment costs only itself.
    static std::optional<KNSSQMessage> initWithJson(const Json &json);

    /// Never empty: an empty `dataUrl` is one empty entry.
    QStringList pictures() const { return dataUrl.split(pictureSeparator); }

    /// A counter moved by one, never below 0.
    static qint64 counted(qint64 count, int step);
};

/// Screens share a post, so that what one changes the others see.
using SSQPost = std::shared_ptr<KNSSQMessage>;
using SSQPosts = QList<SSQPost>;
