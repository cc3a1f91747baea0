#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <map>
#include <optional>
#include <set>

/// The elements of a Matroska or WebM clip that tell its whole length, where its segment's info stores none, as a
/// recorder writes it: the last cluster's time and its blocks' own. Each function reads only within the bytes that it
/// is given, whatever they hold.
namespace Matroska {

struct Segment {
    /// Nanoseconds in each tick of the clip's times.
    quint64 timestampScale = 1'000'000;
    /// Each track's duration of a frame in nanoseconds, where its entry names one, by its number.
    std::map<quint64, quint64> defaultDurations;
    /// The numbers of its tracks of pictures.
    std::set<quint64> pictureTracks;
};

struct End {
    /// Where its last picture or sound ends, in milliseconds from the clip's time 0.
    qint64 millis = 0;
    /// Where the clusters of sound alone start that follow its last picture, where it has pictures, as a live muxer
    /// writes the sound that outlasts them: a demuxer without an index that seeks there finds no picture.
    std::optional<qint64> soundAloneFromMillis;
};

/// From the clip's first bytes, its header and its segment's start: nothing where the clip is no Matroska segment,
/// its info does not end within them, or the info tells the length.
std::optional<Segment> segmentWithoutLength(QByteArrayView start);
/// From the clip's last bytes: where it ends. The last cluster is the last start of one from which the bytes read on as
/// a cluster, its time first, and then as whole elements to their end; nothing where none does.
std::optional<End> endOf(QByteArrayView last, const Segment &segment);

} // namespace Matroska
