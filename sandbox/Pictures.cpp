#include "sandbox/Pictures.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cmath>

namespace sandbox::Pictures {

namespace {

QImage plate(const QString &text, const QString &family, int pixelSize, int seed)
{
    static const QRgb colors[] = {0x3FA36B, 0x3D9BE0, 0xF0A040, 0xE56B6F, 0x8B76D8, 0x2FAFB0, 0xD98452, 0x5C7FD6};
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
    for (int ridge = 0; ridge < 4; ++ridge) {
        const double phase = random.bounded(6.3), waves = 4 + random.bounded(5.0);
        QPainterPath hill({0, height});
        for (int step = 0; step <= 60; ++step) {
            const double angle = phase + waves * step / 60;
            hill.lineTo(width * step / 60,
                        height * (0.5 + 0.12 * ridge + 0.06 * std::sin(angle) + 0.02 * std::sin(2.7 * angle)));
        }
        hill.lineTo(width, height);
        QColor land(mood.land);
        land.setAlphaF(0.3f + 0.2f * float(ridge));
        painter.fillPath(hill, land);
    }
    return image;
}

QByteArray encode(const QImage &image, const char *format)
{
    QBuffer buffer;
    image.save(&buffer, format);
    return buffer.data();
}

QByteArray withSegment(QByteArray jpeg, const QByteArray &segment)
{
    return jpeg.insert(2, "\xFF\xE1" + QByteArray(1, 0) + char(segment.size() + 2) + segment);
}

QByteArray turnedAQuarter(const QImage &image)
{
    const QByteArray orientation6 =
        QByteArray::fromHex("457869660000 4d4d002a00000008 0001 0112 0003 00000001 00060000 00000000");
    return withSegment(encode(image, "JPEG"), orientation6);
}

} // namespace sandbox::Pictures
