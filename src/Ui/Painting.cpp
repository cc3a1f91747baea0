#include "Ui/Painting.h"

#include <array>

namespace {

/// The edges of the three slices along one axis of `length`, for a picture of `side` stretched at `stretched`.
std::array<int, 4> edges(int length, int side, int stretched)
{
    const int room = std::min(length, side);
    return {0, stretched * room / side, length - (side - stretched - 1) * room / side, length};
}

} // namespace

void fillRounded(QPainter &painter, const QRectF &rect, double radius, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

void drawCentred(QPainter &painter, const Image &image, const QPointF &centre)
{
    const QSizeF size = image.size();
    const QPointF corner = centre - QPointF(size.width(), size.height()) / 2;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(corner.toPoint(), size), image.pixels());
}

void drawStretched(QPainter &painter, const QRect &target, const Image &image, QPoint stretched, const QRect &clip)
{
    const int width = int(image.size().width()), height = int(image.size().height()), scale = image.scale();
    if (width == 0 || height == 0)
        return;
    const auto fromX = edges(width, width, stretched.x()), fromY = edges(height, height, stretched.y());
    const auto toX = edges(target.width(), width, stretched.x()), toY = edges(target.height(), height, stretched.y());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (size_t y = 0; y < 3; ++y) {
        for (size_t x = 0; x < 3; ++x) {
            const QRect source(QPoint(fromX[x], fromY[y]) * scale,
                               QSize(fromX[x + 1] - fromX[x], fromY[y + 1] - fromY[y]) * scale);
            QRect place(target.x() + toX[x], target.y() + toY[y], toX[x + 1] - toX[x], toY[y + 1] - toY[y]);
            if (y == 1 && !clip.isNull())
                place &= QRect(target.x(), clip.y(), target.width(), clip.height());
            if (!place.isEmpty())
                painter.drawImage(place, image.pixels(), source);
        }
    }
    painter.restore();
}

Image tinted(const Image &image, const QColor &color)
{
    if (!image)
        return {};
    QImage pixels = image.pixels().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&pixels);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixels.rect(), color);
    painter.end();
    return Image(pixels, image.scale());
}
