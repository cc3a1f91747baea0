/*
 * Turns the circle's records into the texts its screens show, fits those texts into labels of a
 * fixed size, and raises short notices. Times pass through one parser before their age is worked
 * out, so both accepted spellings give the same result. The functions keep no state between calls.
 */
#include "Controllers/CircleController/CircleText.h"

#include "Common/Time.h"
#include "Platform/Clock.h"
#include "Ui/Hud.h"
#include "Ui/Screen.h"

QDateTime dateOfCircleTime(const QString &time)
{
    // The end is matched with \z, since $ would also accept a line break after the seconds.
    static const QRegularExpression separated(R"(^(\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)\z)");
    const QRegularExpressionMatch match = separated.match(time);
    // Slicing off the first capture drops the whole match and leaves the six groups: "2024-03-05
    // 08:09:10" becomes "20240305080910". A text of another shape goes to the parser unchanged.
    return dateFromTimeString(match.hasMatch() ? match.capturedTexts().sliced(1).join(QString()) : time);
}

QString getShowTime(const QString &time)
{
    const QDateTime date = dateOfCircleTime(time), now = Clock::now();
    if (!date.isValid())
        return {};
    // A time ahead of this device's clock counts as zero minutes ago rather than a negative
    // number.
    const qint64 minutes = std::max<qint64>(0, date.secsTo(now)) / 60;
    if (minutes < 60)
        return QString::number(minutes) + "分钟前";
    if (minutes < 24 * 60)
        return QString::number(minutes / 60) + "小时前";
    // Counts changes of date, not spans of 24 hours. From Monday 20:00 to Wednesday 02:00 is 30
    // hours but two dates, so it reads "2天前".
    const qint64 days = date.daysTo(now);
    return days < 2 ? "昨天" : QString::number(days) + "天前";
}

QString likerNames(const KNSSQMessage &post)
{
    QStringList names;
    for (const KNSSQMessageZan &like : post.ssqZanList)
        names << like.senderName;
    return names.join(',');
}

QString commentLine(const KNSSQMessagePl &comment)
{
    return (comment.isReply() ? comment.hfSenderName + "回复" : QString()) + comment.senderName + ':' + comment.content;
}

int linesFor(int characters, int charactersALine)
{
    // Division rounded up: 41 characters at 20 a line give (41 + 19) / 20 = 3 lines, and none give
    // 0. The second argument must not be zero.
    return (characters + charactersALine - 1) / charactersALine;
}

void setFittedText(Label *label, QString text, int pixelSize, int lineHeight)
{
    constexpr int smallest = 10;
    // Captures by reference, so each call measures the text and size as they are after the latest
    // change.
    const auto fits = [&] {
        return Label::measure(text, Theme::font(pixelSize), label->width(), lineHeight).height() <= label->height();
    };
    if (text.contains('\n') && !fits())
        text.replace('\n', ' ');
    // Ends at the smallest size even if the text is still too tall there.
    while (pixelSize > smallest && !fits())
        --pixelSize;
    label->setMaximumLines(0);
    label->setLineHeight(lineHeight);
    label->setAlignment(Qt::AlignTop);
    label->setFont(Theme::font(pixelSize));
    label->setText(text);
}

void toast(QWidget *widget, const QString &type, const QString &message)
{
    // Climbs the parents until it meets a screen, starting with the widget itself.
    while (widget && !dynamic_cast<Screen *>(widget))
        widget = widget->parentWidget();
    // A widget that has left its screen has nowhere to show it.
    if (!widget)
        return;
    // A notice that still hangs on the screen goes first, so that two do not lie over each other.
    for (QObject *child : widget->children()) {
        if (auto *earlier = dynamic_cast<Hud *>(child))
            earlier->dismiss();
    }
    Hud::toast(widget, type, message);
}
