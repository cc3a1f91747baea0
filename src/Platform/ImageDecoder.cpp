#include "Platform/ImageDecoder.h"

#include "Platform/DecodeBudget.h"
#include "Platform/HeifLayout.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTransform>
#include <dlfcn.h>
#include <libheif/heif.h>
#include <memory>
#include <optional>

namespace {

/// The most pixels that a decoder which cannot scale may decode whole: 64 MP.
constexpr qint64 mostWholePixels = 64LL * 1024 * 1024;
/// What libheif allocates for each pixel that it decodes, besides a few megabytes: the coded picture, its colours
/// converted and turned.
constexpr qint64 heifBytesPerPixel = 11;
constexpr qint64 heifBytesBeside = 16LL * 1024 * 1024;
/// What Qt's readers take besides their pictures: buffers of rows, strips and tables.
constexpr qint64 readerBytesBeside = 16LL * 1024 * 1024;

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

/// A decode that holds its share of the budget while it runs; null where its cost is more than any may take.
QImage withinBudget(qint64 cost, const std::function<QImage()> &decode)
{
    if (cost > DecodeBudget::bound)
        return {};
    const DecodeBudget::Share share(cost);
    return decode();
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
    decltype(&::heif_context_set_max_decoding_threads) heif_context_set_max_decoding_threads = nullptr;
    decltype(&::heif_image_handle_release) heif_image_handle_release = nullptr;
    decltype(&::heif_image_handle_get_width) heif_image_handle_get_width = nullptr;
    decltype(&::heif_image_handle_get_height) heif_image_handle_get_height = nullptr;
    decltype(&::heif_image_handle_has_alpha_channel) heif_image_handle_has_alpha_channel = nullptr;
    decltype(&::heif_decode_image) heif_decode_image = nullptr;
    decltype(&::heif_image_release) heif_image_release = nullptr;
    decltype(&::heif_image_get_plane_readonly) heif_image_get_plane_readonly = nullptr;
    decltype(&::heif_image_get_width) heif_image_get_width = nullptr;
    decltype(&::heif_image_get_height) heif_image_get_height = nullptr;
    decltype(&::heif_image_handle_get_number_of_thumbnails) heif_image_handle_get_number_of_thumbnails = nullptr;
    decltype(&::heif_image_handle_get_list_of_thumbnail_IDs) heif_image_handle_get_list_of_thumbnail_IDs = nullptr;
    decltype(&::heif_image_handle_get_thumbnail) heif_image_handle_get_thumbnail = nullptr;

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
                   bind(heif_context_set_max_decoding_threads, "heif_context_set_max_decoding_threads") &&
                   bind(heif_image_handle_release, "heif_image_handle_release") &&
                   bind(heif_image_handle_get_width, "heif_image_handle_get_width") &&
                   bind(heif_image_handle_get_height, "heif_image_handle_get_height") &&
                   bind(heif_image_handle_has_alpha_channel, "heif_image_handle_has_alpha_channel") &&
                   bind(heif_decode_image, "heif_decode_image") && bind(heif_image_release, "heif_image_release") &&
                   bind(heif_image_get_plane_readonly, "heif_image_get_plane_readonly") &&
                   bind(heif_image_get_width, "heif_image_get_width") &&
                   bind(heif_image_get_height, "heif_image_get_height") &&
                   bind(heif_image_handle_get_number_of_thumbnails, "heif_image_handle_get_number_of_thumbnails") &&
                   bind(heif_image_handle_get_list_of_thumbnail_IDs, "heif_image_handle_get_list_of_thumbnail_IDs") &&
                   bind(heif_image_handle_get_thumbnail, "heif_image_handle_get_thumbnail");
    }

    bool complete = false;
};

/// HEIF pictures, as iPhones take them, through libheif, which Qt lacks. The decoder turns them by the file's own
/// rotation and mirroring; the EXIF orientation that such files also carry describes the stored pixels and is not
/// applied again. libheif cannot decode smaller and decodes the coded picture, or the grid, whatever size the header
/// claims: so what that holds is what is bounded, and a picture that carries a thumbnail of its own that covers the
/// size wanted is shown from that.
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
    explicit HeifPicture(const QByteArray &bytes) : bytes_(bytes)
    {
        if (heif_
                ->heif_context_read_from_memory_without_copy(context_.get(), bytes.constData(), size_t(bytes.size()),
                                                             nullptr)
                .code == heif_error_Ok)
            heif_->heif_context_get_primary_image_handle(context_.get(), &primary_);
        heif_->heif_context_set_max_decoding_threads(context_.get(), HeifLayout::tilesAtOnce);
        layout_ = HeifLayout::of(bytes);
    }
    ~HeifPicture()
    {
        if (thumbnail_)
            heif_->heif_image_handle_release(thumbnail_);
        if (primary_)
            heif_->heif_image_handle_release(primary_);
    }
    HeifPicture(const HeifPicture &) = delete;
    HeifPicture &operator=(const HeifPicture &) = delete;

    /// Upright; empty where the picture cannot be decoded within the bounds.
    QSize size() const
    {
        const QSize upright = sizeOf(primary_);
        return bounded(upright, layout_) ? upright : QSize();
    }

    /// From now on decodes the smallest thumbnail of the file that covers `wanted` and has the picture's proportions,
    /// where there is one.
    void showCovering(QSize wanted)
    {
        const int count = primary_ ? heif_->heif_image_handle_get_number_of_thumbnails(primary_) : 0;
        std::vector<heif_item_id> ids(size_t(std::max(count, 0)));
        if (count > 0)
            heif_->heif_image_handle_get_list_of_thumbnail_IDs(primary_, ids.data(), count);
        const QSize upright = size();
        for (const heif_item_id id : ids) {
            heif_image_handle *thumbnail = nullptr;
            if (heif_->heif_image_handle_get_thumbnail(primary_, id, &thumbnail).code != heif_error_Ok)
                continue;
            const QSize small = sizeOf(thumbnail);
            const HeifLayout layout = HeifLayout::of(bytes_, id);
            const bool fits =
                bounded(small, layout) && small.width() >= wanted.width() && small.height() >= wanted.height() &&
                std::abs(qint64(small.width()) * upright.height() - qint64(small.height()) * upright.width()) <=
                    qint64(upright.height()) * 2 &&
                (!thumbnail_ || pixelsOf(small) < pixelsOf(sizeOf(thumbnail_)));
            if (!fits) {
                heif_->heif_image_handle_release(thumbnail);
                continue;
            }
            if (thumbnail_)
                heif_->heif_image_handle_release(thumbnail_);
            thumbnail_ = thumbnail;
            thumbnailLayout_ = layout;
        }
    }

    /// What decoding what is to be shown allocates.
    qint64 cost() const
    {
        const HeifLayout &layout = thumbnail_ ? thumbnailLayout_ : layout_;
        return heifBytesPerPixel * (layout.known ? layout.decodedPixels() : pixelsOf(sizeOf(shown()))) +
               heifBytesBeside;
    }

    QImage decode() const
    {
        heif_image_handle *handle = shown();
        const bool alpha = handle && heif_->heif_image_handle_has_alpha_channel(handle);
        heif_image *decoded = nullptr;
        if (!handle ||
            heif_->heif_decode_image(handle, &decoded, heif_colorspace_RGB,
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
    QSize sizeOf(heif_image_handle *handle) const
    {
        return handle ? QSize(heif_->heif_image_handle_get_width(handle), heif_->heif_image_handle_get_height(handle))
                      : QSize();
    }
    heif_image_handle *shown() const { return thumbnail_ ? thumbnail_ : primary_; }

    /// Whether a picture that claims `upright` and is laid out so is decoded whole within the bound on pixels.
    static bool bounded(QSize upright, const HeifLayout &layout)
    {
        if (upright.isEmpty() || pixelsOf(upright) > ImageDecoder::mostStoredPixels)
            return false;
        const qint64 decoded = layout.known ? pixelsOf(layout.coded) : pixelsOf(upright);
        return decoded > 0 && decoded <= mostWholePixels;
    }

    const QByteArray &bytes_;
    const Libheif *heif_ = Libheif::opened();
    std::unique_ptr<heif_context, void (*)(heif_context *)> context_{heif_->heif_context_alloc(),
                                                                     heif_->heif_context_free};
    heif_image_handle *primary_ = nullptr;
    HeifLayout layout_;
    heif_image_handle *thumbnail_ = nullptr;
    HeifLayout thumbnailLayout_;
};

/// Qt's reader over the bytes, which turns what it reads upright and may take at most the bound for a whole picture.
struct UprightReader {
    explicit UprightReader(const QByteArray &bytes)
    {
        buffer.setData(bytes);
        reader.setDevice(&buffer);
        reader.setAutoTransform(true);
        // What it allocates is bounded before it reads, by what the bytes really hold.
        reader.setAllocationLimit(int(DecodeBudget::bound / 1024 / 1024));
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

/// What Qt's reader allocates besides the picture that it gives, and the pixels that it allocates whole, from what
/// the decoder itself reads of the bytes rather than the size that it reports.
struct Allocation {
    /// The area that the decoder paints into whole: a GIF's logical screen, a WebP's canvas.
    QSize canvas;
    qint64 bytesPerPixel = 4;
    /// What a JPEG decoder keeps of every sample of a progressive or multi-scan picture, whatever its scale.
    qint64 coefficients = 0;
};

quint32 bigEndian16(const QByteArray &bytes, qsizetype at)
{
    return at + 2 <= bytes.size() ? quint32(quint8(bytes[at])) << 8 | quint8(bytes[at + 1]) : 0;
}

quint32 littleEndian(const QByteArray &bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | (at + i < bytes.size() ? quint8(bytes[at + i]) : 0);
    return value;
}

/// libjpeg keeps two bytes of every coefficient of each component, in blocks of 8 × 8 padded to whole units, for a
/// picture that comes in more than one scan.
qint64 jpegCoefficients(const QByteArray &bytes)
{
    qsizetype at = 2;
    QByteArray frame;
    bool progressive = false;
    while (at + 4 <= bytes.size() && quint8(bytes[at]) == 0xFF) {
        const quint8 marker = quint8(bytes[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const qsizetype length = bigEndian16(bytes, at + 2);
        const QByteArray segment = bytes.mid(at + 4, length - 2);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            frame = segment;
            progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        }
        if (marker == 0xDA) {
            const int components = frame.size() >= 6 ? quint8(frame[5]) : 0;
            // A scan of fewer components than the frame has is one of several.
            if (!progressive && (segment.isEmpty() || quint8(segment[0]) >= components))
                return 0;
            const qint64 height = bigEndian16(frame, 1), width = bigEndian16(frame, 3);
            int most[2] = {1, 1};
            for (int i = 0; i < components && 6 + 3 * i + 2 < frame.size(); ++i) {
                most[0] = std::max(most[0], quint8(frame[7 + 3 * i]) >> 4);
                most[1] = std::max(most[1], quint8(frame[7 + 3 * i]) & 15);
            }
            qint64 blocks = 0;
            for (int i = 0; i < components && 6 + 3 * i + 2 < frame.size(); ++i) {
                const int across = std::max(1, quint8(frame[7 + 3 * i]) >> 4);
                const int down = std::max(1, quint8(frame[7 + 3 * i]) & 15);
                const auto units = [](qint64 samples, int factor, int mostFactor) {
                    const qint64 wholeUnits = (samples + 8 * mostFactor - 1) / (8 * mostFactor);
                    return wholeUnits * factor;
                };
                blocks += units(width, across, most[0]) * units(height, down, most[1]);
            }
            return blocks * 64 * 2;
        }
        if (marker == 0xD9)
            break;
        at += 2 + length;
    }
    return 0;
}

Allocation allocationOf(const QByteArray &bytes, const QImageReader &reader)
{
    Allocation allocation;
    const QImage::Format format = reader.imageFormat();
    if (format != QImage::Format_Invalid)
        allocation.bytesPerPixel = std::max(4, QImage::toPixelFormat(format).bitsPerPixel() / 8);
    if (bytes.startsWith("GIF8"))
        allocation.canvas = QSize(int(littleEndian(bytes, 6, 2)), int(littleEndian(bytes, 8, 2)));
    if (bytes.startsWith("RIFF") && bytes.mid(8, 8) == "WEBPVP8X") {
        allocation.canvas = QSize(int(littleEndian(bytes, 24, 3)) + 1, int(littleEndian(bytes, 27, 3)) + 1);
        // An animation is painted into a canvas, and handed on through two more.
        if (littleEndian(bytes, 20, 1) & 2)
            allocation.bytesPerPixel *= 3;
    }
    if (bytes.startsWith("\xFF\xD8"))
        allocation.coefficients = jpegCoefficients(bytes);
    return allocation;
}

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
    HeifPicture picture(bytes);
    const QSize upright = picture.size();
    if (upright.isEmpty())
        return {};
    const QSize wanted = sizeFor(upright);
    if (wanted.isEmpty())
        return {};
    picture.showCovering(wanted);
    return withinBudget(picture.cost() + 4 * pixelsOf(wanted), [&] { return exactly(picture.decode(), wanted); });
}

/// What decoding the picture at `wanted` takes, with `scaled` set where its reader is to scale it as it reads; nothing
/// where it cannot be decoded smaller and may not be decoded whole.
std::optional<qint64> readingCost(const QByteArray &bytes, const UprightReader &read, QSize wanted, bool *scaled)
{
    const QImageReader &reader = read.reader;
    const QSize stored = read.stored, upright = read.upright();
    // A decoder that scales as it reads never holds the whole picture: JPEG decodes at a fraction of the cost, PNG a
    // row at a time. The PNG one does not notice a missing end while it scales, so it scales only what it could not
    // decode whole.
    const bool smaller = wanted.width() < upright.width() || wanted.height() < upright.height();
    const bool scales = reader.supportsOption(QImageIOHandler::ScaledSize) &&
                        (reader.format() != "png" || pixelsOf(stored) > mostWholePixels);
    const Allocation allocation = allocationOf(bytes, reader);
    const qint64 whole = std::max(pixelsOf(stored), pixelsOf(allocation.canvas));
    // What the result takes, once as it is read and once scaled to its size.
    const qint64 cost = readerBytesBeside + allocation.coefficients + 8 * pixelsOf(wanted);
    *scaled = smaller && scales;
    if (*scaled) {
        // A JPEG is decoded by eighths to at least the size wanted, at most twice as large each way.
        return cost + 16 * pixelsOf(wanted);
    }
    if (whole > mostWholePixels)
        return std::nullopt;
    return cost + allocation.bytesPerPixel * whole;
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
    if (HeifPicture::claims(bytes))
        return HeifPicture(bytes).size();
    const UprightReader read(bytes);
    bool scaled = false;
    // What the smallest picture costs: a picture that costs too much at every size is refused at once.
    const std::optional<qint64> cost = tooLarge(read.stored) ? std::nullopt : readingCost(bytes, read, {1, 1}, &scaled);
    return cost && *cost <= DecodeBudget::bound ? read.upright() : QSize();
}

QImage ImageDecoder::decode(const QByteArray &bytes, const std::function<QSize(QSize)> &sizeFor)
{
    if (HeifPicture::claims(bytes))
        return decodeHeif(bytes, sizeFor);
    UprightReader read(bytes);
    if (tooLarge(read.stored))
        return {};
    const QSize wanted = sizeFor(read.upright());
    if (wanted.isEmpty())
        return {};
    bool scaled = false;
    const std::optional<qint64> cost = readingCost(bytes, read, wanted, &scaled);
    if (!cost)
        return {};
    if (scaled)
        read.reader.setScaledSize(read.turned() ? wanted.transposed() : wanted);
    return withinBudget(*cost, [&] { return exactly(read.reader.read(), wanted); });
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
    const bool cuts = reader.supportsOption(QImageIOHandler::ClipRect);
    const Allocation allocation = allocationOf(bytes, reader);
    const qint64 whole = std::max(pixelsOf(stored), pixelsOf(allocation.canvas));
    if (!cuts && whole > mostWholePixels)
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
    // What it holds as it reads: the blocks that it cuts, or the whole picture where it cannot cut, and the part
    // scaled.
    const qint64 held = cuts ? pixelsOf(blocks.size() / divisor) : whole;
    const qint64 cost =
        readerBytesBeside + allocation.coefficients + allocation.bytesPerPixel * held + 8 * pixelsOf(wanted);
    return withinBudget(cost, [&] {
        return cutScaled(reader.read(), QRectF((part.topLeft() - corner) / divisor, QSizeF(part.size()) / divisor),
                         wanted);
    });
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
