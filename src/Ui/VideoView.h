#pragma once

#include "Ui/VideoEngine.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class ClipSource;
class Overlay;
class VideoSurface;

/// Plays a video from a web address as it arrives. It shows from `play` to `stop`, which ends the download at once;
/// the engine is loaded at the first `play`.
class VideoView : public QWidget {
public:
    enum class Style {
        /// Plays once, with a pause button, a track and a full-screen button.
        WithControls,
        /// Repeats, without any control.
        Looping
    };

    VideoView(QWidget *parent, Style style);
    ~VideoView() override;

    /// Starts anew. False when `address` is not http or https, or there is no engine to be had.
    bool play(const QString &address);
    void stop();
    /// The picture that is showing; null before the first.
    const QImage &frame() const;

    std::function<void()> onEnteredFullScreen;
    /// The clip broke off or cannot be had; the view has stopped.
    std::function<void()> onFailed;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void start(CreateVideoEngine *create);
    void fail();
    void toggleFullScreen();
    void leaveFullScreen();

    Style style_;
    /// Outlives the engine that reads it.
    std::unique_ptr<ClipSource> clip_;
    std::unique_ptr<VideoEngine> engine_;
    /// A child of this view, or of `fullScreen_` while there is one.
    QPointer<VideoSurface> surface_;
    QPointer<Overlay> fullScreen_;
    int playback_ = 0;
};
