#include "Ui/ClipSource.h"

#include "Platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

/// A read this far beyond what has arrived waits for the stream rather than opening a range of its own; over a slow
/// link, only as far as the stream gets in a quarter of a second.
constexpr qint64 reachBytes = 512 * 1024;
constexpr double reachSeconds = 0.25;

const QString filePrefix = "norved-clip-";

} // namespace

ClipSource::ClipSource(const QString &url, Events events) : url_(url), events_(std::move(events))
{
    since_.start();
    open(0);
}

qint64 ClipSource::heldBytes() const
{
    qint64 held = window_.size() + aside_.piece.bytes.size();
    for (const Piece &piece : kept_)
        held += piece.bytes.size();
    return held;
}

double ClipSource::bytesPerSecond() const
{
    const qint64 millis = firstMillis_ >= 0 ? firstMillis_ : since_.elapsed();
    return millis > 0 && firstBytes_ > 0 ? double(firstBytes_) * 1000 / double(millis) : 0;
}

ClipSource::~ClipSource()
{
    Http::sharedInstance().cancel(stream_);
    Http::sharedInstance().cancel(aside_.stream);
}

void ClipSource::read(qint64 offset, qint64 length, Delivery deliver)
{
    if (failed_)
        return;
    if (size_ >= 0 && offset >= size_)
        return deliver({});
    waiting_ = Read{offset, size_ >= 0 ? std::min(length, size_ - offset) : length, std::move(deliver)};
    serve();
    if (!waiting_)
        return;
    events_.waiting(true);
    if (ranges_)
        fetchForRead();
}

void ClipSource::fetchForRead()
{
    const qint64 offset = waiting_->offset;
    const double rate = bytesPerSecond();
    const qint64 reach = rate > 0 ? std::min(reachBytes, qint64(rate * reachSeconds)) : reachBytes;
    if (offset >= windowStart_ && offset <= reached() + reach)
        return readOnWhenWanted();
    if (asideBrings(*waiting_))
        return;
    if (takeBack(offset))
        return;
    if (waiting_->length <= asideBytes && !noAside_)
        return fetchAside();
    keepWindow();
    open(offset);
}

void ClipSource::keepWindow()
{
    if (window_.isEmpty())
        return;
    keep({windowStart_, std::exchange(window_, {})});
}

void ClipSource::keep(Piece piece)
{
    kept_.push_back(std::move(piece));
    qint64 held = 0;
    for (const Piece &piece : kept_)
        held += piece.bytes.size();
    // The oldest go first.
    while (held > keptBytes) {
        held -= kept_.front().bytes.size();
        kept_.erase(kept_.begin());
    }
}

bool ClipSource::takeBack(qint64 offset)
{
    const auto piece = std::find_if(kept_.rbegin(), kept_.rend(),
                                    [&](const Piece &each) { return each.start <= offset && offset <= each.end(); });
    if (piece == kept_.rend())
        return false;
    Piece taken = std::move(*piece);
    kept_.erase(std::next(piece).base());
    keepWindow();
    windowStart_ = taken.start;
    window_ = std::move(taken.bytes);
    lastReadEnd_ = offset;
    open(reached(), true);
    return true;
}

bool ClipSource::asideBrings(const Read &read) const
{
    return aside_.length > 0 && read.offset >= aside_.piece.start &&
           read.offset + read.length <= aside_.piece.start + aside_.length;
}

void ClipSource::fetchAside()
{
    Http::sharedInstance().cancel(aside_.stream);
    // A player that reads a little far away tends to read a little more beside it.
    const qint64 from = waiting_->offset, length = std::min(asideBytes, size_ - from);
    aside_.piece = {from, {}};
    aside_.length = length;
    aside_.stream =
        stream("bytes=" + QByteArray::number(from) + '-' + QByteArray::number(from + length - 1), aside_.serial,
               {.began = [this](int status, qint64 offset, qint64 total,
                                const HttpVersion &version) { asideBegan(status, offset, total, version); },
                .arrived =
                    [this](const QByteArray &bytes) {
                        asideArrived(bytes);
                        return true;
                    },
                .ended =
                    [this](bool) {
                        aside_.stream = 0;
                        // It ended before it brought what was asked.
                        if (aside_.length > 0)
                            readWithoutAside();
                    }});
}

Http::RequestId ClipSource::stream(const QByteArray &range, int &serials, HttpStream handler)
{
    // Only the source that asked, while no later stream has been counted, hears of the stream.
    const auto current = [alive = std::weak_ptr(alive_), serial = ++serials, &serials] {
        return !alive.expired() && serial == serials;
    };
    return Http::sharedInstance().stream(
        url_, range,
        {.began =
             [current, began = std::move(handler.began)](int status, qint64 offset, qint64 total,
                                                         const HttpVersion &version) {
                 if (current())
                     began(status, offset, total, version);
             },
         .arrived = [current, arrived = std::move(handler.arrived)](
                        const QByteArray &bytes) { return !current() || arrived(bytes); },
         .ended =
             [current, ended = std::move(handler.ended)](bool whole) {
                 if (current())
                     ended(whole);
             }},
        version_);
}

bool ClipSource::failedAsChanged(int status, const HttpVersion &version)
{
    if ((status != 200 && status != 206) || !version.differsFrom(version_))
        return false;
    // Bytes of another version would splice two files into one.
    Log::write("Video", "the clip changed on the server");
    fail();
    return true;
}

void ClipSource::asideBegan(int status, qint64 offset, qint64 total, const HttpVersion &version)
{
    if (failedAsChanged(status, version))
        return;
    if (status != 206 || offset != aside_.piece.start || total != size_) {
        noAside_ = true;
        return readWithoutAside();
    }
    version_ = version_.with(version);
}

void ClipSource::asideArrived(const QByteArray &bytes)
{
    if (failed_ || aside_.length == 0)
        return;
    aside_.piece.bytes.append(
        bytes.first(std::min<qsizetype>(bytes.size(), aside_.length - aside_.piece.bytes.size())));
    if (aside_.piece.bytes.size() == aside_.length) {
        aside_.length = 0;
        keep(std::exchange(aside_.piece, {0, {}}));
    }
    serve();
}

void ClipSource::readWithoutAside()
{
    Http::sharedInstance().cancel(std::exchange(aside_.stream, 0));
    ++aside_.serial;
    aside_.length = 0;
    if (!waiting_ || failed_)
        return;
    keepWindow();
    open(waiting_->offset);
}

void ClipSource::open(qint64 offset, bool readsOn)
{
    Http::sharedInstance().cancel(stream_);
    if (!readsOn) {
        // What lies behind is judged by the reads of this window, the first of which waits at its start.
        windowStart_ = lastReadEnd_ = offset;
        window_.clear();
    }
    streamFrom_ = offset;
    readsOn_ = readsOn;
    paused_ = filled_ = false;
    stream_ = stream("bytes=" + QByteArray::number(offset) + '-', streamSerial_,
                     {.began = [this](int status, qint64 from, qint64 total,
                                      const HttpVersion &version) { began(status, from, total, version); },
                      .arrived = [this](const QByteArray &bytes) { return arrived(bytes); },
                      .ended = [this](bool whole) { ended(whole); }});
}

void ClipSource::began(int status, qint64 offset, qint64 total, const HttpVersion &version)
{
    const bool first = size_ < 0 && !file_;
    if (!first && ranges_ && failedAsChanged(status, version))
        return;
    if (status == 206 && offset == streamFrom_ && total > 0 && (first ? true : ranges_ && total == size_)) {
        ranges_ = true;
        version_ = version_.with(version);
        if (std::exchange(size_, total) < 0)
            events_.ready();
        return;
    }
    if (status != 200 || !first || windowStart_ != 0)
        return fail();
    // The server sends the whole clip, so it goes to a file rather than memory.
    file_ = std::make_unique<QTemporaryFile>(
        QDir::temp().filePath(filePrefix + QString::number(QCoreApplication::applicationPid()) + "-XXXXXX"));
    if (!file_->open())
        return fail();
    if (total > 0) {
        size_ = total;
        events_.ready();
    }
}

bool ClipSource::arrived(const QByteArray &bytes)
{
    if (failed_)
        return false;
    if (firstMillis_ < 0)
        firstBytes_ += bytes.size();
    if (file_) {
        if (file_->seek(file_->size()) && file_->write(bytes) == bytes.size() && file_->flush()) {
            serve();
            return true;
        }
        fail();
        return false;
    }
    window_.append(bytes);
    // Where the window runs into what an earlier one fetched, it takes that over and reads on beyond it.
    const auto joined = std::find_if(kept_.begin(), kept_.end(), [&](const Piece &piece) {
        return piece.start >= windowStart_ && piece.start <= reached() && piece.end() > reached();
    });
    if (joined != kept_.end()) {
        window_.append(joined->bytes.sliced(reached() - joined->start));
        kept_.erase(joined);
        serve();
        // The range that brought this goes: one reads on where the window now ends, unless the clip ends there, where
        // its bytes would be held beyond the end.
        if (reached() < size_) {
            open(reached(), true);
        } else {
            Http::sharedInstance().cancel(std::exchange(stream_, 0));
            ++streamSerial_;
        }
        return true;
    }
    // What lies well behind the reads is not wanted again.
    if (const qint64 stale = lastReadEnd_ - behindBytes - windowStart_; stale > 0 && stale < window_.size()) {
        window_.remove(0, stale);
        windowStart_ += stale;
    }
    serve();
    paused_ = !wantsMore();
    filled_ = filled_ || paused_;
    if (paused_ && firstMillis_ < 0)
        firstMillis_ = since_.elapsed();
    return !paused_;
}

bool ClipSource::wantsMore() const
{
    return reached() - std::max(lastReadEnd_, windowStart_) < aheadBytes ||
           (waiting_ && !asideBrings(*waiting_) && waiting_->offset + waiting_->length > reached());
}

void ClipSource::ended(bool whole)
{
    stream_ = 0;
    if (firstMillis_ < 0)
        firstMillis_ = since_.elapsed();
    if (failed_)
        return;
    if (ranges_ && reached() < size_) {
        // The server may close a connection that stood still, or the network drop it; a range opened again that
        // brings nothing, though, says that the clip cannot be had, and no more is asked of the server.
        if (readsOn_ && reached() == streamFrom_)
            return fail();
        // Nor will one that brings a few bytes a time. A range that filled the window brought what was wanted of it,
        // however little that was; the others are judged by what they brought together, so that a server whose
        // ranges are small but honest is read to its end.
        meagreRun_.bytes += reached() - streamFrom_;
        if (filled_ || meagreRun_.bytes >= usefulBytes)
            meagreRun_ = {};
        else if (++meagreRun_.ranges >= meagreRangesAllowed)
            return fail();
        return readOnWhenWanted();
    }
    if (!whole && !ranges_)
        return fail();
    if (file_) {
        complete_ = true;
        if (std::exchange(size_, file_->size()) < 0)
            events_.ready();
    }
    serve();
}

void ClipSource::fail()
{
    if (std::exchange(failed_, true))
        return;
    Log::write("Video", "the clip broke off");
    Http::sharedInstance().cancel(std::exchange(stream_, 0));
    Http::sharedInstance().cancel(std::exchange(aside_.stream, 0));
    waiting_.reset();
    events_.failed();
}

void ClipSource::serve()
{
    if (!waiting_)
        return;
    const auto [offset, length, deliver] = *waiting_;
    QByteArray bytes;
    if (file_) {
        if (offset + length > file_->size() && !complete_)
            return;
        if (!file_->seek(offset))
            return fail();
        bytes = file_->read(length);
    } else if (offset >= windowStart_ && offset + length <= reached()) {
        bytes = window_.mid(offset - windowStart_, length);
    } else {
        const auto holds = [from = offset, to = offset + length](const Piece &piece) {
            return piece.start <= from && to <= piece.end();
        };
        const auto piece = std::find_if(kept_.rbegin(), kept_.rend(), holds);
        if (piece == kept_.rend() && !holds(aside_.piece))
            return;
        const Piece &held = piece == kept_.rend() ? aside_.piece : *piece;
        // What lies behind the window is judged by the reads of the window alone.
        waiting_.reset();
        events_.waiting(false);
        return deliver(held.bytes.mid(offset - held.start, length));
    }
    waiting_.reset();
    lastReadEnd_ = offset + bytes.size();
    events_.waiting(false);
    readOnWhenWanted();
    deliver(bytes);
}

void ClipSource::readOnWhenWanted()
{
    if (!ranges_ || failed_ || reached() >= size_ || !wantsMore())
        return;
    if (!stream_)
        return open(reached(), true);
    if (std::exchange(paused_, false))
        Http::sharedInstance().resume(stream_);
}

void ClipSource::removeLeftovers()
{
    QDir temporary = QDir::temp();
    for (const QString &name : temporary.entryList({filePrefix + '*'}, QDir::Files)) {
        bool isNumber = false;
        const qint64 owner = name.sliced(filePrefix.size()).section('-', 0, 0).toLongLong(&isNumber);
        if (isNumber && owner != QCoreApplication::applicationPid() &&
            !QFileInfo::exists("/proc/" + QString::number(owner)))
            temporary.remove(name);
    }
}
