#pragma once

#include "Controllers/Base/KNBaseSearchTableViewController.h"
#include "Model/KNContact.h"
#include "Platform/Timer.h"

class ContactGroupSegmentedViewCell;

/// The contacts tab: four fixed rows, then the contacts of the chosen group by index letter.
class KNContactMainController : public KNBaseSearchTableViewController<ContactPtr>, public UnwindTarget {
public:
    enum Section { NewFriends, Circle, GroupChats, GroupBar, FirstLetter };

    void close(const Segue &segue) override;

    TableCell *cellForRow(IndexPath path) override;
    int heightForRow(IndexPath path) override;
    void didSelectRow(IndexPath path) override;
    int heightForHeader(int section) override { return section < FirstLetter ? 0 : 15; }
    QString titleForHeader(int section) override { return indexTitles.value(section - FirstLetter); }
    int sectionForIndexTitle(const QString &, int index) override { return index + FirstLetter; }

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidClose() override { timer.stop(); }

private:
    void loadContactDatas(bool force);
    void onContactsLoaded(QList<ContactPtr> contacts);
    void addTopRowDatas();
    void groupContactsByIndexTitle(const QList<ContactPtr> &contacts);
    void checkShowBadgeTip();
    void didChangeSelectedIndex();

    /// The one cell of the group bar, which therefore keeps its selection.
    ContactGroupSegmentedViewCell *groupCell_ = nullptr;
    Timer timer;
    QString currShowContactGroupType = "0";
    QString lastShowContactGroupType = "0";
    int loadsUnderWay_ = 0;
};
