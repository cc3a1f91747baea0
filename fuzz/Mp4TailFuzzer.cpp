/*
 * Feeds arbitrary bytes to the fragmented MP4 readers, first to each reader alone, then as a chain
 * in which the size or offset one reader returns picks the slice for the next. The chain needs a
 * first box, a movie box with tracks, an index at the end and a last fragment, and it stops
 * quietly where one is missing or too large.
 */
#include "Fuzz.h"
#include "Plugins/media/FragmentedMp4.h"

// The input as a whole clip, read box by box as the video engine reads one; and each box reader over the input itself.
void fuzz(const QByteArray &input)
{
    using namespace FragmentedMp4;
    const QByteArrayView clip(input);
    const std::map<quint32, Track> anyTracks{{1, {12800, 512}}, {2, {1, 0}}};
    for (const auto &tracks : {tracksWithoutLength(clip).value_or(anyTracks), anyTracks})
        require(endMillis(clip, tracks).value_or(0) >= 0, "a length is never negative");
    lastFragment(clip);
    if (clip.size() >= 16)
        indexSize(clip.last(16));

    const std::optional<qint64> typeSize = boxSize(clip);
    // At least 16 bytes must remain, because the index size is read from the last 16: a first box
    // of 24 bytes needs a clip of 40.
    if (!typeSize || *typeSize > clip.size() - 16)
        return;
    const std::optional<qint64> movieSize = boxSize(clip.sliced(*typeSize));
    if (!movieSize || *movieSize > clip.size() - *typeSize)
        return;
    const auto tracks = tracksWithoutLength(clip.sliced(*typeSize, *movieSize));
    const std::optional<qint64> indexBytes = indexSize(clip.last(16));
    if (!tracks || !indexBytes || *indexBytes > clip.size())
        return;
    const std::optional<qint64> at = lastFragment(clip.last(*indexBytes));
    if (!at || *at >= clip.size())
        return;
    const std::optional<qint64> fragmentSize = boxSize(clip.sliced(*at));
    if (fragmentSize && *fragmentSize <= clip.size() - *at)
        require(endMillis(clip.sliced(*at, *fragmentSize), *tracks).value_or(0) >= 0, "a length is never negative");
}
