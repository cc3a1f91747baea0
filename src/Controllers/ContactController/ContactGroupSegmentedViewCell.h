#pragma once

#include "Ui/TableCell.h"
#include "View/SegmentedView.h"

/// The row of the contacts tab that chooses which group is listed.
class ContactGroupSegmentedViewCell : public TableCell {
public:
    ContactGroupSegmentedViewCell();

    void layoutSubviews() override { segmentedView->setGeometry(rect()); }

    SegmentedView *const segmentedView;
};
