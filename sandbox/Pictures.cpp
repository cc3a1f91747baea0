/*
 * Makes pictures for the sandbox: painted images, and encoded files whose stored pixels,
 * orientation and claimed sizes are chosen exactly. Plates and landscapes take their colours and
 * shapes from a seed. The phone photos share one pattern, which `isPhonePortrait` checks; as JPEG
 * or HEIC it is stored turned, together with the instruction to turn it back. Tiled HEICs are
 * assembled box by box around pictures that libheif codes, and the phone PNGs are deflated from
 * two repeated rows.
 */
#include "sandbox/Pictures.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <libheif/heif.h>
#include <zlib.h>

namespace sandbox::Pictures {

namespace {

QImage plate(const QString &text, const QString &family, int pixelSize, int seed)
{
    static const QRgb colors[] = {0x3FA36B, 0x3D9BE0, 0xF0A040, 0xE56B6F, 0x8B76D8, 0x2FAFB0, 0xD98452, 0x5C7FD6};
    // The unsigned cast keeps the index in range for a negative seed. QColor ignores the alpha
    // bits of a QRgb, so these values come out opaque.
    const QColor color(colors[unsigned(seed) % std::size(colors)]);
    QImage image(120, 120, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 120, 120);
    shade.setStops({{0, color.lighter(112)}, {1, color}});
    painter.fillRect(image.rect(), shade);
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

} // namespace

QImage head(const QString &name, int seed)
{
    // Two characters are the given name of a three-character name, 晓敏 for 王晓敏; a two-character
    // name is shown whole.
    return plate(name.right(2), "Noto Sans CJK SC", 42, seed);
}

QImage icon(const QString &glyph, int seed)
{
    return plate(glyph, "Material Icons", 70, seed);
}

QImage photo(int seed, QSize size)
{
    struct Mood {
        QRgb zenith, horizon, sun, land;
    };
    static const Mood moods[] = {{0x4A9FE0, 0xD6EEFB, 0xFFF6D0, 0x2E7D4F}, {0x5B4B9A, 0xFBB07A, 0xFFE2A8, 0x3A2E55},
                                 {0x6FC1D6, 0xF4F3D8, 0xFFFFFF, 0x4F8F3A}, {0x14254D, 0x4E6FAE, 0xF5F2DC, 0x12203A},
                                 {0xF2A65A, 0xFDEBC8, 0xFFFBEA, 0xA4492B}, {0x8FB8E8, 0xFCE4EC, 0xFFFFFF, 0x44708F}};
    const Mood &mood = moods[unsigned(seed) % std::size(moods)];
    // Every draw below advances this one generator, so the order of the calls is part of the
    // picture: adding or moving a draw changes what a seed yields.
    QRandomGenerator random(quint32(seed) + 1);
    const double width = size.width(), height = size.height();

    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QLinearGradient sky(0, 0, 0, height * 0.65);
    sky.setStops({{0, QColor(mood.zenith)}, {1, QColor(mood.horizon)}});
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(mood.sun));
    const double sunX = width * (0.2 + random.bounded(0.6)), radius = std::min(width, height) * 0.08;
    painter.drawEllipse(QPointF(sunX, height * (0.18 + random.bounded(0.15))), radius, radius);
    // Painted from far to near: the base line sinks from 0.5 to 0.86 of the height while the
    // opacity rises from 0.3 to 0.9, so the nearer ridges cover the farther ones.
    for (int ridge = 0; ridge < 4; ++ridge) {
        const double phase = random.bounded(6.3), waves = 4 + random.bounded(5.0);
        QPainterPath hill({0, height});
        for (int step = 0; step <= 60; ++step) {
            const double angle = phase + waves * step / 60;
            hill.lineTo(width * step / 60,
                        height * (0.5 + 0.12 * ridge + 0.06 * std::sin(angle) + 0.02 * std::sin(2.7 * angle)));
        }
        // The outline began in the bottom left corner, so ending in the bottom right one lets the
        // fill close along the lower edge.
        hill.lineTo(width, height);
        QColor land(mood.land);
        land.setAlphaF(0.3f + 0.2f * float(ridge));
        painter.fillPath(hill, land);
    }
    return image;
}

QByteArray encode(const QImage &image, const char *format)
{
    // A format that Qt has no writer for leaves the buffer, and so the result, empty.
    QBuffer buffer;
    image.save(&buffer, format);
    return buffer.data();
}

QByteArray withSegment(QByteArray jpeg, const QByteArray &segment)
{
    // Offset 2 is just behind the start-of-image marker. The length counts its own two bytes, and
    // its high byte is fixed at zero, so a segment may have at most 253 bytes. The 32 bytes of
    // `orientation6` give a length of 34.
    return jpeg.insert(2, "\xFF\xE1" + QByteArray(1, 0) + char(segment.size() + 2) + segment);
}

namespace {
/// EXIF that turns the stored pixels a quarter clockwise.
const QByteArray orientation6 =
    QByteArray::fromHex("457869660000 4d4d002a00000008 0001 0112 0003 00000001 00060000 00000000");
} // namespace

QByteArray turnedAQuarter(const QImage &image)
{
    // The pixels are stored as they are and only the tag asks for the turn, so a 40 × 30 image
    // shows as 30 × 40.
    return withSegment(encode(image, "JPEG"), orientation6);
}

namespace {

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk(4, 0);
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, 0);
    // PNG's checksum covers the type and the data but not the length, hence the start at byte 4.
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef *>(chunk.constData() + 4), uInt(chunk.size() - 4))),
                 crc.data());
    return chunk + crc;
}

/// An RGB PNG of `depth` bits a channel, written a row at a time, so that a huge one costs no more memory than its
/// file.
QByteArray quarterLitPng(QSize size, int depth = 8)
{
    QByteArray header(13, 0);
    qToBigEndian(quint32(size.width()), header.data());
    qToBigEndian(quint32(size.height()), header.data() + 4);
    header[8] = char(depth);
    // Colour type 2 is RGB. The three bytes left at zero stand for the standard compression and
    // filter methods and for no interlacing.
    header[9] = 2;
    const qsizetype pixel = 3 * depth / 8;
    const auto row = [&](bool lit) {
        // A row starts with its filter byte, 0 for none. Dark is 0x20 and light 0xFF in every
        // byte, which holds at 16 bits too, where a channel becomes 0x2020 or 0xFFFF.
        QByteArray pixels(1 + pixel * size.width(), char(0x20));
        pixels[0] = 0;
        if (lit)
            std::memset(pixels.data() + 1, 0xFF, size_t(pixel * (size.width() / 2)));
        return pixels;
    };
    const QByteArray litRow = row(true), darkRow = row(false);
    z_stream stream = {};
    deflateInit(&stream, 1);
    QByteArray compressed, out(1 << 16, 0);
    // One round more than there are rows: the last passes no input and only finishes the stream.
    // The rounds before it reuse the two prepared rows, so the pixels are never held as a whole.
    for (int y = 0; y <= size.height(); ++y) {
        const QByteArray &pixels = y < size.height() / 2 ? litRow : darkRow;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(pixels.constData()));
        stream.avail_in = y < size.height() ? uInt(pixels.size()) : 0;
        // A full output buffer may mean that deflate has more to give, so it is called again until
        // it leaves room. By then it has also taken in the whole row, and `next_in` may move on.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, y < size.height() ? Z_NO_FLUSH : Z_FINISH);
            compressed.append(out.constData(), out.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return "\x89PNG\r\n\x1A\n" + pngChunk("IHDR", header) + pngChunk("IDAT", compressed) + pngChunk("IEND", {});
}

} // namespace

QByteArray phonePortrait(QSize upright, const char *format)
{
    if (qstrcmp(format, "PNG") == 0)
        return quarterLitPng(upright);
    if (qstrcmp(format, "HEIC") == 0)
        return heic(PhoneHeic{.upright = upright});
    const bool jpeg = qstrcmp(format, "JPEG") == 0;
    // An upright 3000 × 4000 is stored as 4000 × 3000 with x below 2000 and y from 1500 lit. The
    // turn brings that block to the top left, 1500 wide and 2000 high.
    const QSize stored = jpeg ? upright.transposed() : upright;
    QImage image(stored, QImage::Format_Grayscale8);
    image.fill(0);
    QPainter painter(&image);
    // Turned a quarter clockwise, the bottom left quarter of the stored pixels is the top left of the photo.
    painter.fillRect(QRect(0, jpeg ? stored.height() / 2 : 0, stored.width() / 2, stored.height() / 2), Qt::white);
    painter.end();
    if (!jpeg)
        return encode(image, format);
    QBuffer buffer;
    image.save(&buffer, "JPEG", 60);
    return withSegment(buffer.data(), orientation6);
}

QByteArray deepPhonePortrait(QSize upright)
{
    return quarterLitPng(upright, 16);
}

QByteArray phoneJpeg108()
{
    // Declared first so that it is destroyed last: the file is closed before the folder and its
    // contents are removed.
    const QTemporaryDir folder;
    const QString path = folder.filePath("108.jpg");
    QProcess ffmpeg;
    // The bands are made at 1500 × 1125 and enlarged eight times to 12000 × 9000. The noise comes
    // after the scaling, so its grain stays one pixel fine.
    ffmpeg.start("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                            "gradients=s=1500x1125:n=8:seed=7,format=yuvj420p,scale=12000:9000,noise=alls=12",
                            "-frames:v", "1", "-q:v", "3", path});
    QFile file(path);
    // A program that does not start, runs over two minutes or reports an error gives an empty
    // result, without a segment put into it.
    if (!ffmpeg.waitForFinished(120'000) || ffmpeg.exitCode() != 0 || !file.open(QIODevice::ReadOnly))
        return {};
    return withSegment(file.readAll(), orientation6);
}

bool isPhonePortrait(const QImage &image)
{
    // The four points are the centres of the quarters, far from the edges that scaling or lossy
    // coding blurs, and the threshold leaves room for shifted greys. The null check comes first
    // because there would be no pixel to read.
    const auto lightAt = [&](double x, double y) {
        return qGray(image.pixel(int(x * image.width()), int(y * image.height()))) > 128;
    };
    return !image.isNull() && lightAt(0.25, 0.25) && !lightAt(0.75, 0.25) && !lightAt(0.25, 0.75) &&
           !lightAt(0.75, 0.75);
}

QByteArray heic(const QImage &image, bool turned)
{
    // Turning the pixels anticlockwise here is undone by the clockwise orientation set in the
    // options below; the two must change together.
    const QImage pixels =
        (turned ? image.transformed(QTransform().rotate(-90)) : image).convertToFormat(QImage::Format_RGB888);
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_image *picture = nullptr;
    heif_encoding_options *options = heif_encoding_options_alloc();
    QByteArray bytes;
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok &&
        heif_image_create(pixels.width(), pixels.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &picture)
                .code == heif_error_Ok &&
        heif_image_add_plane(picture, heif_channel_interleaved, pixels.width(), pixels.height(), 8).code ==
            heif_error_Ok) {
        int stride = 0;
        uint8_t *plane = heif_image_get_plane(picture, heif_channel_interleaved, &stride);
        // Copied row by row because the two sides pad their rows differently: QImage aligns a row
        // to four bytes, so 5 pixels take 16 bytes and not 15, while libheif reports its own
        // stride.
        for (int y = 0; y < pixels.height(); ++y)
            std::memcpy(plane + qsizetype(y) * stride, pixels.constScanLine(y), size_t(pixels.width()) * 3);
        heif_encoder_set_lossy_quality(encoder, 80);
        options->image_orientation = turned ? heif_orientation_rotate_90_cw : heif_orientation_normal;
        const auto write = [](heif_context *, const void *data, size_t size, void *into) {
            static_cast<QByteArray *>(into)->append(static_cast<const char *>(data), qsizetype(size));
            return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
        };
        // The writer passes `&bytes` back to the callback as `into`, which may be called with the
        // file in pieces.
        heif_writer writer{1, write};
        // Clearing drops what a failed write may already have appended, so that a caller sees
        // either a whole file or nothing.
        if (heif_context_encode_image(context, picture, encoder, options, nullptr).code != heif_error_Ok ||
            heif_context_write(context, &writer, &bytes).code != heif_error_Ok)
            bytes.clear();
    }
    // The chain of conditions stops at its first failure, so the picture and the encoder may still
    // be null here.
    heif_encoding_options_free(options);
    if (picture)
        heif_image_release(picture);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return bytes;
}

namespace {

QByteArray bigEndian(quint32 value, int bytes)
{
    // The highest byte goes first and bits above `bytes` bytes are dropped: 0x0102 in two bytes is
    // 01 02. `bytes` may be at most 4, the width of the value.
    QByteArray out(bytes, 0);
    for (int i = 0; i < bytes; ++i)
        out[i] = char(value >> (8 * (bytes - 1 - i)));
    return out;
}

QByteArray box(const char *type, const QByteArray &content)
{
    // The size counts the eight bytes of size and type as well. `type` must have exactly four
    // characters, or all that follows shifts.
    return bigEndian(quint32(8 + content.size()), 4) + type + content;
}

QByteArray fullBox(const char *type, quint8 version, quint32 flags, const QByteArray &content)
{
    return box(type, char(version) + bigEndian(flags, 3) + content);
}

/// The box of that type among those in `bytes`, with its header; empty where there is none.
QByteArray child(const QByteArray &bytes, const char *type)
{
    for (qsizetype at = 0; at + 8 <= bytes.size();) {
        const qsizetype size = qFromBigEndian<quint32>(bytes.constData() + at);
        // A size below 8 cannot cover the header. Stopping there also keeps a size of 0 from
        // holding the loop in place for ever.
        if (size < 8 || at + size > bytes.size())
            break;
        if (bytes.mid(at + 4, 4) == type)
            return bytes.mid(at, size);
        at += size;
    }
    return {};
}

/// What a one-picture HEIC of libheif's holds: its decoder configuration and its coded picture.
struct CodedPicture {
    QByteArray configuration;
    QByteArray data;
};

CodedPicture coded(const QImage &image)
{
    // `child` returns a box with its header, so each step down strips it: 12 bytes for `meta`,
    // which carries version and flags, and 8 for the plain boxes. `hvcC` keeps its header because
    // it is put into another `ipco` unchanged, while `mdat` gives only its content. An empty file
    // gives two empty parts.
    const QByteArray file = heic(image);
    const QByteArray meta = child(file, "meta");
    const QByteArray properties = child(child(meta.mid(12), "iprp").mid(8), "ipco").mid(8);
    return {child(properties, "hvcC"), child(file, "mdat").mid(8)};
}

QImage plain(QSize size, bool light)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(light ? Qt::white : Qt::black);
    return image;
}

/// The stored pixels of `phonePortrait` in place: whether the point, as stored, is in the light quarter.
bool storedLight(QPoint at, QSize stored)
{
    // The bottom left quarter, which the turn brings to the top left. The tiles' data and their
    // decoder configurations are both chosen by this test, so they agree.
    return at.x() < stored.width() / 2 && at.y() >= stored.height() / 2;
}

} // namespace

QByteArray heic(const PhoneHeic &photo)
{
    const QSize stored = photo.upright.transposed();
    // Rounded up, so the grid may reach past the picture: 4000 × 3000 stored takes 8 columns and 6
    // rows of 512, which cover 4096 × 3072. The true size in the layout tells the reader where to
    // crop.
    const int columns = (stored.width() + photo.tile - 1) / photo.tile;
    const int rows = (stored.height() + photo.tile - 1) / photo.tile;
    // Index 0 is dark and 1 is light, so that a bool can select the tile.
    const CodedPicture tiles[] = {coded(plain({photo.tile, photo.tile}, false)),
                                  coded(plain({photo.tile, photo.tile}, true))};
    QImage small;
    if (!photo.thumbnail.isEmpty()) {
        small = QImage(photo.thumbnail.transposed(), QImage::Format_RGB888);
        small.fill(Qt::black);
        // The same quarter as `storedLight` gives; the subtraction keeps the odd last row lit when
        // the height is odd.
        QPainter(&small).fillRect(QRect(0, small.height() / 2, small.width() / 2, small.height() - small.height() / 2),
                                  Qt::white);
    }
    const CodedPicture thumbnail = small.isNull() ? CodedPicture() : coded(small);
    if (tiles[0].configuration.isEmpty() || tiles[1].configuration.isEmpty())
        return {};
    // The ids follow from this count: 48 tiles have 2 to 49, the thumbnail 50 and the EXIF 51. Ids
    // are written in two bytes, so `count + 3` must stay within 65535.
    const int count = columns * rows;
    // Items: the grid, its tiles, then the thumbnail and the EXIF where there are such.
    const quint32 grid = 1, thumb = quint32(count) + 2, exif = quint32(count) + 3;
    // The layout holds the size in 16-bit fields unless a side needs 32, and its flag byte says
    // which. Rows and columns are stored less one in a byte each, so neither may exceed 256.
    const bool wide = stored.width() > 0xFFFF || stored.height() > 0xFFFF;
    const QByteArray layout = QByteArray(1, 0) + char(wide ? 1 : 0) + char(rows - 1) + char(columns - 1) +
                              bigEndian(quint32(stored.width()), wide ? 4 : 2) +
                              bigEndian(quint32(stored.height()), wide ? 4 : 2);
    // The leading 6 is the distance to the TIFF header, past the six bytes of the Exif mark. A
    // 16-bit value sits at the front of its four-byte field, hence the shift: orientation 6
    // becomes 00 06 00 00. The closing zero says that no further directory follows.
    const QByteArray exifData = bigEndian(6, 4) +
                                QByteArray::fromHex("457869660000 4d4d002a00000008 0001 0112 0003 00000001") +
                                bigEndian(quint32(photo.exifOrientation) << 16, 4) + bigEndian(0, 4);
    // The data, in this order: the two tiles, the grid's layout, the thumbnail, the EXIF.
    const QByteArray data = tiles[0].data + tiles[1].data + layout + thumbnail.data + exifData;
    // Builds the table of where each item's data lies, counted from the start of the file. Its
    // length depends on the number of items and not on `mdatStart`, which the measuring at the end
    // relies on.
    const auto extents = [&](quint32 mdatStart) {
        const quint32 light = mdatStart + quint32(tiles[0].data.size());
        // Inside this lambda `grid` is the position of the layout and hides the item id of the
        // same name, so the id is written as 1 below.
        const quint32 grid = light + quint32(tiles[1].data.size());
        const quint32 thumbAt = grid + quint32(layout.size());
        const quint32 exifAt = thumbAt + quint32(thumbnail.data.size());
        QList<std::tuple<quint32, quint32, quint32>> items = {{1, grid, quint32(layout.size())}};
        for (int i = 0; i < count; ++i) {
            // The tile's centre decides for the whole tile, so the light edge falls on a tile
            // border. At 4000 × 3000 the centres 256 to 1792 across and 1792 to 2816 down are lit:
            // 12 tiles, starting at row 1536 and not at 1500.
            const QPoint at((i % columns) * photo.tile + photo.tile / 2, (i / columns) * photo.tile + photo.tile / 2);
            const bool lit = storedLight(at, stored);
            items.append({quint32(i) + 2, lit ? light : mdatStart, quint32(tiles[lit].data.size())});
        }
        if (!small.isNull())
            items.append({thumb, thumbAt, quint32(thumbnail.data.size())});
        if (photo.exifOrientation)
            items.append({exif, exifAt, quint32(exifData.size())});
        // 0x44 announces four-byte offsets and lengths, and the zero byte no base offset. Each
        // entry is then id, data reference, extent count, offset and length, 14 bytes in all.
        QByteArray iloc = QByteArray::fromHex("4400") + bigEndian(quint32(items.size()), 2);
        for (const auto &[id, offset, length] : items)
            iloc += bigEndian(id, 2) + bigEndian(0, 2) + bigEndian(1, 2) + bigEndian(offset, 4) + bigEndian(length, 4);
        return fullBox("iloc", 0, 0, iloc);
    };
    // Flag 1 hides an item from readers that list pictures, as the tiles are only parts of the
    // grid. The last byte ends an empty name.
    const auto entry = [](quint32 id, const char *type, bool hidden) {
        return fullBox("infe", 2, hidden ? 1 : 0, bigEndian(id, 2) + bigEndian(0, 2) + type + QByteArray(1, 0));
    };
    QByteArray infos = entry(grid, "grid", false);
    for (int i = 0; i < count; ++i)
        infos += entry(quint32(i) + 2, "hvc1", true);
    if (!small.isNull())
        infos += entry(thumb, "hvc1", false);
    if (photo.exifOrientation)
        infos += entry(exif, "Exif", true);
    // Must count exactly the entries appended to `infos` above.
    const int entries = count + 1 + !small.isNull() + (photo.exifOrientation != 0);
    const QByteArray iinf = fullBox("iinf", 0, 0, bigEndian(quint32(entries), 2) + infos);
    // The order of these ids places the tiles, row by row from the top left, just as the index
    // arithmetic with `columns` assumes.
    QByteArray tileIds;
    for (int i = 0; i < count; ++i)
        tileIds += bigEndian(quint32(i) + 2, 2);
    // References run from the first id to those after the count: the grid is derived from its
    // tiles, while the thumbnail and the EXIF each point to the grid.
    QByteArray references = box("dimg", bigEndian(grid, 2) + bigEndian(quint32(count), 2) + tileIds);
    if (!small.isNull())
        references += box("thmb", bigEndian(thumb, 2) + bigEndian(1, 2) + bigEndian(grid, 2));
    if (photo.exifOrientation)
        references += box("cdsc", bigEndian(exif, 2) + bigEndian(1, 2) + bigEndian(grid, 2));
    const auto ispe = [](QSize size) {
        return fullBox("ispe", 0, 0, bigEndian(quint32(size.width()), 4) + bigEndian(quint32(size.height()), 4));
    };
    // Properties, numbered from 1: the tiles' configurations and size, the grid's size, the turn, the thumbnail's.
    const QByteArray ipco =
        box("ipco", tiles[0].configuration + tiles[1].configuration + ispe({photo.tile, photo.tile}) +
                        ispe(photo.claimed.isEmpty() ? stored : photo.claimed) + box("irot", QByteArray(1, 3)) +
                        thumbnail.configuration + (small.isNull() ? QByteArray() : ispe(small.size())));
    // Each item lists its id, a count and one byte for each property: the index in `ipco`, with
    // the top bit set where a reader must understand it. The grid has its size, 4, and the turn, 5
    // with that bit. Inserting a property into `ipco` shifts these numbers.
    QByteArray associations = bigEndian(grid, 2) + char(2) + char(4) + char(0x85);
    for (int i = 0; i < count; ++i) {
        const QPoint at((i % columns) * photo.tile + photo.tile / 2, (i / columns) * photo.tile + photo.tile / 2);
        // 0x81 is the dark tile's configuration and 0x82 the light one's; 3 is the size that all
        // tiles share.
        associations += bigEndian(quint32(i) + 2, 2) + char(2) + char(0x81 + storedLight(at, stored)) + char(3);
    }
    // The thumbnail is stored turned as well, so it shares the grid's turn beside its own
    // configuration and size.
    if (!small.isNull())
        associations += bigEndian(thumb, 2) + char(3) + char(0x86) + char(7) + char(0x85);
    // The EXIF item has no properties and is left out of this count.
    const int associated = count + 1 + !small.isNull();
    const QByteArray iprp = box("iprp", ipco + fullBox("ipma", 0, 0, bigEndian(quint32(associated), 4) + associations));
    const QByteArray ftyp = box("ftyp", "heic" + bigEndian(0, 4) + "mif1heic");
    const QByteArray hdlr = fullBox("hdlr", 0, 0, bigEndian(0, 4) + "pict" + QByteArray(13, 0));
    const QByteArray pitm = fullBox("pitm", 0, 0, bigEndian(grid, 2));
    const QByteArray iref = fullBox("iref", 0, 0, references);
    const auto meta = [&](quint32 mdatStart) {
        return fullBox("meta", 0, 0, hdlr + pitm + extents(mdatStart) + iinf + iref + iprp);
    };
    // The offsets sit in `meta`, ahead of the data, yet depend on its length. A first pass with 0
    // measures it, and the 8 is the header of `mdat`. This works because the length is the same
    // for any start.
    const quint32 mdatStart = quint32(ftyp.size() + meta(0).size() + 8);
    return ftyp + meta(mdatStart) + box("mdat", data);
}

QByteArray gifOnScreen(QSize screen)
{
    QByteArray size(4, 0);
    // GIF stores the screen size as two 16-bit little-endian numbers, so a side may be at most
    // 65535. The bytes after it do not depend on the size, so the file is equally short for any
    // screen.
    qToLittleEndian(quint16(screen.width()), size.data());
    qToLittleEndian(quint16(screen.height()), size.data() + 2);
    return "GIF89a" + size + QByteArray::fromHex("800000 000000ffffff 2c 0000 0000 0100 0100 00 02 02 4401 00 3b");
}

QByteArray claimingSize(QByteArray heic, QSize claimed)
{
    // `at` points to the box type; version and flags follow it, then the width at 8 and the height
    // at 12. This changes the sizes of tiles and thumbnail too, whereas `PhoneHeic::claimed`
    // changes only the grid's.
    for (qsizetype at = heic.indexOf("ispe"); at >= 4; at = heic.indexOf("ispe", at + 4)) {
        qToBigEndian(quint32(claimed.width()), heic.data() + at + 8);
        qToBigEndian(quint32(claimed.height()), heic.data() + at + 12);
    }
    return heic;
}

} // namespace sandbox::Pictures
