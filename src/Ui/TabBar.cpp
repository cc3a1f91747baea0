/*
 * Shows a row of tabs, each a button with a picture, a title and a badge. The bar holds the items,
 * the selection and the tint, and the tabs read them as they paint, so a change of selection needs
 * no more than a repaint. A click selects first and reports afterwards, so the callback sees the
 * new index.
 */
#include "Ui/TabBar.h"

#include "Ui/Badge.h"
#include "Ui/Button.h"
#include "Ui/Painting.h"

// Knows its item by index and looks it up at each paint; the badge alone is given its value
// directly.
class TabBar::Tab : public Button {
public:
    Tab(TabBar *bar, int index)
        : Button(bar, bar->items_[index].title), badge(new Badge(this)), bar_(bar), index_(index)
    {
        setFont(Theme::font(11));
        badge->setValue(bar->items_[index].badgeValue);
        setAction([bar, index] {
            bar->setSelectedIndex(index);
            if (bar->onSelected)
                bar->onSelected(index);
        });
    }

    Badge *badge;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const TabBarItem item = bar_->items_.value(index_);
        const bool selected = bar_->selected_ == index_;
        QPainter painter(this);
        if (hasFocus())
            painter.fillRect(rect(), Theme::pressed);
        painter.setOpacity(isDown() ? 0.6 : 1);
        // An item without a selected picture keeps its plain one, and only the title's colour
        // changes.
        drawCentred(painter, selected && item.selectedImage ? item.selectedImage : item.image, {width() / 2.0, 19});
        painter.setPen(selected ? bar_->tint_ : Theme::secondary);
        painter.drawText(QRect(0, 31, width(), 16), Qt::AlignCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, width()));
    }

private:
    TabBar *bar_;
    int index_;
};

TabBar::TabBar(QWidget *parent) : QWidget(parent)
{
    resize(Theme::windowWidth, Theme::tabBarHeight);
}

void TabBar::setItems(const QList<TabBarItem> &items)
{
    for (Tab *former : std::exchange(tabs_, {})) {
        former->hide();
        // A tab may be replaced from within its own click, so it has to outlive this call.
        former->deleteLater();
    }
    // The items must be in place before the tabs are made, because the constructor of a tab reads
    // them.
    items_ = items;
    selected_ = -1;
    for (int i = 0; i < items.size(); ++i) {
        tabs_ << new Tab(this, i);
        tabs_.last()->show();
    }
    placeTabs();
}

void TabBar::setBadgeValue(int index, const QString &value)
{
    if (index < 0 || index >= items_.size() || items_[index].badgeValue == value)
        return;
    items_[index].badgeValue = value;
    tabs_[index]->badge->setValue(value);
}

void TabBar::setSelectedIndex(int index)
{
    selected_ = index;
    // Repainting the bar also repaints the tabs that lie on it.
    update();
}

void TabBar::setTintColor(const QColor &color)
{
    tint_ = color;
    update();
}

void TabBar::placeTabs()
{
    const int count = int(tabs_.size());
    for (int i = 0; i < count; ++i) {
        // Multiplying before dividing keeps the rounding from adding up: 320 pixels and three tabs
        // give left edges of 0, 106 and 213.
        tabs_[i]->setGeometry(i * width() / count, 0, width() / count, height());
        tabs_[i]->badge->setCentre({tabs_[i]->width() / 2 + 15, 12});
    }
}

void TabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::row);
    painter.fillRect(0, 0, width(), 1, Theme::hairline);
}
