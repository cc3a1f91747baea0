/*
 * Ties a single post record to the views that show it. The table reads its rows straight from the
 * record's comment list, so a comment added to the record appears after a reload, with no second
 * copy to keep in step. The opener replaces the record before the screen loads.
 */
#pragma once

#include "Controllers/Base/KNBaseViewController.h"
#include "Controllers/CircleController/SSQChooser.h"
#include "Controllers/CircleController/SSQCommentBar.h"
#include "Controllers/CircleController/SSQCommentCell.h"
#include "Controllers/CircleController/SSQPostView.h"
#include "Ui/TableView.h"

/// One post in full, above a table of its comments. It shows the record that it is handed and fetches nothing.
class KNSSQMessageController : public KNBaseViewController, public TableSource {
public:
    // Starts as an empty record, so the row count can be asked for before the opener sets one. The
    // pointer is shared: a change made here is also seen by other holders of the same record.
    SSQPost message = std::make_shared<KNSSQMessage>();

    int numberOfRows(int) override { return int(message->ssqPlList.size()); }
    int heightForRow(IndexPath) override { return SSQCommentCell::rowHeight; }
    TableCell *cellForRow(IndexPath path) override;
    // A tap on a comment opens the bar for a reply to its writer.
    void didSelectRow(IndexPath path) override { commentBar_->open(message, message->ssqPlList[path.row].writer()); }

protected:
    void viewDidLoad() override;
    void layoutSubviews() override;
    void viewWillDisappear() override;

private:
    void zanAction();
    void commentAnswered(bool success);
    void toShowPic(int index);

    QString userName_;
    // Holds the post view, the table and the chooser, and scrolls as one. The comment bar belongs
    // to the screen instead.
    QWidget *page_ = nullptr;
    SSQPostView *postView_ = nullptr;
    TableView *plTableView_ = nullptr;
    SSQChooser *chooser_ = nullptr;
    SSQCommentBar *commentBar_ = nullptr;
};
