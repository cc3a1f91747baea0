#pragma once

#include "Controllers/CircleController/SSQPostView.h"
#include "Ui/TableCell.h"

class KNSSQMainController;

/// One post of the feed, with its comments below it. Its taps go to the feed.
class SSQMainCell : public TableCell {
public:
    explicit SSQMainCell(KNSSQMainController *controller);

    /// It allows likes and comments a little more room than they are laid out in.
    static int heightFor(const KNSSQMessage &post);

    void bindMessage(const SSQPost &post);

    SSQPostView *const postView;
    SSQPost message;

private:
    void placeComments();
    Label *commentLabel(int index);

    KNSSQMainController *controller_;
    Panel *plListView_;
    QList<Label *> lines_;
};
