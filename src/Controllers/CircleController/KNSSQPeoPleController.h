#pragma once

#include "Controllers/CircleController/SSQPostListController.h"

#include <QDate>

/// One person's posts, day by day. The opener names the person.
class KNSSQPeoPleController : public SSQPostListController {
public:
    TableCell *cellForRow(IndexPath path) override;
    int heightForRow(IndexPath path) override;
    void didSelectRow(IndexPath path) override;

protected:
    void viewDidLoad() override;

    void queryPage(const QString &maxSendId, const QString &pageNo, KNSSQMessageService::QueryCompletion done) override;
    void postsChanged() override;
    void moredata() override;

private:
    /// The day of each row that is the first of its day.
    QHash<int, QDate> dateShowList_;
};
