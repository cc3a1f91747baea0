/*
 * Changes a segmented control and a switch first by code and then by mouse, logging both callbacks
 * in one list, so that a silent change and a reported one are told apart.
 */
#include "Ui/SegmentedControl.h"
#include "Ui/Switch.h"
#include "support/TestRoot.h"

#include <QTest>

// Screens set their controls from what is stored; were that to fire, they would write it back, or load again.
TEST(Controls, OnlyTheUsersChangesFire)
{
    const TestRoot root;
    QWidget window;
    window.resize(375, 100);
    auto *segments = new SegmentedControl(&window, {"同事", "家长", "学生"});
    segments->setGeometry(0, 0, 300, 30);
    auto *toggle = new Switch(&window, "提醒");
    toggle->move(0, 50);
    QStringList fired;
    segments->onChanged = [&](int index) { fired << "segment " + QString::number(index); };
    toggle->onChanged = [&](bool on) { fired << (on ? "on" : "off"); };
    window.show();

    segments->setSelectedIndex(2);
    // Two titles replace three, so the index 2 set above no longer exists; the selection must then
    // be 0, still without a call.
    segments->setTitles({"今日出勤", "出入记录"});
    toggle->setOn(true);
    EXPECT_TRUE(fired.isEmpty()) << fired.join(", ").toStdString();
    EXPECT_EQ(segments->selectedIndex(), 0);

    QTest::mouseClick(segments->findChildren<QAbstractButton *>().value(1), Qt::LeftButton);
    // The click yields "off" because setOn(true) took effect silently before it.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(fired, QStringList({"segment 1", "off"}));
    EXPECT_EQ(segments->selectedIndex(), 1);
    EXPECT_FALSE(toggle->isOn());
}
