#pragma once

#include <QByteArrayList>
#include <QImage>
#include <functional>

/// Decodes pictures of every format that this machine reads, upright, and no larger than where they show. Memory
/// stays bounded whatever the bytes claim: before anything is decoded, what the decode will allocate is reckoned from
/// what the decoder itself reads (a HEIC's coded picture or grid, a progressive JPEG's coefficients, a GIF's screen, a
/// WebP's canvas, the bytes of a pixel), and a picture that costs more than `DecodeBudget::bound` is refused, as one
/// whose header promises too many pixels is. The decodes in flight share that bound between them. One that is decoded
/// smaller never has its whole size in memory. Every function may run on any thread.
namespace ImageDecoder {

/// More than this in the header is a decompression bomb.
constexpr qint64 mostStoredPixels = 256'000'000;
/// What a decoded picture may hold at most, whatever it is decoded for: a few screens' worth.
constexpr qint64 mostDecodedPixels = 16'000'000;

/// The picture's own size, turned as it shows; read from the header alone. Empty for bytes that are no picture read
/// here, or too large to be decoded.
QSize uprightSize(const QByteArray &bytes);

/// `sizeFor` is given the upright size before anything is decoded and answers the size wanted, which the result has
/// exactly; an empty answer refuses the picture. Null for bytes that are no picture, or that cannot be decoded within
/// the bound.
QImage decode(const QByteArray &bytes, const std::function<QSize(QSize)> &sizeFor);
/// The whole picture, no smaller than it needs to be to cover `shown` pixels, and no larger than its own size or
/// `mostDecodedPixels`. An empty `shown` asks for as much as the bound allows.
QImage decode(const QByteArray &bytes, QSize shown = {});

/// The picture at its own size, where that is within what a decoder may take for a whole picture; a larger one as
/// `decode` gives it.
QImage decodeWhole(const QByteArray &bytes);

/// The `part` of the upright picture, in its own pixels, at `wanted` pixels, which may not be more than its own nor
/// than `mostDecodedPixels`. A JPEG decodes only the part, at the eighth of its size nearest above `wanted`, and only
/// as far down as the part reaches; it never holds the whole picture, nor the whole at any scale.
/// Null where the part lies outside the picture.
QImage decodePart(const QByteArray &bytes, QRect part, QSize wanted);

/// The size that `decode(bytes, shown)` gives a picture of that upright size.
QSize sizeToCover(QSize upright, QSize shown);

/// The file suffixes, in lower case, of the formats that can be read.
QByteArrayList formats();

} // namespace ImageDecoder
