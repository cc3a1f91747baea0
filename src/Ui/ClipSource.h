#pragma once

#include "Platform/Http.h"
#include "Ui/VideoEngine.h"

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <memory>
#include <optional>

/// The bytes of a clip at a web address, fetched as they are read. Where the server answers ranges, each read far
/// from the last opens a range there, and no more is held than a bounded window around what was read; a range that
/// ends before the clip does, as one that a server closes after it has stood still while the video was paused, is
/// opened again where the window ends. A window that a read far away leaves is kept, as far as a bound allows, and a
/// later read there is served from it and reads on where it ends, so that nothing is fetched twice; a short read far
/// away, as a player makes to tell the clip's type, gets a range of its own, and the window's range goes on. Every
/// range after the first is held to the version of the clip that the ranges before it named: asked of that version
/// where HTTP allows it (If-Range), and refused where its own answer names another, so that a clip replaced on the
/// server meanwhile is never handed over as a mix of two files, as far as the server tells its versions apart.
/// Elsewhere the clip is downloaded whole into a temporary file of ours, and a read waits until its bytes are in.
/// Deleting it stops the transfer.
class ClipSource : public VideoSource {
public:
    struct Events {
        /// Once the size is known: the clip may be read from then on.
        std::function<void()> ready;
        /// The server refused the clip, or its transfer broke off: without ranges, where the range opened again
        /// to read on brought no byte, where ranges in a row brought next to nothing, or where a range was of
        /// another version of the clip than those before it. Nothing is delivered after it.
        std::function<void()> failed;
        /// Whether a read is waiting for its bytes.
        std::function<void(bool waiting)> waiting;
    };

    /// The window: what is kept ahead of the last read, and behind it.
    static constexpr qint64 aheadBytes = 4 * 1024 * 1024, behindBytes = 1024 * 1024;
    /// What the windows that reads have left, and what reads aside have brought, may hold together.
    static constexpr qint64 keptBytes = aheadBytes + behindBytes;
    /// A read far away this long at most gets a range of its own, which brings that much.
    static constexpr qint64 asideBytes = 32 * 1024;
    /// So many ranges in a row that together bring less than `usefulBytes`, none of them having filled the window,
    /// say that the server will not give the clip, however often it is asked.
    static constexpr int meagreRangesAllowed = 16;
    static constexpr qint64 usefulBytes = 64 * 1024;

    ClipSource(const QString &url, Events events);
    ~ClipSource() override;

    qint64 size() const override { return size_; }
    void read(qint64 offset, qint64 length, Delivery deliver) override;
    /// Over the first range, until it first filled the window or ended.
    double bytesPerSecond() const override;

    /// What is held of the clip in memory: the window, what is kept, and what a read aside has brought so far.
    qint64 heldBytes() const;

    /// Removes the temporary files of ours whose process has ended, and none of a process that still runs.
    static void removeLeftovers();

private:
    struct Read {
        qint64 offset;
        qint64 length;
        Delivery deliver;
    };

    /// Bytes of the clip from `start`.
    struct Piece {
        qint64 start;
        QByteArray bytes;
        qint64 end() const { return start + bytes.size(); }
    };

    /// Fetches what the read that waits needs, which the window does not hold.
    void fetchForRead();
    /// A range from `offset`: a new window, or one that reads on at the end of the window that is held.
    void open(qint64 offset, bool readsOn = false);
    /// Keeps the window, within the bound, for a later read.
    void keepWindow();
    /// Keeps `piece` for a later read; the oldest go where the bound says.
    void keep(Piece piece);
    /// Makes the kept piece that holds `offset`, or ends there, the window again, reading on where it ends.
    bool takeBack(qint64 offset);
    /// A range of its own for the read that waits, which lies far from the window.
    void fetchAside();
    /// Whether the read aside on its way brings all that `read` wants.
    bool asideBrings(const Read &read) const;
    /// Streams `range` of the clip to `handler` while this source lives and until another stream is counted in
    /// `serials`, which counts this one.
    Http::RequestId stream(const QByteArray &range, int &serials, HttpStream handler);
    void asideBegan(int status, qint64 offset, qint64 total, const HttpVersion &version);
    void asideArrived(const QByteArray &bytes);
    /// Where a range of its own could not serve the read: the read opens a window as any read far away does.
    void readWithoutAside();
    /// Once a read waits beyond the window, or the window has room ahead: resumes the stream that its fullness
    /// paused or, where the last range ended before the clip did, opens one where the window ends.
    void readOnWhenWanted();
    void began(int status, qint64 offset, qint64 total, const HttpVersion &version);
    bool arrived(const QByteArray &bytes);
    void ended(bool whole);
    void fail();
    /// Where an answer with bytes names another version of the clip than the ranges before it: fails the clip.
    bool failedAsChanged(int status, const HttpVersion &version);
    void serve();
    bool wantsMore() const;
    qint64 reached() const { return windowStart_ + window_.size(); }

    QString url_;
    Events events_;
    qint64 size_ = -1;
    bool ranges_ = false;
    /// The validators that the ranges so far have named, which every later range must agree with. One that a later
    /// range names first holds the ranges after it: the bytes from there on are of that version.
    HttpVersion version_;
    bool failed_ = false;

    Http::RequestId stream_ = 0;
    /// Tells the current stream's calls from those of one that was cancelled.
    int streamSerial_ = 0;
    /// Expires with the source: a cancelled stream still ends once, later.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
    bool paused_ = false;
    /// Whether the current range has filled the window at some point: then it brought what was wanted of it.
    bool filled_ = false;
    /// The ranges in a row that ended before the clip without filling the window, and what they brought together
    /// while that stayed below `usefulBytes`.
    struct {
        int ranges = 0;
        qint64 bytes = 0;
    } meagreRun_;
    /// Where the current range begins, and whether it reads on at the end of the window, which it then extends.
    qint64 streamFrom_ = 0;
    bool readsOn_ = false;
    /// With ranges: the bytes from `windowStart_` that are held.
    QByteArray window_;
    qint64 windowStart_ = 0;
    /// What earlier windows held, and reads aside brought; the latest last.
    std::vector<Piece> kept_;
    /// The read aside being fetched: its range, what has come of it, and what tells its calls from a cancelled one's.
    struct {
        Http::RequestId stream = 0;
        Piece piece{0, {}};
        qint64 length = 0;
        int serial = 0;
    } aside_;
    /// Whether the server answered a read aside with anything but the bytes asked for: no more are asked of it.
    bool noAside_ = false;
    /// Without ranges: the download so far.
    std::unique_ptr<QTemporaryFile> file_;
    bool complete_ = false;

    /// What the first range has brought since the source was made, until it first stood still.
    QElapsedTimer since_;
    qint64 firstBytes_ = 0;
    qint64 firstMillis_ = -1;
    std::optional<Read> waiting_;
    qint64 lastReadEnd_ = 0;
};
