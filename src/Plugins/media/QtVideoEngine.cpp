/*
 * Plays a clip from an address with Qt's media player, which fetches and decodes it by itself. The
 * constructor wires everything and loads the clip, but nothing plays until `play` is called. From
 * then on pictures reach the delegate through the sink, and the player's other signals tell it
 * when to look at the state again or that playback is over.
 */
#include "Ui/VideoEngine.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

class QtVideoEngine : public VideoEngine {
public:
    QtVideoEngine(const QString &address, bool repeats, const Delegate &delegate)
    {
        QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &receiver_, [delegate](const QVideoFrame &frame) {
            if (frame.isValid())
                delegate.frameArrived(frame.toImage());
        });
        // The signals' values are dropped: the delegate is only told that something changed, and
        // can ask `position`, `duration` and `isPlaying` for the rest.
        QObject::connect(&player_, &QMediaPlayer::positionChanged, &receiver_, delegate.stateChanged);
        QObject::connect(&player_, &QMediaPlayer::durationChanged, &receiver_, delegate.stateChanged);
        QObject::connect(&player_, &QMediaPlayer::playbackStateChanged, &receiver_, delegate.stateChanged);
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, &receiver_, delegate.finished);
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &receiver_,
                         [delegate](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
                                 delegate.finished();
                         });
        player_.setVideoSink(&sink_);
        player_.setAudioOutput(&audio_);
        player_.setLoops(repeats ? QMediaPlayer::Infinite : QMediaPlayer::Once);
        // Last, since loading may already emit a status or an error, which the connections above
        // must be there to hear.
        player_.setSource(QUrl(address));
    }

    void play() override { player_.play(); }
    void pause() override { player_.pause(); }
    void seek(qint64 position) override { player_.setPosition(position); }
    // False both when paused and when stopped, as after the end.
    bool isPlaying() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }
    qint64 position() const override { return player_.position(); }
    // In milliseconds, as positions are, so 1500 is a second and a half; 0 until the player knows
    // it.
    qint64 duration() const override { return player_.duration(); }

private:
    // Declared ahead of the player, so that the sink and the audio output outlive it.
    QVideoSink sink_;
    QAudioOutput audio_;
    QMediaPlayer player_;
    /// Goes first, so that the player's last signals reach nobody.
    QObject receiver_;
};

} // namespace

extern "C" Q_DECL_EXPORT VideoEngine *norvedCreateVideoEngine(const QString &address, bool repeats,
                                                              const VideoEngine::Delegate &delegate)
{
    return new QtVideoEngine(address, repeats, delegate);
}
