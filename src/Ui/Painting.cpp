#include "Ui/Painting.h"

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
