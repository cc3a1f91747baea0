/*
 * Works out from a HEIF file's boxes how large its picture and tiles are, without decoding any.
 * `of` splits the file into boxes, `itemsOf` gathers the tables of the `meta` box into items, and
 * `pictureSize` reads the size of a single picture or of each tile in a grid. Damaged input ends
 * in an empty size. Many values are views into the caller's bytes, which must outlive them.
 */
#include "Platform/HeifLayout.h"

#include <QHash>
#include <QList>
#include <optional>

namespace {

/// Larger sides are as good as this for every bound, and keep the products of sizes from overflowing.
constexpr quint64 mostSide = 1 << 20;

// Two capped sides multiply to at most 2^40, which fits in 64 bits.
QSize sizeOf(quint64 width, quint64 height)
{
    return QSize(int(std::min(width, mostSide)), int(std::min(height, mostSide)));
}

/// Big-endian fields from a span, which yields zeros and stops being `sound` once it is read past its end.
class Fields {
public:
    explicit Fields(QByteArrayView bytes) : bytes_(bytes) {}

    // A size of 0 reads nothing and gives 0, which the location table relies on for fields it
    // leaves out.
    quint64 number(int size)
    {
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = value << 8 | (at_ + i < bytes_.size() ? quint8(bytes_[at_ + i]) : 0);
        skip(size);
        return value;
    }
    QByteArrayView take(qsizetype size)
    {
        const QByteArrayView taken = sound() && size <= bytes_.size() - at_ ? bytes_.sliced(at_, size) : "";
        skip(size);
        return taken;
    }
    // Going too far parks the position one past the end. From there even a skip of 0 stays put, so
    // a failed read is never forgotten.
    void skip(qsizetype size) { at_ = size <= bytes_.size() - at_ ? at_ + size : bytes_.size() + 1; }
    bool sound() const { return at_ <= bytes_.size(); }
    bool atEnd() const { return at_ >= bytes_.size(); }
    QByteArrayView rest() const { return sound() ? bytes_.sliced(at_) : ""; }

private:
    QByteArrayView bytes_;
    qsizetype at_ = 0;
};

struct Box {
    QByteArrayView type;
    QByteArrayView content;
};

// Splits a span into its boxes, one level deep. At the first box that does not fit it stops and
// keeps those before it.
QList<Box> boxesIn(QByteArrayView bytes)
{
    QList<Box> boxes;
    Fields fields(bytes);
    while (!fields.atEnd()) {
        quint64 size = fields.number(4);
        const QByteArrayView type = fields.take(4);
        qsizetype header = 8;
        // A size of 1 means that a 64-bit size follows the type; a size of 0 means that the box
        // runs to the end of the span.
        if (size == 1) {
            size = fields.number(8);
            header = 16;
        } else if (size == 0) {
            size = quint64(header + fields.rest().size());
        }
        if (!fields.sound() || size < quint64(header) || size - quint64(header) > quint64(fields.rest().size()))
            break;
        boxes.append({type, fields.take(qsizetype(size) - header)});
    }
    return boxes;
}

// The first box of the type wins; without one the result is empty, which later reads as unsound
// fields or no boxes.
QByteArrayView contentOf(const QList<Box> &boxes, QByteArrayView type)
{
    for (const Box &box : boxes) {
        if (box.type == type)
            return box.content;
    }
    return {};
}

/// Bits of an HEVC parameter set, without its emulation prevention bytes.
class Bits {
public:
    explicit Bits(QByteArrayView nal)
    {
        int zeros = 0;
        for (const char byte : nal) {
            // The bytes 0 0 3 1 become 0 0 1. The count restarts at the dropped byte, as the
            // coder's own count does.
            if (zeros >= 2 && byte == 3) {
                zeros = 0;
                continue;
            }
            raw_.append(byte);
            zeros = byte == 0 ? zeros + 1 : 0;
        }
    }
    // Counts above 32 serve to skip: the older bits are shifted out and the position still moves
    // on.
    quint32 bits(int count)
    {
        quint32 value = 0;
        for (int i = 0; i < count; ++i, ++at_)
            value = value << 1 | (at_ / 8 < raw_.size() ? (quint8(raw_[at_ / 8]) >> (7 - at_ % 8)) & 1 : 0);
        return value;
    }
    /// Exp-Golomb; at most 32 bits, as every size is.
    quint32 unsignedCode()
    {
        // The bits 00101 have two leading zeros; the loop also consumes the 1, and the result is 3
        // + 1 = 4.
        int zeros = 0;
        while (bits(1) == 0 && zeros < 32)
            ++zeros;
        return zeros >= 32 ? 0 : (1U << zeros) - 1 + bits(zeros);
    }
    bool sound() const { return at_ <= raw_.size() * 8; }

private:
    QByteArray raw_;
    qsizetype at_ = 0;
};

/// The coded picture's size from the sequence parameter set that an `hvcC` holds.
QSize hevcCodedSize(QByteArrayView configuration)
{
    Fields fields(configuration);
    // The fixed part of the configuration, up to the number of parameter set arrays.
    fields.skip(22);
    for (quint64 arrays = fields.number(1); arrays > 0 && fields.sound(); --arrays) {
        const quint64 type = fields.number(1) & 0x3F;
        for (quint64 units = fields.number(2); units > 0 && fields.sound(); --units) {
            const QByteArrayView unit = fields.take(qsizetype(fields.number(2)));
            // Type 33 is the sequence parameter set. It opens with a two-byte unit header, which
            // is cut off below.
            if (type != 33 || unit.size() < 3)
                continue;
            Bits sps(unit.sliced(2));
            sps.bits(4);
            const quint32 subLayers = sps.bits(3);
            sps.bits(1);
            // The general profile, tier and level.
            sps.bits(96);
            // Each sub-layer has two flags, for a profile and for a level. The first pair ends up
            // highest, hence the shift when they are read back.
            quint32 present = 0;
            for (quint32 i = 0; i < subLayers; ++i)
                present = present << 2 | sps.bits(2);
            // The flags are padded to eight pairs: two sub-layers use 4 bits and leave 12 to skip.
            if (subLayers > 0)
                sps.bits(2 * (8 - int(subLayers)));
            for (quint32 i = 0; i < subLayers; ++i) {
                const quint32 flags = present >> (2 * (subLayers - 1 - i));
                sps.bits(flags & 2 ? 88 : 0);
                sps.bits(flags & 1 ? 8 : 0);
            }
            sps.unsignedCode();
            // Chroma format 3, which is 4:4:4, is followed by one more flag; missing it would
            // shift the sizes by a bit.
            if (sps.unsignedCode() == 3)
                sps.bits(1);
            // These sizes precede the cropping window, so they are what the decoder works with and
            // not the smaller visible picture.
            const quint32 width = sps.unsignedCode(), height = sps.unsignedCode();
            if (sps.sound() && width > 0 && height > 0)
                return sizeOf(width, height);
        }
    }
    return {};
}

// What the tables say of one item. `tiles` keeps the order of the references, and `data` holds
// just short extents, enough for a grid's description.
struct Item {
    QByteArrayView type;
    /// Each with its type in front.
    QList<QByteArray> properties;
    QList<quint32> tiles;
    QByteArray data;
};

/// The items of a `meta` box, by their ids, with what the file says of each.
QHash<quint32, Item> itemsOf(const QList<Box> &meta, const QByteArray &file)
{
    // The item list comes first, because the later tables add only to items already known from it.
    QHash<quint32, Item> items;
    Fields info(contentOf(meta, "iinf"));
    const int countSize = info.number(1) == 0 ? 2 : 4;
    info.skip(3 + countSize);
    for (const Box &entry : boxesIn(info.rest())) {
        Fields infe(entry.content);
        const quint64 version = infe.number(1);
        infe.skip(3);
        // Entries before version 2 carry no item type in this form.
        if (entry.type != "infe" || version < 2)
            continue;
        const auto id = quint32(infe.number(version == 2 ? 2 : 4));
        infe.skip(2);
        items[id].type = infe.take(4);
    }
    const QList<Box> properties = boxesIn(contentOf(boxesIn(contentOf(meta, "iprp")), "ipco"));
    Fields map(contentOf(boxesIn(contentOf(meta, "iprp")), "ipma"));
    const quint64 mapVersion = map.number(1);
    const bool wideIndex = map.number(3) & 1;
    for (quint64 entries = map.number(4); entries > 0 && map.sound(); --entries) {
        const auto id = quint32(map.number(mapVersion < 1 ? 2 : 4));
        for (quint64 count = map.number(1); count > 0 && map.sound(); --count) {
            // The top bit is a flag and not part of the index. Indexes count from 1: the byte 0x83
            // names property 3, at position 2, and 0 names none.
            const qsizetype index = qsizetype(map.number(wideIndex ? 2 : 1) & (wideIndex ? 0x7FFF : 0x7F));
            if (index >= 1 && index <= properties.size() && items.contains(id))
                items[id].properties.append(properties[index - 1].type.toByteArray() +
                                            properties[index - 1].content.toByteArray());
        }
    }
    Fields references(contentOf(meta, "iref"));
    const int idSize = references.number(1) == 0 ? 2 : 4;
    references.skip(3);
    for (const Box &reference : boxesIn(references.rest())) {
        Fields fields(reference.content);
        const auto from = quint32(fields.number(idSize));
        for (quint64 count = fields.number(2); count > 0 && fields.sound(); --count) {
            const auto to = quint32(fields.number(idSize));
            // A grid's `dimg` reference lists the items that are its tiles.
            if (reference.type == "dimg" && items.contains(from))
                items[from].tiles.append(to);
        }
    }
    const QByteArrayView inMeta = contentOf(meta, "idat");
    Fields locations(contentOf(meta, "iloc"));
    const quint64 version = locations.number(1);
    locations.skip(3);
    const quint64 sizes = locations.number(2);
    // Four bits give each field's width in bytes: 0x4440 means 4 for offset, length and base, and
    // no index.
    const int offsetSize = int(sizes >> 12), lengthSize = int(sizes >> 8 & 15), baseSize = int(sizes >> 4 & 15);
    const int indexSize = version >= 1 ? int(sizes & 15) : 0;
    // Extents of no bytes at all would be counted out one by one, up to 65535 of them an item.
    if (offsetSize + lengthSize + indexSize == 0)
        return items;
    for (quint64 count = locations.number(version < 2 ? 2 : 4); count > 0 && locations.sound(); --count) {
        const auto id = quint32(locations.number(version < 2 ? 2 : 4));
        const quint64 method = version >= 1 ? locations.number(2) & 15 : 0;
        locations.skip(2);
        const quint64 base = locations.number(baseSize);
        QByteArray data;
        for (quint64 extents = locations.number(2); extents > 0 && locations.sound(); --extents) {
            locations.skip(indexSize);
            const quint64 offset = base + locations.number(offsetSize), length = locations.number(lengthSize);
            // Method 0 counts offsets from the start of the file and method 1 from the `idat` box.
            // Other methods get an empty source.
            const QByteArrayView from = method == 0 ? QByteArrayView(file) : method == 1 ? inMeta : QByteArrayView();
            // Only the grid's few bytes are wanted; a picture's own data stays where it is.
            if (offset <= quint64(from.size()) && length <= std::min<quint64>(quint64(from.size()) - offset, 64))
                data += from.sliced(qsizetype(offset), qsizetype(length));
        }
        if (items.contains(id))
            items[id].data = data;
    }
    return items;
}

std::optional<QByteArrayView> property(const Item &item, QByteArrayView type)
{
    // Each entry starts with a full four-byte type, because `boxesIn` drops a box whose header is
    // cut short.
    for (const QByteArray &property : item.properties) {
        if (QByteArrayView(property).first(4) == type)
            return QByteArrayView(property).sliced(4);
    }
    return std::nullopt;
}

/// Of an HEVC picture its coded size, of any other one what its `ispe` says; empty where neither is to be had.
QSize pictureSize(const Item &item, bool *known)
{
    // `known` is set even if the configuration is missing, so a caller can meet a known picture
    // with an empty size.
    if (item.type == "hvc1") {
        *known = true;
        const std::optional<QByteArrayView> configuration = property(item, "hvcC");
        return configuration ? hevcCodedSize(*configuration) : QSize();
    }
    Fields ispe(property(item, "ispe").value_or(QByteArrayView()));
    // Skips the version and flags that precede the two sides.
    ispe.skip(4);
    const quint64 width = ispe.number(4), height = ispe.number(4);
    return ispe.sound() ? sizeOf(width, height) : QSize();
}

} // namespace

HeifLayout HeifLayout::of(const QByteArray &bytes, std::optional<quint32> item)
{
    const QList<Box> file = boxesIn(bytes);
    Fields metaBox(contentOf(file, "meta"));
    // `meta` has a version and flags before its child boxes.
    metaBox.skip(4);
    const QList<Box> meta = boxesIn(metaBox.rest());
    Fields primary(contentOf(meta, "pitm"));
    const quint64 primaryVersion = primary.number(1);
    primary.skip(3);
    const auto id = item.value_or(quint32(primary.number(primaryVersion == 0 ? 2 : 4)));
    const QHash<quint32, Item> items = itemsOf(meta, bytes);
    // An id that is not listed gives an empty item, which falls through to an empty size.
    const Item picture = items.value(id);
    HeifLayout layout;
    if (picture.type != "grid") {
        layout.coded = pictureSize(picture, &layout.known);
        return layout;
    }
    layout.known = true;
    Fields grid(picture.data);
    grid.skip(1);
    // The flag's lowest bit chooses 32-bit sides over 16-bit ones.
    const int size = grid.number(1) & 1 ? 4 : 2;
    // Stored as one less than the count. The bytes 0 0 5 7 0F C0 0B D0 describe 6 rows of 8 tiles,
    // 4032 by 3024, and need 48 tile references.
    const quint64 rows = grid.number(1) + 1, columns = grid.number(1) + 1;
    const quint64 width = grid.number(size), height = grid.number(size);
    if (!grid.sound() || picture.tiles.size() != qsizetype(rows * columns) || width == 0 || height == 0)
        return layout;
    // Tiles are coded apart, and each may say a size of its own.
    QSize largest;
    for (const quint32 tile : picture.tiles) {
        bool tileKnown = false;
        const QSize size = pictureSize(items.value(tile), &tileKnown);
        // One tile of unknown size leaves the whole layout without sizes, rather than an estimate
        // that is too low.
        if (size.isEmpty())
            return layout;
        // Compared by area, as it is the pixels of a tile that count in `decodedPixels`.
        if (qint64(size.width()) * size.height() > qint64(largest.width()) * largest.height())
            largest = size;
    }
    layout.coded = sizeOf(width, height);
    layout.tile = largest;
    return layout;
}

qint64 HeifLayout::decodedPixels() const
{
    // The whole picture plus `tilesAtOnce` of the largest tile. Widening before multiplying keeps
    // the products out of int.
    return qint64(coded.width()) * coded.height() + tilesAtOnce * qint64(tile.width()) * tile.height();
}
