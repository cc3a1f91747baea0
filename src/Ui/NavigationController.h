#pragma once

#include "Ui/Screen.h"

/// A stack of screens, each under its own navigation bar.
class NavigationController : public Screen {
public:
    /// Takes the screen over. It slides in if this stack is in front and `animated` is set.
    void pushViewController(Screen *screen, bool animated = true);
    /// Pops the screen at `index` and all above it.
    void popFrom(int index);

    Screen *visibleChild() const override { return stack_.value(stack_.size() - 1); }
    QList<Screen *> childScreens() const override { return stack_; }

protected:
    void layoutSubviews() override;

private:
    QList<Screen *> stack_;
};
