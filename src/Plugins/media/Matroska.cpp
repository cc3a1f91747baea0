#include "Plugins/media/Matroska.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace Matroska {

namespace {

constexpr quint32 headerId = 0x1A45DFA3, segmentId = 0x18538067, infoId = 0x1549A966, scaleId = 0x2AD7B1,
                  durationId = 0x4489, tracksId = 0x1654AE6B, trackEntryId = 0xAE, trackNumberId = 0xD7,
                  trackTypeId = 0x83, defaultDurationId = 0x23E383, clusterId = 0x1F43B675, timestampId = 0xE7,
                  simpleBlockId = 0xA3, blockGroupId = 0xA0, blockId = 0xA1, blockDurationId = 0x9B,
                  discardPaddingId = 0x75A2, voidId = 0xEC, crcId = 0xBF;

/// Far beyond any clip's length in any scale, and well within what the sums hold.
constexpr quint64 timeBound = quint64(1) << 53;
/// How many starts of a cluster, from the end back, are tried before the length is left to the pipeline: the four
/// bytes of a cluster's id stand by chance in a picture's bytes once in four billion.
constexpr int triedStarts = 4;

struct Element {
    quint32 id = 0;
    /// Where its body starts.
    qint64 body = 0;
    /// Nothing where its size is unknown, as a live recorder writes a cluster's.
    std::optional<quint64> size;

    /// Whether it is of known size and ends within the first `limit` bytes.
    bool endsWithin(qint64 limit) const { return size && *size <= quint64(limit - body); }
    qint64 end() const { return body + qint64(*size); }
};

/// The element whose header starts at `at`, where its id and its size lie within `bytes`.
std::optional<Element> elementAt(QByteArrayView bytes, qint64 at)
{
    // An id keeps its marker and takes up to four bytes; a size drops it and takes up to eight.
    const auto number = [&](bool id) -> std::optional<std::pair<quint64, int>> {
        if (at < 0 || at >= bytes.size())
            return {};
        const auto first = quint8(bytes[at]);
        const int width = std::countl_zero(first) + 1;
        if (width > (id ? 4 : 8) || width > bytes.size() - at)
            return {};
        quint64 value = id ? first : first & (0xFFU >> width);
        for (int each = 1; each < width; ++each)
            value = value << 8 | quint8(bytes[at + each]);
        at += width;
        return std::pair{value, width};
    };
    const auto id = number(true);
    const auto size = id ? number(false) : std::nullopt;
    if (!size)
        return {};
    Element element{quint32(id->first), at, size->first};
    if (size->first == (quint64(1) << (7 * size->second)) - 1)
        element.size.reset();
    return element;
}

quint64 unsignedOf(QByteArrayView body)
{
    quint64 value = 0;
    for (const char each : body.first(std::min<qsizetype>(body.size(), 8)))
        value = value << 8 | quint8(each);
    return value;
}

/// Calls `each` with the id and body of every element in `bytes`, one after the other, while they are whole.
template <typename Each>
void forEachChild(QByteArrayView bytes, Each each)
{
    for (qint64 at = 0; at < bytes.size();) {
        const std::optional<Element> element = elementAt(bytes, at);
        if (!element || !element->endsWithin(bytes.size()))
            return;
        each(element->id, bytes.sliced(element->body, qint64(*element->size)));
        at = element->end();
    }
}

/// The elements that stand beside clusters in a segment, where one ends a cluster of unknown size.
bool besideClusters(quint32 id)
{
    return id == clusterId || id == 0x1C53BB6B || id == 0x1254C367 || id == 0x1043A770 || id == 0x1941A469 ||
           id == 0x114D9B74 || id == infoId || id == tracksId;
}

/// In nanoseconds: `ticks` of `scale`, and `plus` on top; nothing where that does not fit.
std::optional<qint64> nanos(quint64 ticks, quint64 scale, quint64 plus = 0)
{
    quint64 product = 0, sum = 0;
    if (__builtin_mul_overflow(ticks, scale, &product) || __builtin_add_overflow(product, plus, &sum) ||
        sum > quint64(std::numeric_limits<qint64>::max()))
        return {};
    return qint64(sum);
}

/// Where the blocks read so far end, track by track.
class Ends {
public:
    explicit Ends(const Segment &segment) : segment_(segment) {}

    /// A block's header, at the start of `block`: the track, the time relative to its cluster's `time`, and how
    /// many frames it laces. `ticks` is its duration where its group tells one, and `discarded` the nanoseconds of
    /// sound at its end that are not played, as an encoder pads its last frame. False where it does not add up.
    bool add(QByteArrayView block, quint64 time, std::optional<quint64> ticks, qint64 discarded = 0)
    {
        // The track's number is written as a size is: its width from its first byte.
        if (block.isEmpty())
            return false;
        const int width = std::countl_zero(quint8(block[0])) + 1;
        if (width > 8 || block.size() < width + 3)
            return false;
        const quint64 number = unsignedOf(block.first(width)) & ((quint64(1) << (7 * width)) - 1);
        const auto relative = qint16(quint16(quint8(block[width]) << 8 | quint8(block[width + 1])));
        const bool laced = (quint8(block[width + 2]) & 0x06) != 0;
        if (laced && block.size() < width + 4)
            return false;
        const quint64 frames = laced ? quint64(quint8(block[width + 3])) + 1 : 1;
        const quint64 start = quint64(std::max<qint64>(qint64(time) + relative, 0));
        Track &ends = tracks_[number];
        picturesInCluster_ = picturesInCluster_ || segment_.pictureTracks.contains(number);
        const auto defaultDuration = segment_.defaultDurations.find(number);
        std::optional<qint64> end;
        if (ticks)
            end = nanos(start + std::min(*ticks, timeBound), segment_.timestampScale);
        else if (defaultDuration != segment_.defaultDurations.end())
            end = nanos(start, segment_.timestampScale, frames * std::min(defaultDuration->second, timeBound));
        else {
            // Without a duration, a frame lasts as long as the step from the one before it.
            if (!ends.latest || start > *ends.latest)
                ends.before = std::exchange(ends.latest, start);
            else if (start < *ends.latest && (!ends.before || start > *ends.before))
                ends.before = start;
            end = nanos(*ends.latest + (ends.before ? *ends.latest - *ends.before : 0), segment_.timestampScale);
        }
        const std::optional<qint64> begins = nanos(start, segment_.timestampScale);
        if (!end || !begins)
            return false;
        ends.end = std::max(ends.end, std::max(*end - std::clamp<qint64>(discarded, 0, *end - *begins), *begins));
        return true;
    }

    void beginCluster() { picturesInCluster_ = false; }
    /// Once the blocks of the cluster of `time` have been added. False where its time does not fit.
    bool endCluster(quint64 time)
    {
        const std::optional<qint64> begins = nanos(time, segment_.timestampScale);
        if (!begins)
            return false;
        if (picturesInCluster_)
            soundAloneFrom_.reset();
        else if (!soundAloneFrom_)
            soundAloneFrom_ = *begins;
        return true;
    }

    std::optional<End> end() const
    {
        if (tracks_.empty())
            return {};
        End end;
        for (const auto &[number, track] : tracks_)
            end.millis = std::max(end.millis, track.end / 1'000'000);
        if (soundAloneFrom_ && !segment_.pictureTracks.empty())
            end.soundAloneFromMillis = *soundAloneFrom_ / 1'000'000;
        return end;
    }

private:
    struct Track {
        qint64 end = 0;
        /// For frames without a duration, in ticks: the latest start and the one before it.
        std::optional<quint64> latest, before;
    };

    const Segment &segment_;
    std::map<quint64, Track> tracks_;
    bool picturesInCluster_ = false;
    /// In nanoseconds: where the clusters without pictures start that follow the last one with any.
    std::optional<qint64> soundAloneFrom_;
};

/// Reads the cluster whose body starts at `at` and ends at `limit`, or where the next element beside clusters
/// starts where its size is unknown. Gives where it ended; nothing where it is no whole cluster.
std::optional<qint64> readCluster(QByteArrayView bytes, qint64 at, qint64 limit, bool sizeUnknown, Ends &ends)
{
    std::optional<quint64> time;
    ends.beginCluster();
    while (at < limit) {
        const std::optional<Element> child = elementAt(bytes.first(limit), at);
        if (!child)
            return {};
        if (sizeUnknown && besideClusters(child->id))
            break;
        if (!child->endsWithin(limit))
            return {};
        const QByteArrayView body = bytes.sliced(child->body, qint64(*child->size));
        at = child->end();
        // A checksum may come first; the cluster's time before any block.
        if (child->id == crcId || child->id == voidId)
            continue;
        if (child->id == timestampId) {
            if (time || body.size() > 8 || unsignedOf(body) > timeBound)
                return {};
            time = unsignedOf(body);
        } else if (!time || (child->id != simpleBlockId && child->id != blockGroupId && child->id != 0xA7 &&
                             child->id != 0xAB && child->id != 0x5854 && child->id != 0xAF)) {
            // Blocks after the time, and beside them only the cluster's position, the size of the one before, its
            // silent tracks or an encrypted block.
            return {};
        } else if (child->id == simpleBlockId) {
            if (!ends.add(body, *time, std::nullopt))
                return {};
        } else if (child->id == blockGroupId) {
            std::optional<QByteArrayView> block;
            std::optional<quint64> ticks;
            qint64 discarded = 0;
            forEachChild(body, [&](quint32 id, QByteArrayView of) {
                if (id == blockId)
                    block = of;
                else if (id == blockDurationId && of.size() <= 8)
                    ticks = unsignedOf(of);
                else if (id == discardPaddingId && !of.isEmpty() && of.size() <= 8)
                    // Signed, in as many bytes as it takes.
                    discarded = qint64(unsignedOf(of) << (64 - 8 * of.size())) >> (64 - 8 * of.size());
            });
            if (!block || !ends.add(*block, *time, ticks, discarded))
                return {};
        }
    }
    if (!time || !ends.endCluster(*time))
        return {};
    return at;
}

/// Reads `bytes` as a cluster and then whole elements beside it up to their end.
std::optional<End> readOn(QByteArrayView bytes, const Segment &segment)
{
    Ends ends(segment);
    for (qint64 at = 0; at < bytes.size();) {
        const std::optional<Element> element = elementAt(bytes, at);
        if (!element || (at == 0 && element->id != clusterId))
            return {};
        if (element->id == clusterId) {
            if (element->size && !element->endsWithin(bytes.size()))
                return {};
            const std::optional<qint64> end =
                readCluster(bytes, element->body, element->size ? element->end() : bytes.size(), !element->size, ends);
            if (!end)
                return {};
            at = *end;
        } else if ((besideClusters(element->id) || element->id == voidId || element->id == crcId) &&
                   element->endsWithin(bytes.size())) {
            at = element->end();
        } else {
            return {};
        }
    }
    return ends.end();
}

} // namespace

std::optional<Segment> segmentWithoutLength(QByteArrayView start)
{
    const std::optional<Element> header = elementAt(start, 0);
    if (!header || header->id != headerId || !header->endsWithin(start.size()))
        return {};
    const std::optional<Element> segment = elementAt(start, header->end());
    if (!segment || segment->id != segmentId)
        return {};
    const qint64 end = segment->endsWithin(start.size()) ? segment->end() : start.size();
    Segment result;
    bool hasInfo = false, tellsLength = false;
    for (qint64 at = segment->body; at < end;) {
        const std::optional<Element> child = elementAt(start.first(end), at);
        // Up to the first cluster, which a live recorder writes without its size.
        if (!child || child->id == clusterId || !child->endsWithin(end))
            break;
        const QByteArrayView body = start.sliced(child->body, qint64(*child->size));
        at = child->end();
        if (child->id == infoId) {
            hasInfo = true;
            forEachChild(body, [&](quint32 id, QByteArrayView of) {
                tellsLength = tellsLength || id == durationId;
                if (id == scaleId)
                    result.timestampScale = unsignedOf(of);
            });
        } else if (child->id == tracksId) {
            forEachChild(body, [&](quint32 id, QByteArrayView entry) {
                if (id != trackEntryId)
                    return;
                std::optional<quint64> number, duration;
                bool pictures = false;
                forEachChild(entry, [&](quint32 field, QByteArrayView of) {
                    if (field == trackNumberId)
                        number = unsignedOf(of);
                    else if (field == defaultDurationId)
                        duration = unsignedOf(of);
                    else if (field == trackTypeId)
                        pictures = unsignedOf(of) == 1;
                });
                if (number && duration && *duration > 0)
                    result.defaultDurations[*number] = *duration;
                if (number && pictures)
                    result.pictureTracks.insert(*number);
            });
        }
    }
    if (!hasInfo || tellsLength || result.timestampScale == 0)
        return {};
    return result;
}

std::optional<End> endOf(QByteArrayView last, const Segment &segment)
{
    int tried = 0;
    for (qint64 at = last.size() - 4; at >= 0 && tried < triedStarts; --at) {
        if (quint8(last[at]) != 0x1F || quint8(last[at + 1]) != 0x43 || quint8(last[at + 2]) != 0xB6 ||
            quint8(last[at + 3]) != 0x75)
            continue;
        ++tried;
        if (const std::optional<End> end = readOn(last.sliced(at), segment))
            return end;
    }
    return {};
}

} // namespace Matroska
