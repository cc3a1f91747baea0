/*
 * Holds the screens of a tab bar and lays out the one that is selected. A click on the bar comes
 * back through setSelectedIndex, which changes the index and the bar together inside a window
 * change.
 */
#include "Ui/TabBarController.h"

#include "Ui/Window.h"

TabBarController::TabBarController() : tabBar_(new TabBar(this))
{
    tabBar_->onSelected = [this](int index) { setSelectedIndex(index); };
}

void TabBarController::addTab(Screen *screen, const TabBarItem &item)
{
    screen->setParent(this);
    screen->hide();
    tabs_ << screen;
    tabBar_->setItems(tabBar_->items() + QList{item});
    // setItems has cleared the bar's selection, so it is put back after each added tab.
    tabBar_->setSelectedIndex(selected_);
}

void TabBarController::setSelectedIndex(int index)
{
    if (index < 0 || index >= tabs_.size())
        return;
    Window::current().change(Transition::None, [&] {
        tabBar_->setSelectedIndex(selected_ = index);
        return QList<Screen *>();
    });
}

void TabBarController::layoutSubviews()
{
    Screen *shown = visibleChild();
    if (!shown)
        return;
    // More than one child means that something is pushed on top of the tab's first screen; the
    // shown screen then gets the bar's space too.
    const bool showsBar = shown->childScreens().size() <= 1;
    tabBar_->setGeometry(0, height() - Theme::tabBarHeight, width(), Theme::tabBarHeight);
    tabBar_->setVisible(showsBar);
    shown->setGeometry(rect().adjusted(0, 0, 0, showsBar ? -Theme::tabBarHeight : 0));
}
