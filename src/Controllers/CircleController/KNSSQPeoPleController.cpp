/*
 * Lists one sender's posts and marks the first row of each day with its date. Stored posts start
 * the list, and pages asked for by user and class follow. Whenever the list changes, the day marks
 * are worked out anew before the base class carries on, and the cells then read them by row
 * number.
 */
#include "Controllers/CircleController/KNSSQPeoPleController.h"

#include "Controllers/CircleController/CircleText.h"
#include "Controllers/CircleController/KNSSQMessageController.h"
#include "Controllers/CircleController/SSQItemCell.h"

void KNSSQPeoPleController::viewDidLoad()
{
    setTitle(userName);
    tableView()->setSeparatorsVisible(false);
    // An id that is not a number starts the screen with an empty list instead of a lookup.
    const auto sender = parseInteger(userId);
    start(sender ? msgService.findPostsOfSender(1, *sender) : SSQPosts());
}

void KNSSQPeoPleController::queryPage(const QString &maxSendId, const QString &pageNo,
                                      KNSSQMessageService::QueryCompletion done)
{
    msgService.queryPersonPosts(userId, classCode, maxSendId, pageNo, std::move(done));
}

void KNSSQPeoPleController::moredata()
{
    // With fewer than five posts listed, a request for more is ignored.
    if (posts().size() >= 5)
        SSQPostListController::moredata();
}

void KNSSQPeoPleController::postsChanged()
{
    // Rebuilt in full, because the keys are row numbers and shift when posts come or go.
    dateShowList_.clear();
    QSet<QDate> seen;
    for (int row = 0; row < posts().size(); ++row) {
        const QDate day = dateOfCircleTime(posts()[row]->createTime).date();
        // A placeholder never claims a day, so the next real post of that day gets the mark. Rows
        // dated 5 May, 5 May and 4 May give entries for rows 0 and 2.
        if (posts()[row]->sendType == SEND_TYPE_PLACEHOLDER || seen.contains(day))
            continue;
        seen.insert(day);
        dateShowList_.insert(row, day);
    }
    // Comes last, so that the marks are ready for any redraw that the base class starts.
    SSQPostListController::postsChanged();
}

TableCell *KNSSQPeoPleController::cellForRow(IndexPath path)
{
    if (path.section != postSection)
        return headCell();
    auto *cell = tableView()->dequeue<SSQItemCell>("ssqItemCell");
    // A row that is not the first of its day has no entry and gets a null date.
    cell->setPost(*rowAt(path), dateShowList_.value(path.row));
    return cell;
}

int KNSSQPeoPleController::heightForRow(IndexPath path)
{
    return path.section == postSection ? SSQItemCell::heightFor(*rowAt(path)) : 270;
}

void KNSSQPeoPleController::didSelectRow(IndexPath path)
{
    // The head row opens nothing. A post's row hands over its shared record, not a copy.
    if (path.section == postSection)
        performSegue("toMsgDetail",
                     [&](const Segue &segue) { segue.destinationAs<KNSSQMessageController>()->message = rowAt(path); });
}
