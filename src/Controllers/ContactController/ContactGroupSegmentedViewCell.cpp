/*
 * Sets up a row that is nothing but a segmented control; the row itself does not highlight, and
 * the chosen segment is marked by a two pixel bar in the accent colour.
 */
#include "Controllers/ContactController/ContactGroupSegmentedViewCell.h"

ContactGroupSegmentedViewCell::ContactGroupSegmentedViewCell() : segmentedView(new SegmentedView(this))
{
    setHighlights(false);
    segmentedView->setTitleAttributes({.titleFont = Theme::font(15),
                                       .titleColor = Theme::secondary,
                                       .highlightedTitleColor = Theme::accent,
                                       .selectedTitleColor = Theme::accent});
    segmentedView->selectedBackgroundView->setColor(Theme::accent);
    segmentedView->setSelectedBackgroundViewHeight(2);
}
