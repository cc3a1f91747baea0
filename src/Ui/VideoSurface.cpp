/*
 * Paints a clip's frames centred on black and lays a bar over the foot with a play button, a
 * draggable track, the time and a full-screen button. Frames and changes of state come in through
 * setFrame and showState; clicks and drags go out to the engine. The engine is borrowed as a plain
 * pointer, so setEngine(nullptr) has to come before the engine is deleted, as in VideoView::stop.
 * The bar exists only after addControls; setEngine, showState and resizeEvent check for it.
 */
#include "Ui/VideoSurface.h"

#include "Ui/Painting.h"
#include "Ui/Panel.h"

#include <QMouseEvent>

namespace {

// In pixels: the height of the bar, which is also the side of its square buttons, and the width
// kept for the time.
constexpr int controlSide = 32, timeWidth = 36;

void present(Button *button, const char *imageName, const char *name)
{
    button->setImage(Image::named(imageName));
    button->setAccessibleName(name);
}

} // namespace

/// How far the video has come. A click seeks to where it was made, and so does letting go after a drag; while the
/// drag goes on, it seeks to key frames, which show sooner.
class VideoSurface::Track : public QWidget {
public:
    using Seek = std::function<void(double share, VideoEngine::Seek how)>;

    Track(QWidget *parent, Seek seek) : QWidget(parent), seek_(std::move(seek))
    {
        setAccessibleName("播放进度");
        setProperty("keepsDrags", true);
        setCursor(Qt::PointingHandCursor);
    }

    /// Where the video stands; the knob stays under the mouse while it is held.
    void follow(double share)
    {
        if (!held_)
            setShare(share);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The line stops short of both edges by the knob's radius, so the knob is whole at either
        // end. The knob's left edge lies at `reached`, which puts its centre where the white part
        // ends.
        const QRectF line(knob, height() / 2.0 - 1, width() - 2 * knob, 2);
        const double reached = line.width() * share_;
        fillRounded(painter, line, 1, Theme::secondary);
        fillRounded(painter, {line.topLeft(), QSizeF(reached, line.height())}, 1, Theme::white);
        fillRounded(painter, {reached, height() / 2.0 - knob, 2 * knob, 2 * knob}, knob, Theme::white);
    }

    // Only moves the knob. Seeking waits for a move or the release, so a plain click makes one
    // exact seek.
    void mousePressEvent(QMouseEvent *event) override
    {
        held_ = true;
        setShare(shareAt(*event));
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        // The seek takes share_, which setShare has limited: a drag past an end asks for 0 or 1.
        setShare(shareAt(*event));
        seek_(share_, VideoEngine::Seek::ToKeyFrame);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Let go before seeking: the callback ends in showState, whose follow() has no effect
        // while the knob is held.
        held_ = false;
        setShare(shareAt(*event));
        seek_(share_, VideoEngine::Seek::Exact);
    }

private:
    static constexpr double knob = 5;

    // The reverse of paintEvent: on a track 200 wide, x = 5 gives 0, x = 100 gives 0.5 and x = 195
    // gives 1. Further out the result leaves that range, and setShare brings it back.
    double shareAt(const QMouseEvent &event) const { return (event.position().x() - knob) / (width() - 2 * knob); }
    void setShare(double share)
    {
        share_ = std::clamp(share, 0.0, 1.0);
        update();
    }

    Seek seek_;
    double share_ = 0;
    bool held_ = false;
};

VideoSurface::VideoSurface(QWidget *parent) : QWidget(parent), spinner_(new Spinner(this, Theme::white, 28))
{
    setAccessibleName("视频");
}

// Call before the first resize, as VideoView's constructor does: the parts get their places only
// in resizeEvent.
void VideoSurface::addControls(Button::Action toggleFullScreen)
{
    controls_ = new Panel(this, Theme::dimming);
    playButton_ = new Button(controls_, {}, [this] {
        if (engine_)
            engine_->isPlaying() ? engine_->pause() : engine_->play();
    });
    track_ = new Track(controls_, [this](double share, VideoEngine::Seek how) {
        if (!engine_)
            return;
        // With a duration of 120000 ms, a share of 0.25 seeks to 30000. While the duration is
        // unknown it is 0, and so is the target.
        engine_->seek(qRound64(share * double(engine_->duration())), how);
        // The time says at once where the video goes.
        showState();
    });
    time_ = new Label(controls_, {}, 11, Theme::white);
    time_->setAlignment(Qt::AlignCenter);
    fullScreenButton_ = new Button(controls_, {}, std::move(toggleFullScreen));
    setFullScreen(false);
    controls_->setVisible(engine_);
}

void VideoSurface::setEngine(VideoEngine *engine)
{
    engine_ = engine;
    // Until there is something to play, its controls would have nothing to say.
    if (controls_)
        controls_->setVisible(engine);
    // Drops the last clip's picture, which also brings the spinner back until a new frame comes.
    setFrame({});
    showState();
}

void VideoSurface::setFrame(const QImage &frame)
{
    frame_ = frame;
    spinner_->setVisible(frame.isNull() || waiting_);
    update();
}

void VideoSurface::setWaiting(bool waiting)
{
    waiting_ = waiting;
    spinner_->setVisible(frame_.isNull() || waiting_);
}

// Needs the button that addControls makes.
void VideoSurface::setFullScreen(bool fullScreen)
{
    present(fullScreenButton_, fullScreen ? "video_fullscreen_exit" : "video_fullscreen",
            fullScreen ? "退出全屏" : "全屏");
}

void VideoSurface::showState()
{
    if (!controls_ || !engine_)
        return;
    const bool playing = engine_->isPlaying();
    const qint64 position = engine_->position(), duration = engine_->duration();
    present(playButton_, playing ? "video_pause" : "video_play", playing ? "暂停" : "播放");
    // An unknown duration is 0 and must not be divided by; the knob then rests at the start.
    track_->follow(duration > 0 ? double(position) / double(duration) : 0);
    // 125000 ms reads 2:05. Minutes run on past the hour: 3725000 ms reads 62:05.
    time_->setText(QString::asprintf("%lld:%02lld", position / 60'000, position / 1000 % 60));
}

void VideoSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::black);
    // Fits the whole picture in: 1920 x 1080 on a surface of 360 x 640 becomes 360 x 202, with
    // black above and below. A null frame draws nothing.
    QRect place({}, frame_.size().scaled(size(), Qt::KeepAspectRatio));
    place.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, frame_);
}

void VideoSurface::resizeEvent(QResizeEvent *)
{
    spinner_->move(rect().center() - spinner_->rect().center());
    if (!controls_)
        return;
    // From the left: play button, track, time, full-screen button. At a width of 400 they start at
    // 0, 32, 332 and 368, and the track takes the 300 that the others leave.
    const int trackEnd = width() - controlSide - timeWidth;
    controls_->setGeometry(0, height() - controlSide, width(), controlSide);
    playButton_->setGeometry(0, 0, controlSide, controlSide);
    track_->setGeometry(controlSide, 0, trackEnd - controlSide, controlSide);
    time_->setGeometry(trackEnd, 0, timeWidth, controlSide);
    fullScreenButton_->setGeometry(width() - controlSide, 0, controlSide, controlSide);
}
