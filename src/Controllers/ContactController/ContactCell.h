#pragma once

#include "Model/KNContact.h"
#include "Ui/Panel.h"
#include "Ui/TableCell.h"

/// A person or a fixed entry of the contacts tab, with a red dot on its picture while something waits there.
class ContactCell : public TableCell {
public:
    ContactCell();

    /// Downloads and stores the person's picture when it is missing or out of date.
    void configWithContact(const ContactPtr &contact);
    void layoutSubviews() override;

    bool showsBadge() const { return !badge_->isHidden(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Panel *badge_;
};
