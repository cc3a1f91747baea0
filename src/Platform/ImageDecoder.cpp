#include "Platform/ImageDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTransform>
#include <dlfcn.h>
#include <libheif/heif.h>
#include <memory>

namespace {

/// What a decoder may take for a picture that it decodes whole before it is scaled: 64 MP at 4 bytes a pixel.
constexpr int mostWholeMegabytes = 256;
constexpr qint64 mostWholePixels = qint64(mostWholeMegabytes) * 1024 * 1024 / 4;

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

/// libheif, opened on first use: it brings codecs of several megabytes, which a client that meets no HEIF photo would
/// otherwise load at every start. Null where it cannot be opened.
struct Libheif {
    static const Libheif *opened()
    {
        static const Libheif library;
        return library.complete ? &library : nullptr;
    }

    decltype(&::heif_check_filetype) heif_check_filetype = nullptr;
    decltype(&::heif_have_decoder_for_format) heif_have_decoder_for_format = nullptr;
    decltype(&::heif_context_alloc) heif_context_alloc = nullptr;
    decltype(&::heif_context_free) heif_context_free = nullptr;
    decltype(&::heif_context_read_from_memory_without_copy) heif_context_read_from_memory_without_copy = nullptr;
    decltype(&::heif_context_get_primary_image_handle) heif_context_get_primary_image_handle = nullptr;
    decltype(&::heif_image_handle_release) heif_image_handle_release = nullptr;
    decltype(&::heif_image_handle_get_width) heif_image_handle_get_width = nullptr;
    decltype(&::heif_image_handle_get_height) heif_image_handle_get_height = nullptr;
    decltype(&::heif_image_handle_has_alpha_channel) heif_image_handle_has_alpha_channel = nullptr;
    decltype(&::heif_decode_image) heif_decode_image = nullptr;
    decltype(&::heif_image_release) heif_image_release = nullptr;
    decltype(&::heif_image_get_plane_readonly) heif_image_get_plane_readonly = nullptr;
    decltype(&::heif_image_get_width) heif_image_get_width = nullptr;
    decltype(&::heif_image_get_height) heif_image_get_height = nullptr;

private:
    Libheif()
    {
        // Kept open for the rest of the run.
        void *handle = dlopen("libheif.so.1", RTLD_NOW | RTLD_LOCAL);
        const auto bind = [handle](auto &function, const char *name) {
            function =
                handle ? reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name)) : nullptr;
            return function != nullptr;
        };
        complete = bind(heif_check_filetype, "heif_check_filetype") &&
                   bind(heif_have_decoder_for_format, "heif_have_decoder_for_format") &&
                   bind(heif_context_alloc, "heif_context_alloc") && bind(heif_context_free, "heif_context_free") &&
                   bind(heif_context_read_from_memory_without_copy, "heif_context_read_from_memory_without_copy") &&
                   bind(heif_context_get_primary_image_handle, "heif_context_get_primary_image_handle") &&
                   bind(heif_image_handle_release, "heif_image_handle_release") &&
                   bind(heif_image_handle_get_width, "heif_image_handle_get_width") &&
                   bind(heif_image_handle_get_height, "heif_image_handle_get_height") &&
                   bind(heif_image_handle_has_alpha_channel, "heif_image_handle_has_alpha_channel") &&
                   bind(heif_decode_image, "heif_decode_image") && bind(heif_image_release, "heif_image_release") &&
                   bind(heif_image_get_plane_readonly, "heif_image_get_plane_readonly") &&
                   bind(heif_image_get_width, "heif_image_get_width") &&
                   bind(heif_image_get_height, "heif_image_get_height");
    }

    bool complete = false;
};

/// HEIF pictures, as iPhones take them, through libheif, which Qt lacks. The decoder turns them by the file's own
/// rotation and mirroring; the EXIF orientation that such files also carry describes the stored pixels and is not
/// applied again.
class HeifPicture {
public:
    static bool claims(const QByteArray &bytes)
    {
        // Other formats stay clear of libheif.
        if (bytes.size() < 12 || bytes.mid(4, 4) != "ftyp")
            return false;
        const Libheif *heif = Libheif::opened();
        return heif && heif->heif_check_filetype(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                                 int(bytes.size())) == heif_filetype_yes_supported;
    }

    /// Only for bytes that it `claims`, which must outlive it.
    explicit HeifPicture(const QByteArray &bytes)
    {
        if (heif_
                ->heif_context_read_from_memory_without_copy(context_.get(), bytes.constData(), size_t(bytes.size()),
                                                             nullptr)
                .code == heif_error_Ok)
            heif_->heif_context_get_primary_image_handle(context_.get(), &handle_);
    }
    ~HeifPicture()
    {
        if (handle_)
            heif_->heif_image_handle_release(handle_);
    }
    HeifPicture(const HeifPicture &) = delete;
    HeifPicture &operator=(const HeifPicture &) = delete;

    /// Upright.
    QSize size() const
    {
        return handle_
                   ? QSize(heif_->heif_image_handle_get_width(handle_), heif_->heif_image_handle_get_height(handle_))
                   : QSize();
    }

    QImage decode() const
    {
        const bool alpha = handle_ && heif_->heif_image_handle_has_alpha_channel(handle_);
        heif_image *decoded = nullptr;
        if (!handle_ ||
            heif_->heif_decode_image(handle_, &decoded, heif_colorspace_RGB,
                                     alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr)
                    .code != heif_error_Ok)
            return {};
        const std::unique_ptr<heif_image, void (*)(const heif_image *)> image(decoded, heif_->heif_image_release);
        int stride = 0;
        const uint8_t *pixels = heif_->heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
        const int width = heif_->heif_image_get_width(image.get(), heif_channel_interleaved);
        const int height = heif_->heif_image_get_height(image.get(), heif_channel_interleaved);
        if (!pixels)
            return {};
        // Copied, since libheif owns the plane.
        return QImage(pixels, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888).copy();
    }

private:
    const Libheif *heif_ = Libheif::opened();
    std::unique_ptr<heif_context, void (*)(heif_context *)> context_{heif_->heif_context_alloc(),
                                                                     heif_->heif_context_free};
    heif_image_handle *handle_ = nullptr;
};

/// Qt's reader over the bytes, which turns what it reads upright and may take at most the bound for a whole picture.
struct UprightReader {
    explicit UprightReader(const QByteArray &bytes)
    {
        buffer.setData(bytes);
        reader.setDevice(&buffer);
        reader.setAutoTransform(true);
        reader.setAllocationLimit(mostWholeMegabytes);
        stored = reader.size();
        turn = reader.transformation();
    }

    bool turned() const { return turn.testFlag(QImageIOHandler::TransformationRotate90); }
    QSize upright() const { return turned() ? stored.transposed() : stored; }

    QBuffer buffer;
    QImageReader reader;
    QSize stored;
    QImageIOHandler::Transformations turn;
};

bool tooLarge(QSize stored)
{
    return stored.isEmpty() || pixelsOf(stored) > ImageDecoder::mostStoredPixels;
}

QImage exactly(const QImage &image, QSize wanted)
{
    return image.isNull() || image.size() == wanted
               ? image
               : image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage decodeHeif(const QByteArray &bytes, const std::function<QSize(QSize)> &sizeFor)
{
    const HeifPicture picture(bytes);
    const QSize upright = picture.size();
    // libheif cannot decode smaller, so a picture that it must decode whole is held to the same bound as others.
    if (tooLarge(upright) || pixelsOf(upright) > mostWholePixels)
        return {};
    const QSize wanted = sizeFor(upright);
    return wanted.isEmpty() ? QImage() : exactly(picture.decode(), wanted);
}

/// Maps the pixels as they are stored to the picture as it shows, which the reader turns after it has cut them out.
QTransform toUpright(QSize stored, QImageIOHandler::Transformations turn)
{
    const qreal width = stored.width(), height = stored.height();
    if (turn == QImageIOHandler::TransformationRotate270)
        return QTransform(0, -1, 1, 0, 0, width);
    QTransform upright;
    if (turn & QImageIOHandler::TransformationMirror)
        upright *= QTransform(-1, 0, 0, 1, width, 0);
    if (turn & QImageIOHandler::TransformationFlip)
        upright *= QTransform(1, 0, 0, -1, 0, height);
    if (turn & QImageIOHandler::TransformationRotate90)
        upright *= QTransform(0, 1, -1, 0, height, 0);
    return upright;
}

/// The largest of 1, 2, 4 and 8 by which the part can be divided and still cover `wanted`.
int partDivisor(QSize part, QSize wanted)
{
    const int room = std::min(part.width() / wanted.width(), part.height() / wanted.height());
    int divisor = 1;
    while (divisor < 8 && divisor * 2 <= room)
        divisor *= 2;
    return divisor;
}

/// `source` of `image` at exactly `wanted` pixels; a source that falls between pixels is sampled where it lies.
QImage cutScaled(const QImage &image, QRectF source, QSize wanted)
{
    if (image.isNull())
        return {};
    if (const QRect whole = source.toRect(); source == QRectF(whole))
        return exactly(whole == image.rect() ? image : image.copy(whole), wanted);
    QImage result(wanted, image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(result.rect()), image, source);
    return result;
}

} // namespace

QSize ImageDecoder::uprightSize(const QByteArray &bytes)
{
    if (HeifPicture::claims(bytes)) {
        const QSize size = HeifPicture(bytes).size();
        return tooLarge(size) || pixelsOf(size) > mostWholePixels ? QSize() : size;
    }
    const UprightReader read(bytes);
    return tooLarge(read.stored) ? QSize() : read.upright();
}

QImage ImageDecoder::decode(const QByteArray &bytes, const std::function<QSize(QSize)> &sizeFor)
{
    if (HeifPicture::claims(bytes))
        return decodeHeif(bytes, sizeFor);
    UprightReader read(bytes);
    QImageReader &reader = read.reader;
    const QSize stored = read.stored, upright = read.upright();
    if (tooLarge(stored))
        return {};
    const QSize wanted = sizeFor(upright);
    if (wanted.isEmpty())
        return {};
    // A decoder that scales as it reads never holds the whole picture: JPEG decodes at a fraction of the cost, PNG a
    // row at a time. The PNG one does not notice a missing end while it scales, so it scales only what it could not
    // decode whole.
    const bool smaller = wanted.width() < upright.width() || wanted.height() < upright.height();
    const bool scales = reader.supportsOption(QImageIOHandler::ScaledSize) &&
                        (reader.format() != "png" || pixelsOf(stored) > mostWholePixels);
    if (smaller && scales)
        reader.setScaledSize(read.turned() ? wanted.transposed() : wanted);
    else if (pixelsOf(stored) > mostWholePixels)
        return {};
    return exactly(reader.read(), wanted);
}

QImage ImageDecoder::decodeWhole(const QByteArray &bytes)
{
    return decode(
        bytes, [](QSize upright) { return pixelsOf(upright) <= mostWholePixels ? upright : sizeToCover(upright, {}); });
}

QImage ImageDecoder::decodePart(const QByteArray &bytes, QRect part, QSize wanted)
{
    if (part.isEmpty() || wanted.isEmpty() || wanted.width() > part.width() || wanted.height() > part.height() ||
        pixelsOf(wanted) > mostDecodedPixels)
        return {};
    if (HeifPicture::claims(bytes)) {
        const QImage whole = decodeHeif(bytes, [](QSize upright) { return upright; });
        return whole.rect().contains(part) ? exactly(whole.copy(part), wanted) : QImage();
    }
    UprightReader read(bytes);
    QImageReader &reader = read.reader;
    const QSize stored = read.stored;
    if (tooLarge(stored) || !QRect(QPoint(), read.upright()).contains(part))
        return {};
    const QTransform upright = toUpright(stored, read.turn);
    const QRect cut = upright.inverted().mapRect(QRectF(part)).toAlignedRect();
    // A decoder that cannot cut by itself decodes the whole picture first, which only a bounded one may.
    if (!reader.supportsOption(QImageIOHandler::ClipRect) && pixelsOf(stored) > mostWholePixels)
        return {};
    // A JPEG decodes by eighths: at a half, a quarter or an eighth of its size where the part is wanted that small,
    // and it cuts the part out as it decodes, so that only the part is ever held, and then scaled. Any other decoder
    // cuts the part from the whole picture, and only the part is scaled.
    const int divisor = reader.format() == "jpeg" ? partDivisor(part.size(), wanted) : 1;
    // Which it does exactly for a cut on whole blocks of the scale; the blocks of the right and bottom edge reach
    // beyond the picture as the decoded picture's last pixels do.
    const auto outward = [divisor](int at) { return at / divisor * divisor; };
    const QRect blocks(QPoint(outward(cut.left()), outward(cut.top())),
                       QPoint(outward(cut.right() + divisor) - 1, outward(cut.bottom() + divisor) - 1));
    reader.setClipRect(blocks);
    if (divisor > 1)
        reader.setScaledSize(blocks.size() / divisor);
    const QPointF corner = upright.mapRect(QRectF(blocks)).topLeft();
    return cutScaled(reader.read(), QRectF((part.topLeft() - corner) / divisor, QSizeF(part.size()) / divisor), wanted);
}

QImage ImageDecoder::decode(const QByteArray &bytes, QSize shown)
{
    return decode(bytes, [shown](QSize upright) { return sizeToCover(upright, shown); });
}

QSize ImageDecoder::sizeToCover(QSize upright, QSize shown)
{
    QSize wanted = shown.isEmpty() ? upright : upright.scaled(shown, Qt::KeepAspectRatioByExpanding);
    if (wanted.width() > upright.width() || wanted.height() > upright.height())
        wanted = upright;
    // By halves, which a JPEG decoder reaches directly, without the whole picture or a second scaling.
    while (pixelsOf(wanted) > mostDecodedPixels)
        wanted = QSize((wanted.width() + 1) / 2, (wanted.height() + 1) / 2);
    return wanted.expandedTo({1, 1});
}

QByteArrayList ImageDecoder::formats()
{
    QByteArrayList formats = QImageReader::supportedImageFormats();
    const Libheif *heif = Libheif::opened();
    if (heif && heif->heif_have_decoder_for_format(heif_compression_HEVC))
        formats << "heic"
                << "heif";
    if (heif && heif->heif_have_decoder_for_format(heif_compression_AV1))
        formats << "avif";
    return formats;
}
