#include "Fuzz.h"
#include "Plugins/media/Matroska.h"

// The input as a whole clip, its segment read from its start and its last cluster from its end as the video engine
// reads them; and its end read with segments of any scale.
void fuzz(const QByteArray &input)
{
    using namespace Matroska;
    const QByteArrayView clip(input);
    const std::optional<Segment> segment = segmentWithoutLength(clip);
    const Segment anyScale{1, {{1, 40'000'000}}, {1}}, hugeScale{~quint64(0), {{1, ~quint64(0)}}, {1, 2}};
    for (const Segment &each : {segment.value_or(Segment{}), anyScale, hugeScale}) {
        for (const QByteArrayView last : {clip, clip.last(clip.size() / 2)}) {
            const End end = endOf(last, each).value_or(End{});
            require(end.millis >= 0 && end.soundAloneFromMillis.value_or(0) >= 0, "a time is never negative");
        }
    }
    if (segment)
        require(segment->timestampScale > 0, "a scale is never 0");
}
