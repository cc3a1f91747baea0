#pragma once

#include "Ui/Screen.h"
#include "Ui/TabBar.h"

/// Screens behind a tab bar. Each loads when its tab is first chosen; a pushed screen hides the bar.
class TabBarController : public Screen {
public:
    TabBarController();

    /// Takes the screen over.
    void addTab(Screen *screen, const TabBarItem &item);
    void setSelectedIndex(int index);
    int selectedIndex() const { return selected_; }
    TabBar *tabBar() const { return tabBar_; }

    Screen *visibleChild() const override { return tabs_.value(selected_); }
    QList<Screen *> childScreens() const override { return tabs_; }

protected:
    void layoutSubviews() override;

private:
    TabBar *tabBar_;
    QList<Screen *> tabs_;
    int selected_ = 0;
};
