/*
 * A cell of fixed height whose content is set by setComment() and arranged by layoutSubviews().
 */
#pragma once

#include "Model/KNSSQMessagePl.h"
#include "Ui/TableCell.h"

/// One comment or reply on the detail page.
class SSQCommentCell : public TableCell {
public:
    static constexpr int rowHeight = 53;

    SSQCommentCell();

    void setComment(const KNSSQMessagePl &comment);
    void layoutSubviews() override;

private:
    ImageView *marker_;
    ImageView *head_;
    Label *writer_;
    Label *answers_;
    Label *answered_;
    Label *time_;
    Label *text_;
    // Kept here because the label receives it only in layoutSubviews().
    QString content_;
};
