#pragma once

#include "Platform/Image.h"

/// The picture stretched over a new bitmap of `size` pixels; its proportions are not kept.
Image scaleImageToSize(const Image &image, QSize size);

/// A head or an icon as the store keeps it: 80 by 80 pixels of PNG. Empty for no image.
QByteArray storedPicture(const Image &image);
