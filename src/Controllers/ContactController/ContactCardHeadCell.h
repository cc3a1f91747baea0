#pragma once

#include "Ui/TableCell.h"

/// The first row of the card, whose picture is larger than a list's.
class ContactCardHeadCell : public TableCell {
public:
    static constexpr int rowHeight = 66;

    ContactCardHeadCell() : TableCell(Style::Subtitle) {}

    void layoutSubviews() override
    {
        TableCell::layoutSubviews();
        imageView()->setGeometry(Theme::inset, (rowHeight - headSide) / 2, headSide, headSide);
        for (Label *label : {textLabel(), detailTextLabel()})
            label->setGeometry(textLeft, label->y(), contentRight() - textLeft, label->height());
    }

private:
    static constexpr int headSide = 60, textLeft = 2 * Theme::inset + headSide;
};
