#pragma once

#include "Ui/DragRouter.h"
#include "Ui/Screen.h"
#include "Ui/Transition.h"

class Overlay;

/// The one window: a root screen, the screens presented over it, and overlays above them all. It alone decides which
/// screens are in front and tells them so.
class Window : public QWidget {
public:
    Window();
    ~Window() override;

    static Window &current();

    /// Closes every screen and shows `screen`, which it takes over. Overlays stay.
    void setRoot(Screen *screen);
    Screen *root() const { return layers_.value(0); }
    void present(Screen *screen);
    /// Closes the presentation that holds `screen`, and those above it.
    void dismiss(const Screen *screen);
    /// Closes whatever covers `screen`.
    void returnTo(Screen *screen);

    /// For shutting down: closes and deletes every screen now, while what they use is still there.
    void closeAllScreens();

    /// The innermost screen in front.
    Screen *topScreen() const { return front_.value(front_.size() - 1); }
    /// What going back from `screen` would pass, nearest first.
    QList<Screen *> screensBelow(const Screen *screen) const;
    Overlay *topOverlay() const;

    /// For containers: `rearrange` alters what they hold and gives the screens that it removed.
    void change(Transition::Kind transition, const std::function<QList<Screen *>()> &rearrange);

    std::function<void()> onActivated;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int layerOf(const Screen *screen) const;
    void closeLayersFrom(int index);
    void updateFront();

    QWidget *stage_;
    Transition *transition_;
    DragRouter drags_{this};
    QList<Screen *> layers_;
    QList<QPointer<Screen>> front_;
    QList<QPointer<Screen>> removed_;
    bool changed_ = false;
    bool changing_ = false;
};
