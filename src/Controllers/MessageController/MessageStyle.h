#pragma once

#include "Common/Time.h"
#include "Model/KNMessage.h"

#include <QColor>

/// What the rows and bars of a conversation have in common.
namespace MessageStyle {

inline constexpr int captionSize = 11;
inline constexpr QColor muted{142, 142, 147};
inline constexpr QColor bar{250, 250, 250};

/// Empty for a message of the last minute.
inline QString timeText(const KNMessage &message)
{
    const QString text = friendlyTimeText(message.createTime, true);
    return text == u"刚刚" ? QString() : text;
}

} // namespace MessageStyle
