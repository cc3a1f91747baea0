/*
 * Checks that the layout read from arbitrary bytes agrees with itself: tiles come only with a
 * known, non-empty size.
 */
#include "Fuzz.h"
#include "Platform/HeifLayout.h"

void fuzz(const QByteArray &input)
{
    const HeifLayout layout = HeifLayout::of(input);
    require(layout.decodedPixels() >= 0, "a layout never counts fewer than no pixels");
    require(layout.known || layout.tile.isEmpty(), "only a grid, whose size is known, has tiles");
    require(layout.tile.isEmpty() || !layout.coded.isEmpty(), "a grid with tiles has a size");
}
