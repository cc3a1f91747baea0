#include "Ui/NavigationController.h"

#include "Ui/Window.h"

void NavigationController::pushViewController(Screen *screen, bool animated)
{
    Window::current().change(isInFront() && animated ? Transition::Push : Transition::None, [&] {
        screen->setParent(this);
        screen->hide();
        screen->bar_->setParent(this);
        screen->bar_->hide();
        stack_ << screen;
        return QList<Screen *>();
    });
}

void NavigationController::popFrom(int index)
{
    if (index < 1 || index >= stack_.size())
        return;
    Window::current().change(isInFront() ? Transition::Pop : Transition::None, [&] {
        const QList<Screen *> popped = stack_.sliced(index);
        stack_.resize(index);
        for (Screen *screen : popped)
            screen->bar_->hide();
        return popped;
    });
}

void NavigationController::layoutSubviews()
{
    Screen *top = visibleChild();
    if (!top)
        return;
    for (Screen *screen : std::as_const(stack_))
        screen->bar_->setVisible(screen == top && !top->barHidden_);
    if (stack_.size() > 1)
        top->bar_->setBack(stack_[stack_.size() - 2]->backButtonTitle_, [top] { top->pop(); });
    top->setGeometry(rect().adjusted(0, top->barHidden_ ? 0 : Theme::navigationBarHeight, 0, 0));
}
