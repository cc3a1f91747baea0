/*
 * Lays out a timeline row with a date column on the left and either a text plate or a picture with
 * its caption on the right. The constructor places everything once; setPost() then fills the
 * labels and chooses by sendType which of them show. The row heights of heightFor() rely on these
 * fixed positions.
 */
#include "Controllers/CircleController/SSQItemCell.h"

#include "Common/Text.h"
#include "Controllers/CircleController/CirclePictures.h"
#include "Platform/Clock.h"

namespace {
constexpr int dayPixels = 22, small = 12, lineHeight = 16, contentLeft = 90, captionLeft = 164, captionWidth = 144;
// Shared by nearDay_ and date_, of which showDay() lets at most one be seen.
constexpr QRect dateColumn(Theme::inset, 4, 70, 30);
} // namespace

SSQItemCell::SSQItemCell()
    : nearDay_(new Label(this)), date_(new QWidget(this)), day_(new Label(date_)), month_(new Label(date_, {}, small)),
      textPlate_(new Panel(this, Theme::page, 4)), text_(new Label(textPlate_, {}, Theme::secondarySize)),
      picture_(new ImageView(this)), caption_(new Label(this)), count_(new Label(this, {}, 11, Theme::secondary))
{
    setHighlights(false);
    nearDay_->setFont(Theme::font(dayPixels, true));
    nearDay_->setGeometry(dateColumn);
    date_->setGeometry(dateColumn);
    day_->setFont(nearDay_->font());
    day_->setGeometry(0, 0, 29, 30);
    month_->setGeometry(29, 10, 15, 18);
    (new Label(date_, "月", small))->setGeometry(43, 10, 14, 18);
    textPlate_->setGeometry(contentLeft, 3, width() - contentLeft - Theme::inset, 38);
    text_->setGeometry(textPlate_->rect().adjusted(8, 2, -8, -2));
    text_->setMaximumLines(2);
    text_->setLineHeight(17);
    picture_->setGeometry(contentLeft, 6, 66, 66);
    count_->setGeometry(captionLeft, 57, captionWidth, lineHeight);
    caption_->setFont(Theme::font(small));
    caption_->setMaximumLines(0);
    caption_->setLineHeight(lineHeight);
    caption_->setAlignment(Qt::AlignTop);
}

void SSQItemCell::setPost(const KNSSQMessage &post, QDate day)
{
    const bool hasPictures = post.sendType == SEND_TYPE_PICTURES, hasVideo = post.sendType == SEND_TYPE_VIDEO;
    setAccessibleName(post.content);
    showDay(day);

    textPlate_->setVisible(post.sendType == SEND_TYPE_TEXT);
    text_->setText(post.content);

    // A post of the pictures type must have at least one picture, since first() needs a non-empty
    // list.
    if (hasPictures)
        loadPostPicture(picture_, post.pictures().first());
    else
        picture_->setImage(hasVideo ? Image::named("sp") : Image());
    count_->setVisible(hasPictures);
    count_->setText(QString("共%1张").arg(post.pictures().size()));

    const int characters = graphemeCount(post.content);
    caption_->setVisible(hasPictures || hasVideo);
    // A line of 144 holds about twelve characters of 12 pixels. So 11 characters get one line, 12
    // to 22 get two and 23 or more get three; three lines end at 8 + 48 = 56, just above the count
    // at 57.
    caption_->setGeometry(captionLeft, 8, captionWidth, lineHeight * (characters < 12 ? 1 : characters < 23 ? 2 : 3));
    caption_->setText(post.content);
}

void SSQItemCell::showDay(QDate day)
{
    static const QHash<qint64, QString> namesByAge = {{0, "今天"}, {86'400, "昨天"}, {172'800, "前天"}};
    // Both times are starts of days, so yesterday gives 86'400 and finds its name, while five days
    // ago gives 432'000 and finds none. An older or future day thus falls back to the numerals.
    const QString name =
        day.isValid() ? namesByAge.value(day.startOfDay().secsTo(Clock::now().date().startOfDay())) : QString();
    nearDay_->setText(name);
    // A null day hides the numerals and has no name either, which leaves the column blank.
    date_->setVisible(day.isValid() && name.isEmpty());
    day_->setText(QString::asprintf("%02d", day.day()));
    month_->setText(QString::asprintf("%02d", day.month()));
}
