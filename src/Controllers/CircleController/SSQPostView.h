#pragma once

#include "Controllers/CircleController/CircleStyle.h"
#include "Controllers/CircleController/SSQPictureGrid.h"
#include "Model/KNSSQMessage.h"
#include "Ui/Button.h"
#include "Ui/Label.h"
#include "Ui/Panel.h"
#include "Ui/VideoView.h"

/// A post from its author down to those who like it, as a feed row and the detail page both show it.
class SSQPostView : public QWidget {
public:
    struct Metrics {
        QRect head;
        /// Where the text starts; everything below the author keeps to its left edge.
        QPoint origin;
        /// Of the text.
        int charactersALine;
        int gapBelowText;
        int pictureSide;
        const char *cannotPlay;
    };

    static constexpr int textLineHeight = 18, noteLineHeight = 19, noteSize = 12, videoRoom = 152, rightMargin = 8;

    SSQPostView(QWidget *parent, const Metrics &metrics);

    /// Takes the height that the post needs. A video goes on playing as long as the post is the same.
    void setPost(const KNSSQMessage &post);
    void stopVideo() { moviePlayer->stop(); }

    ImageView *const head;
    SSQPictureGrid *const imagecollection;
    Button *const videoBtn;
    Button *const zanorplBtn;
    VideoView *const moviePlayer;

    /// Called just before this post's video starts.
    std::function<void()> onWillPlay;

private:
    /// Each places its part at `y` and gives the room that it took.
    int placeText(const QString &text, int y);
    int placeMedia(const KNSSQMessage &post, int y);
    int placeLikers(const KNSSQMessage &post, int y);
    void showVideo();

    Metrics metrics_;
    Label *name_;
    Label *userType_;
    Label *content_;
    Label *time_;
    Panel *likers_;
    Label *firstLikers_;
    Label *otherLikers_;
    qint64 postId_ = 0;
    QString videoAddress_;
};
