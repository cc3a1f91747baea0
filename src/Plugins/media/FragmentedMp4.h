#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <map>
#include <optional>

/// The boxes of a fragmented MP4 that tell its whole length, where its movie box stores none: the index of fragments
/// at the end names the last one, and that fragment's own box says where each track's samples start and how long
/// they last. Each function reads only within the bytes that it is given, whatever they hold.
namespace FragmentedMp4 {

struct Track {
    quint32 timescale = 0;
    /// For samples whose fragment names no duration of their own.
    quint32 defaultSampleDuration = 0;
    /// Where its edit list starts it in its own times.
    quint64 startsAt = 0;
};

/// From the movie box, header included: each track by its id; nothing where the clip is not fragmented or where the
/// movie box itself tells the length.
std::optional<std::map<quint32, Track>> tracksWithoutLength(QByteArrayView movie);
/// From a clip's last 16 bytes: the size of the index of fragments that ends there.
std::optional<qint64> indexSize(QByteArrayView last16);
/// From the index of fragments: where the last fragment's box starts in the clip.
std::optional<qint64> lastFragment(QByteArrayView index);
/// From a fragment's box, header included: how many bytes it is, as its header says; once at least 16 are given.
std::optional<qint64> boxSize(QByteArrayView start);
/// From the last fragment's box: where the clip's last picture or sound ends, in milliseconds from its start.
std::optional<qint64> endMillis(QByteArrayView fragment, const std::map<quint32, Track> &tracks);

} // namespace FragmentedMp4
