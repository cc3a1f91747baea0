/*
 * Works out where a fragmented MP4 ends from a few small pieces of it. The movie box gives a table
 * of tracks; the clip's last 16 bytes give the size of the index, the index gives the offset of
 * the last fragment, and that fragment is turned into milliseconds with the table. The functions
 * share no state, so each result has to be carried to the next step by whoever calls them. Numbers
 * are read through a reader that checks its bounds, and input that does not fit gives an empty
 * result or a skipped box.
 */
#include "Plugins/media/FragmentedMp4.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace FragmentedMp4 {

namespace {

/// Far beyond any clip's length in any timescale, and well within what the sums and their milliseconds can hold.
constexpr quint64 timeBound = quint64(1) << 53;

/// Big-endian reads that stay within the bytes: a read past them fails the reader for good.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

    // Gives 0 once a read has failed, so several fields can be read in a row and `ok` asked once
    // at the end. The bytes 00 00 01 02 read with a width of 4 give 258. A width above 8 would
    // push the first bytes out of the value.
    quint64 take(int width)
    {
        if (!ok_ || width > bytes_.size() - at_)
            return ok_ = false, 0;
        quint64 value = 0;
        for (int each = 0; each < width; ++each)
            value = value << 8 | quint8(bytes_[at_++]);
        return value;
    }
    void skip(qint64 count)
    {
        if (!ok_ || count > bytes_.size() - at_)
            ok_ = false;
        else
            at_ += count;
    }
    bool ok() const { return ok_; }
    qint64 left() const { return ok_ ? bytes_.size() - at_ : 0; }
    QByteArrayView rest() const { return ok_ ? bytes_.sliced(at_) : QByteArrayView(); }

private:
    QByteArrayView bytes_;
    qint64 at_ = 0;
    bool ok_ = true;
};

// Both are views into the bytes that were parsed: a box may outlive the vector it came in, but not
// the buffer beneath.
struct Box {
    QByteArrayView type;
    /// What follows the header.
    QByteArrayView body;
};

/// The boxes that `bytes` holds one after the other; those after one whose size does not fit are left out.
std::vector<Box> boxesIn(QByteArrayView bytes)
{
    std::vector<Box> boxes;
    // An accepted size covers at least its own header, so each turn drops 8 bytes or more and the
    // loop ends.
    while (bytes.size() >= 8) {
        Reader reader(bytes);
        quint64 size = reader.take(4);
        const QByteArrayView type = bytes.sliced(4, 4);
        reader.skip(4);
        qint64 header = 8;
        // A size of 1 means that the real one follows the type in 8 bytes, which makes the header
        // 16 bytes long; 0 means that the box runs to the end of `bytes`.
        if (size == 1)
            size = reader.take(8), header = 16;
        else if (size == 0)
            size = quint64(bytes.size());
        if (!reader.ok() || size < quint64(header) || size > quint64(bytes.size()))
            break;
        boxes.push_back({type, bytes.sliced(header, qint64(size) - header)});
        bytes = bytes.sliced(qint64(size));
    }
    return boxes;
}

std::optional<QByteArrayView> child(QByteArrayView body, QByteArrayView type)
{
    for (const Box &box : boxesIn(body)) {
        if (box.type == type)
            return box.body;
    }
    return {};
}

/// The one box of `type` that `bytes` starts with, header and all.
std::optional<QByteArrayView> only(QByteArrayView bytes, QByteArrayView type)
{
    const std::vector<Box> boxes = boxesIn(bytes);
    if (boxes.empty() || boxes.front().type != type)
        return {};
    return boxes.front().body;
}

/// A full box's version, after which its flags are read.
int version(Reader &reader)
{
    return int(reader.take(1));
}

} // namespace

std::optional<std::map<quint32, Track>> tracksWithoutLength(QByteArrayView movie)
{
    const std::optional<QByteArrayView> body = only(movie, "moov");
    if (!body)
        return {};
    const std::optional<QByteArrayView> extends = child(*body, "mvex");
    if (!extends || child(*extends, "mehd"))
        return {};
    std::map<quint32, Track> tracks;
    for (const Box &box : boxesIn(*body)) {
        if (box.type != "trak")
            continue;
        const std::optional<QByteArrayView> header = child(box.body, "tkhd");
        const std::optional<QByteArrayView> media = child(box.body, "mdia");
        const std::optional<QByteArrayView> mediaHeader = media ? child(*media, "mdhd") : std::nullopt;
        if (!header || !mediaHeader)
            continue;
        // `version` takes its byte while the argument of `skip` is worked out, so the skip starts
        // behind it. In version 0 that passes 1 + 3 + 8 bytes, and the track's id starts at byte
        // 12.
        Reader track(*header), times(*mediaHeader);
        // The times of making and changing, 64 bits each from version 1 on.
        track.skip(version(track) == 1 ? 3 + 16 : 3 + 8);
        const auto id = quint32(track.take(4));
        times.skip(version(times) == 1 ? 3 + 16 : 3 + 8);
        const auto timescale = quint32(times.take(4));
        // `endMillis` divides by the timescale, so a track with 0 must not enter the map.
        if (!track.ok() || !times.ok() || timescale == 0)
            continue;
        tracks[id].timescale = timescale;
        // The first edit's start in the track's times, where the track has one.
        const std::optional<QByteArrayView> edits = child(box.body, "edts");
        const std::optional<QByteArrayView> list = edits ? child(*edits, "elst") : std::nullopt;
        if (list) {
            Reader edit(*list);
            const int width = version(edit) == 1 ? 8 : 4;
            edit.skip(3);
            const quint64 count = edit.take(4);
            edit.skip(width);
            // Only the first entry counts. With 4-byte fields an empty edit reads as 0xFFFFFFFF,
            // which is not below 2^31, so `startsAt` stays 0.
            const quint64 start = edit.take(width);
            // An empty edit, which starts later, reads as all ones.
            if (edit.ok() && count > 0 && start < (quint64(1) << (8 * width - 1)))
                tracks[id].startsAt = start;
        }
    }
    // Runs after the pass over the tracks, because defaults are attached only to ids already in
    // the map; adding others here would leave tracks with a timescale of 0.
    for (const Box &box : boxesIn(*extends)) {
        Reader defaults(box.body);
        defaults.skip(4);
        const auto id = quint32(defaults.take(4));
        defaults.skip(4);
        const auto duration = quint32(defaults.take(4));
        if (box.type == "trex" && defaults.ok() && tracks.contains(id))
            tracks[id].defaultSampleDuration = duration;
    }
    if (tracks.empty())
        return {};
    return tracks;
}

std::optional<qint64> indexSize(QByteArrayView last16)
{
    Reader reader(last16);
    // The closing box is itself 16 bytes: size, type, version with flags, and the size of the
    // whole index. That index includes this box, so less than 16 is refused below.
    if (reader.take(4) != 16 || last16.size() != 16 || last16.sliced(4, 4) != "mfro")
        return {};
    reader.skip(8);
    const quint64 size = reader.take(4);
    if (!reader.ok() || size < 16)
        return {};
    return qint64(size);
}

std::optional<qint64> lastFragment(QByteArrayView index)
{
    const std::optional<QByteArrayView> body = only(index, "mfra");
    if (!body)
        return {};
    std::optional<qint64> last;
    // There may be a table for each track. Only the last entry of each is read, which relies on
    // entries in rising order, and the furthest offset wins.
    for (const Box &box : boxesIn(*body)) {
        if (box.type != "tfra")
            continue;
        Reader reader(box.body);
        const int width = version(reader) == 1 ? 8 : 4;
        reader.skip(3 + 4);
        const quint64 lengths = reader.take(4), entries = reader.take(4);
        // The numbers of the fragment's track, run and sample, each one to four bytes.
        const qint64 numbers = qint64((lengths >> 4 & 3) + (lengths >> 2 & 3) + (lengths & 3) + 3);
        // Dividing what is left by the entry's size bounds the count, so the multiplication below
        // cannot overflow.
        if (!reader.ok() || entries == 0 || entries > quint64(reader.left() / (2 * width + numbers)))
            continue;
        // Stops at the last entry's offset, behind its time. With 8-byte fields and one-byte
        // numbers an entry takes 19 bytes, so for 3 entries this skips 2 * 19 + 8 = 46.
        reader.skip(qint64(entries - 1) * (2 * width + numbers) + width);
        const quint64 offset = reader.take(width);
        if (reader.ok() && offset < quint64(std::numeric_limits<qint64>::max()))
            last = std::max(last.value_or(0), qint64(offset));
    }
    return last;
}

std::optional<qint64> boxSize(QByteArrayView start)
{
    // Unlike in `boxesIn`, the size may exceed the bytes given, since only the box's head is
    // needed. A size of 0 names no length and gives nothing.
    Reader reader(start);
    quint64 size = reader.take(4);
    reader.skip(4);
    if (size == 1)
        size = reader.take(8);
    if (!reader.ok() || size < 8 || size > quint64(std::numeric_limits<qint64>::max()))
        return {};
    return qint64(size);
}

std::optional<qint64> endMillis(QByteArrayView fragment, const std::map<quint32, Track> &tracks)
{
    const std::optional<QByteArrayView> body = only(fragment, "moof");
    if (!body)
        return {};
    std::optional<qint64> end;
    for (const Box &box : boxesIn(*body)) {
        const std::optional<QByteArrayView> header = child(box.body, "tfhd");
        const std::optional<QByteArrayView> decodeTime = child(box.body, "tfdt");
        if (box.type != "traf" || !header || !decodeTime)
            continue;
        Reader fragmentHeader(*header);
        fragmentHeader.skip(1);
        const quint64 headerFlags = fragmentHeader.take(3);
        const auto track = tracks.find(quint32(fragmentHeader.take(4)));
        if (track == tracks.end())
            continue;
        quint64 defaultDuration = track->second.defaultSampleDuration;
        // The flags tell which optional fields are present; they must be passed in this order to
        // reach the default duration, which overrides the track's.
        fragmentHeader.skip((headerFlags & 0x01 ? 8 : 0) + (headerFlags & 0x02 ? 4 : 0));
        if (headerFlags & 0x08)
            defaultDuration = fragmentHeader.take(4);
        Reader start(*decodeTime);
        const int width = version(start) == 1 ? 8 : 4;
        start.skip(3);
        quint64 time = start.take(width);
        // With `time` within the bound, `timeBound - time` below cannot wrap around.
        if (!fragmentHeader.ok() || !start.ok() || time > timeBound || defaultDuration > timeBound)
            continue;
        // Once false it stays false, and this track's partial sum is dropped while the other
        // tracks still count.
        bool whole = true;
        // A picture may show after those decoded after it, as long as its own offset says.
        quint64 shownEnd = 0;
        // `time` carries over from run to run, so each starts where the one before it ended.
        // Without any run the decode time itself is the end.
        for (const Box &run : boxesIn(box.body)) {
            if (run.type != "trun")
                continue;
            Reader samples(run.body);
            const int runVersion = version(samples);
            const quint64 flags = samples.take(3), count = samples.take(4);
            samples.skip((flags & 0x01 ? 4 : 0) + (flags & 0x04 ? 4 : 0));
            const int each =
                (flags & 0x100 ? 4 : 0) + (flags & 0x200 ? 4 : 0) + (flags & 0x400 ? 4 : 0) + (flags & 0x800 ? 4 : 0);
            // Each sample's fields must be there; without any, a count beyond what 32 bits hold is no real one.
            if (!samples.ok() || (each > 0 && count > quint64(samples.left() / each)))
                whole = false;
            for (quint64 sample = 0; whole && sample < count && each > 0; ++sample) {
                const quint64 duration = flags & 0x100 ? samples.take(4) : defaultDuration;
                samples.skip((flags & 0x200 ? 4 : 0) + (flags & 0x400 ? 4 : 0));
                // Signed from version 1 on; a picture shown before it is decoded ends no later.
                qint64 offset = flags & 0x800 ? qint64(samples.take(4)) : 0;
                // Reads the same 32 bits as signed: 0xFFFFFC18 becomes -1000.
                if (runVersion == 1)
                    offset = qint32(quint32(offset));
                whole = duration <= timeBound - time;
                // Moved on first, so that the offset is added to the sample's end: from 3000, a
                // duration of 1000 and an offset of 2000 give a `shownEnd` of 6000.
                time += duration;
                if (offset > 0)
                    shownEnd = std::max(shownEnd, time + quint64(offset));
            }
            // Samples without fields of their own all last the default, so one multiplication
            // replaces the loop, and the division checks beforehand that it fits.
            if (each == 0 && whole) {
                whole = defaultDuration == 0 || count <= (timeBound - time) / defaultDuration;
                time += whole ? count * defaultDuration : 0;
            }
        }
        // An end of 180000 with an edit start of 9000 and a timescale of 90000 gives 1900 ms.
        // Taking the smaller of the two keeps an edit start beyond the end from wrapping below 0.
        const quint64 last = std::max(time, shownEnd), editStart = track->second.startsAt;
        if (whole)
            end =
                std::max(end.value_or(0), qint64((last - std::min(last, editStart)) * 1000 / track->second.timescale));
    }
    return end;
}

} // namespace FragmentedMp4
