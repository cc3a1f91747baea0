#pragma once

#include <QImage>
#include <functional>

/// What the media plugin provides for playing one video. Deleting it stops the video. Times are in milliseconds.
class VideoEngine {
public:
    /// All are called on the main thread.
    struct Delegate {
        std::function<void(const QImage &frame)> frameArrived;
        /// The position, the duration or whether it is playing has changed.
        std::function<void()> stateChanged;
        /// At the end of the video, or after an error.
        std::function<void()> finished;
    };

    virtual ~VideoEngine() = default;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 position) = 0;
    virtual bool isPlaying() const = 0;
    virtual qint64 position() const = 0;
    /// 0 while it is not known.
    virtual qint64 duration() const = 0;
};

/// The plugin's "norvedCreateVideoEngine", for the address of a local file. One that repeats finishes only after an
/// error.
using CreateVideoEngine = VideoEngine *(const QString &address, bool repeats, const VideoEngine::Delegate &delegate);
