#pragma once

#include "Common/Time.h"
#include "Model/KNMessage.h"

#include <QColor>

/// What the rows and bars of a conversation have in common.
namespace MessageStyle {

inline constexpr int captionSize = 11;
inline constexpr QColor muted{142, 142, 147};
inline constexpr QColor bar{250, 250, 250};
/// The time of a message that could not be sent.
inline constexpr QColor failed{255, 0, 0};
/// The typing field's border.
inline constexpr QColor inputBorder{200, 200, 205};
/// The send button's title while there is something to send.
inline constexpr QColor send{1, 122, 255};
/// The lines of the bar under the messages list: red, green and blue 0.88.
inline constexpr QColor barLine{224, 224, 224};
/// A notice card's border and rule: red, green and blue 0.9.
inline constexpr QColor noticeBorder{230, 230, 230};

/// Empty for a message of the last minute.
inline QString timeText(const KNMessage &message)
{
    const QString text = friendlyTimeText(message.createTime, true);
    return text == u"刚刚" ? QString() : text;
}

} // namespace MessageStyle
