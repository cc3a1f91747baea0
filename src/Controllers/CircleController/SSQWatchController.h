#pragma once

#include "Model/KNSSQMessage.h"
#include "Ui/Panel.h"
#include "Ui/Screen.h"

/// What the picture and the video viewer share: a black stage, the post's text over its foot, and a like button.
class SSQWatchController : public Screen {
public:
    SSQPost message = std::make_shared<KNSSQMessage>();
    /// The signed-in user's, for a like.
    QString userName;

protected:
    /// Builds the screen around `stage`, one of its children.
    void showStage(QWidget *stage);
    /// It shows only if the post has a text.
    void setCaption(const QString &caption);

private:
    void zanAction();
    void showLiked();

    Panel *captionPlate_ = nullptr;
    Label *content_ = nullptr;
    Button *likeButton_ = nullptr;
};
