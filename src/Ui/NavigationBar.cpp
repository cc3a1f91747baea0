/*
 * Lays out a screen's top bar by hand. Changes to the title, the items or the back action end in
 * placeItems, which also runs when the bar is shown or a child asks for a new layout. It decides
 * whether the back button shows, packs the items in from both edges and gives the title what lies
 * between.
 */
#include "Ui/NavigationBar.h"

#include "Ui/Painting.h"

#include <QEvent>
#include <QPainter>

NavigationBar::NavigationBar()
    : title_(new Label(this, {}, Theme::titleSize, Theme::white)), back_(Button::barItem({}, {}))
{
    resize(Theme::windowWidth, Theme::navigationBarHeight);
    title_->setAlignment(Qt::AlignCenter);
    back_->setParent(this);
    back_->setImage(Image::named("nav_back"));
    back_->hide();
}

void NavigationBar::setTitle(const QString &title)
{
    title_->setText(title);
    placeItems();
}

void NavigationBar::setHidesBackButton(bool hides)
{
    hidesBackButton_ = hides;
    placeItems();
}

void NavigationBar::setColor(const QColor &color)
{
    color_ = color;
    update();
}

void NavigationBar::setTintColor(const QColor &color)
{
    title_->setColor(color);
    // Items that are not buttons keep their colours, and back_ is tinted even while hidden.
    for (QWidget *item : left_ + right_ + QList<QWidget *>{back_}) {
        if (auto *button = dynamic_cast<Button *>(item)) {
            button->setTextColor(color);
            if (button->image())
                button->setImage(tinted(button->image(), color));
        }
    }
}

void NavigationBar::setBack(const QString &title, Button::Action action)
{
    // Read before the action is moved from.
    canGoBack_ = bool(action);
    back_->setText(title);
    back_->setAccessibleName(title.isEmpty() ? "返回" : title);
    back_->setAction(std::move(action));
    placeItems();
}

bool NavigationBar::goBack()
{
    static const QStringList closers = {"返回", "关闭", "取消"};
    auto *button = left_.isEmpty() ? back_ : dynamic_cast<Button *>(left_.first());
    // Only the first left item counts, and it must be a button whose text or accessible name is in
    // the list. isVisible also fails while the bar itself is not shown.
    if (!button || !button->isVisible() ||
        !(button == back_ || closers.contains(button->text()) || closers.contains(button->accessibleName())))
        return false;
    button->click();
    return true;
}

void NavigationBar::replace(QList<QWidget *> &slot, const QList<QWidget *> &items)
{
    for (QWidget *former : std::exchange(slot, items)) {
        if (!items.contains(former)) {
            former->hide();
            // Deleted later, as this may be the very item whose click led here, and hidden now, as
            // it would show until then.
            former->deleteLater();
        }
    }
    for (QWidget *item : items) {
        // An item that was already on the bar is not shown again, so one that has been hidden
        // stays hidden.
        if (item->parent() != this) {
            item->setParent(this);
            item->show();
        }
    }
    placeItems();
}

void NavigationBar::placeItems()
{
    constexpr int edge = 5, top = Theme::navigationBarHeight - Theme::navigationContentHeight;
    const auto fit = [](QWidget &item) {
        if (dynamic_cast<Button *>(&item))
            item.resize(std::min(item.sizeHint().width(), 130), Theme::navigationContentHeight);
        return top + (Theme::navigationContentHeight - item.height()) / 2;
    };
    const bool showsBack = canGoBack_ && !hidesBackButton_ && left_.isEmpty();
    back_->setVisible(showsBack);
    const QList<QWidget *> leftItems = showsBack ? QList<QWidget *>{back_} : left_;

    // A picture leads a button by its own margin, so one that leads with it starts where the back button does.
    const auto *first = leftItems.isEmpty() ? nullptr : dynamic_cast<const Button *>(leftItems.first());
    int left = first && first->image() ? 0 : edge, right = width() - edge;
    for (QWidget *item : leftItems) {
        item->move(left, fit(*item));
        // isHidden asks about the item itself, while isVisible would be false for every item until
        // the bar is on screen.
        left += item->isHidden() ? 0 : item->width();
    }
    for (QWidget *item : std::as_const(right_)) {
        const int y = fit(*item);
        right -= item->isHidden() ? 0 : item->width();
        item->move(right, y);
    }

    const int titleWidth = std::max(0, std::min(title_->sizeHint().width(), right - left));
    // The title is centred on the bar and moves aside only when it has to. In a bar 375 wide with
    // 100 to 370 free, a title of 200 would be centred at 87, and so starts at 100.
    title_->setGeometry(std::max(left, std::min((width() - titleWidth) / 2, right - titleWidth)), top, titleWidth,
                        Theme::navigationContentHeight);
}

bool NavigationBar::event(QEvent *event)
{
    // An item has changed its text or been shown.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        placeItems();
    return QWidget::event(event);
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), color_);
}
