#pragma once

#include "Model/KNSSQMessage.h"
#include "Ui/Panel.h"
#include "Ui/TableCell.h"

#include <QDate>

/// One post of a person's timeline, beside a column for the date.
class SSQItemCell : public TableCell {
public:
    SSQItemCell();

    static int heightFor(const KNSSQMessage &post) { return post.sendType == SEND_TYPE_TEXT ? 44 : 77; }

    /// Only the first post of a day is given that `day`; for the others it is null.
    void setPost(const KNSSQMessage &post, QDate day);

private:
    void showDay(QDate day);

    Label *nearDay_;
    QWidget *date_;
    Label *day_;
    Label *month_;
    Panel *textPlate_;
    Label *text_;
    ImageView *picture_;
    Label *caption_;
    Label *count_;
};
