#pragma once

#include "Ui/TableCell.h"

/// The top of a list of posts: a person's background picture, head and name.
class SSQMainHeadCell : public TableCell {
public:
    SSQMainHeadCell(const QString &name, const QString &headUrl);

    /// The picture that is showing stays until the new one has arrived.
    void loadBackground(const QString &url) { backImg->load(url, backImg->image()); }

    ImageView *const backImg;
};
