#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>

/// The bytes of a clip, which may still be on their way. Called on the main thread.
class VideoSource {
public:
    using Delivery = std::function<void(const QByteArray &bytes)>;

    virtual ~VideoSource() = default;
    virtual qint64 size() const = 0;
    /// Hands over `length` bytes from `offset`, fewer at the end of the clip, once they have arrived; an empty array
    /// when they never will. It may do so before returning. A read replaces the one that is waiting.
    virtual void read(qint64 offset, qint64 length, Delivery deliver) = 0;
    /// How fast the clip's bytes have come so far; 0 while that is not known.
    virtual double bytesPerSecond() const { return 0; }
};

/// What the media plugin provides for playing one video. Deleting it stops the video. Times are in milliseconds.
class VideoEngine {
public:
    /// All are called on the main thread.
    struct Delegate {
        /// Each picture as the clip says to show it: one that a phone stored on its side comes upright.
        std::function<void(const QImage &frame)> frameArrived;
        /// The position, the duration or whether it is playing has changed.
        std::function<void()> stateChanged;
        /// At the end of the video, or after an error, which `broken` tells.
        std::function<void(bool broken)> finished;
    };

    /// Where a seek lands: where it was asked, which takes decoding on from the key frame before it; or, sooner, on
    /// that key frame itself, as while the track is still being dragged.
    enum class Seek { Exact, ToKeyFrame };

    virtual ~VideoEngine() = default;

    virtual void play() = 0;
    virtual void pause() = 0;
    /// A seek that the video cannot take yet, as before its first picture, is made as soon as it can; a later one
    /// replaces it. One to the end shows the last picture. A seek that the video refuses finishes it as broken.
    virtual void seek(qint64 position, Seek how) = 0;
    virtual bool isPlaying() const = 0;
    /// Where the last seek asked, until the video stands there.
    virtual qint64 position() const = 0;
    /// 0 while it is not known.
    virtual qint64 duration() const = 0;
};

/// The plugin's "norvedCreateVideoEngine". It reads the clip from `source`, which outlives it, only as far as it
/// plays. One that repeats finishes only after an error.
using CreateVideoEngine = VideoEngine *(VideoSource *source, bool repeats, const VideoEngine::Delegate &delegate);
