#pragma once

#include "Platform/Image.h"

#include <QPainter>

void fillRounded(QPainter &painter, const QRectF &rect, double radius, const QColor &color);
/// The image at its own size in points, centred on `centre`.
void drawCentred(QPainter &painter, const Image &image, const QPointF &centre);
/// `image` over `target`, stretched by its one point at `stretched` while the rest keeps its size; in a target smaller
/// than the image, the parts shrink in proportion. The stretched row is drawn only where it meets `clip`, so that a
/// very tall target costs no more than what shows.
void drawStretched(QPainter &painter, const QRect &target, const Image &image, QPoint stretched,
                   const QRect &clip = {});
/// `image` with every pixel's colour replaced; its shape stays.
Image tinted(const Image &image, const QColor &color);
