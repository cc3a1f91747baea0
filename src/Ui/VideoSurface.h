#pragma once

#include "Ui/Button.h"
#include "Ui/Label.h"
#include "Ui/Spinner.h"
#include "Ui/VideoEngine.h"

/// The face of a `VideoView`: the picture and the controls over its foot. It paints the frames itself, because a
/// native video window would neither clip nor lie under an overlay.
class VideoSurface : public QWidget {
public:
    explicit VideoSurface(QWidget *parent);

    void addControls(Button::Action toggleFullScreen);
    /// Null for none. Forgets the picture.
    void setEngine(VideoEngine *engine);
    void setFrame(const QImage &frame);
    const QImage &frame() const { return frame_; }
    void setFullScreen(bool fullScreen);
    /// The spinner shows while there is no picture yet, and while the clip waits for its bytes.
    void setWaiting(bool waiting);
    /// Brings the controls up to date with the engine.
    void showState();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    class Track;

    VideoEngine *engine_ = nullptr;
    QImage frame_;
    bool waiting_ = false;
    Spinner *spinner_;
    QWidget *controls_ = nullptr;
    Button *playButton_ = nullptr;
    Track *track_ = nullptr;
    Label *time_ = nullptr;
    Button *fullScreenButton_ = nullptr;
};
