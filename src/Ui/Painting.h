#pragma once

#include "Platform/Image.h"

#include <QPainter>

void fillRounded(QPainter &painter, const QRectF &rect, double radius, const QColor &color);
/// The image at its own size in points, centred on `centre`.
void drawCentred(QPainter &painter, const Image &image, const QPointF &centre);
/// `image` with every pixel's colour replaced; its shape stays.
Image tinted(const Image &image, const QColor &color);
