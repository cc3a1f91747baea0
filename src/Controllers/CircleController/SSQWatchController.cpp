/*
 * Builds the shared parts of a full-screen viewer and keeps the like button in step with the post.
 * `message` has to be set before showStage, which reads its text and like state, and showStage has
 * to run before setCaption, which uses the labels made there.
 */
#include "Controllers/CircleController/SSQWatchController.h"

#include "Controllers/CircleController/SSQLiker.h"
#include "Ui/Alert.h"

namespace {
constexpr int footHeight = 57, textSize = 14, margin = 8;
}

void SSQWatchController::showStage(QWidget *stage)
{
    setBackground(Theme::black);
    navigationBar()->setColor(Theme::black);
    stage->setGeometry(0, 0, width(), height() - footHeight);

    // Made after the stage, so it lies above it; mouse events pass through to the stage.
    captionPlate_ = new Panel(this, Theme::dimming);
    captionPlate_->setAttribute(Qt::WA_TransparentForMouseEvents);
    captionPlate_->setVisible(!message->content.isEmpty());
    content_ = new Label(captionPlate_, {}, textSize, Theme::white);
    content_->setMaximumLines(4);

    likeButton_ = new Button(this, {}, [this] { zanAction(); });
    likeButton_->setFont(Theme::font(textSize));
    likeButton_->setTextColor(Theme::white);
    likeButton_->setGeometry(margin, height() - footHeight + 10, 60, 36);
    showLiked();
}

void SSQWatchController::setCaption(const QString &caption)
{
    const int room = width() - 2 * margin;
    content_->setText(caption);
    // The height depends on the text, so the text is set first. The plate grows upwards from the
    // foot: a 40 pixel text gives a 56 pixel plate whose top is 113 above the bottom.
    content_->setGeometry(margin, margin, room, content_->heightForWidth(room));
    const int plateHeight = content_->height() + 2 * margin;
    captionPlate_->setGeometry(0, height() - footHeight - plateHeight, width(), plateHeight);
}

void SSQWatchController::zanAction()
{
    // The alert comes even if the viewer has been left meanwhile.
    SSQLiker::sharedInstance().toggle(message, userName, [viewer = QPointer(this)](bool, const QString &outcome) {
        Alert::show(outcome);
        if (viewer)
            viewer->showLiked();
    });
}

void SSQWatchController::showLiked()
{
    const bool liked = message->isZan == 1;
    likeButton_->setImage(Image::named(liked ? "hea2" : "hea1"));
    likeButton_->setText(liked ? "取消" : "点赞");
}
