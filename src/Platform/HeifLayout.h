#pragma once

#include <QByteArray>
#include <QSize>
#include <optional>

/// How a HEIF file's primary picture is laid out, as its decoder reads it rather than as its header claims: a coded
/// picture of its own size, or a grid of tiles that is put together at the grid's size, whatever `ispe` says.
struct HeifLayout {
    /// Read from the file's boxes alone. `known` is false where the file names no size that a decoder goes by, such as
    /// for a codec whose configuration holds none; the size that the header claims is then all there is.
    /// Of the primary picture, or of the `item` with that id, such as its thumbnail.
    static HeifLayout of(const QByteArray &bytes, std::optional<quint32> item = std::nullopt);

    /// How many tiles the decoder is let decode at once.
    static constexpr int tilesAtOnce = 4;

    /// The pixels that decoding allocates at once: the coded picture's, or the grid's and its largest tiles'.
    qint64 decodedPixels() const;

    bool known = false;
    /// Empty for a file that cannot be read as it says.
    QSize coded;
    /// The largest tile; empty where the picture is no grid.
    QSize tile;
};
