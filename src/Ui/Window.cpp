/*
 * Keeps the app's screens in layers on a stage and tells them when they appear, disappear and
 * close. Each rearrangement runs through change(), which starts the transition while the old
 * picture still stands, applies the new order and notes what was removed. updateFront then
 * compares the chain of visible screens with the one before and makes the calls that the
 * difference needs. Calls to change() may nest; only the outermost runs updateFront, and repeats
 * it until nothing changes any more. Keys go to the top overlay first, then to the top screen.
 */
#include "Ui/Window.h"

#include "Platform/AppName.h"
#include "Platform/MainQueue.h"
#include "Ui/Gestures.h"
#include "Ui/NavigationController.h"
#include "Ui/Overlay.h"

#include <QKeyEvent>
#include <QWindow>

namespace {

Window *instance = nullptr;

// Children come before their parent, so a screen is told that it has closed after the screens
// inside it.
void forEachInside(Screen *screen, const std::function<void(Screen *)> &visit)
{
    for (Screen *child : screen->childScreens())
        forEachInside(child, visit);
    visit(screen);
}

/// The screens of a navigation stack all lie on the way back; of a tab bar, only the chosen tab's.
void appendWayBack(Screen &screen, QList<Screen *> &way)
{
    way << &screen;
    if (dynamic_cast<NavigationController *>(&screen)) {
        for (Screen *child : screen.childScreens())
            appendWayBack(*child, way);
    } else if (Screen *child = screen.visibleChild()) {
        appendWayBack(*child, way);
    }
}

} // namespace

Window::Window() : stage_(new QWidget(this))
{
    instance = this;
    setWindowTitle(AppName::technical);
    setFixedSize(Theme::windowWidth, Theme::windowHeight);
    // A click on an empty place takes the focus from a text field, and keys then reach
    // keyPressEvent.
    setFocusPolicy(Qt::ClickFocus);
    stage_->setGeometry(rect());
    transition_ = new Transition(stage_);
    setFocus();
}

Window::~Window()
{
    // `instance` stays set meanwhile, since screens may still call current() while they close.
    closeAllScreens();
    instance = nullptr;
}

void Window::closeAllScreens()
{
    onActivated = nullptr;
    change(Transition::None, [this] { return std::exchange(layers_, {}); });
    // change() has only scheduled the deletion of the removed screens; this deletes them at once,
    // with whatever else lies on the stage. Qt drops a pending deleteLater when its object dies.
    // The list is a copy, because each deletion alters children().
    qDeleteAll(QObjectList(stage_->children()));
    hide();
}

// Valid only while a Window exists; there is no check.
Window &Window::current()
{
    return *instance;
}

void Window::setRoot(Screen *screen)
{
    if (root() == screen)
        return;
    change(Transition::Fade, [&] {
        QList<Screen *> former = std::exchange(layers_, {});
        // The new root may already be a layer above the old one. It must not be among the screens
        // handed back, or it would be closed.
        former.removeOne(screen);
        present(screen);
        return former;
    });
}

void Window::present(Screen *screen)
{
    change(Transition::Present, [&] {
        if (screen->parent() != stage_) {
            screen->setParent(stage_);
            screen->setGeometry(rect());
            // Hidden explicitly, or Qt would show it along with the stage before updateFront has
            // announced it.
            screen->hide();
        }
        layers_ << screen;
        return QList<Screen *>();
    });
}

// Closes the layer that holds the screen and those above it, even if the screen lies deep inside
// that layer.
void Window::dismiss(const Screen *screen)
{
    closeLayersFrom(layerOf(screen));
}

void Window::returnTo(Screen *screen)
{
    // The outer change joins both steps, so screens in between never come to the front. For a
    // screen on no layer, layerOf gives -1, and closeLayersFrom(0) does nothing.
    change(Transition::None, [&] {
        closeLayersFrom(layerOf(screen) + 1);
        if (NavigationController *navigation = screen->navigationController())
            navigation->popFrom(int(navigation->childScreens().indexOf(screen)) + 1);
        return QList<Screen *>();
    });
}

void Window::closeLayersFrom(int index)
{
    // The root layer is never closed this way, and the -1 of an unknown screen ends here too. With
    // three layers, index 1 closes the upper two.
    if (index < 1 || index >= layers_.size())
        return;
    change(Transition::Dismiss, [&] {
        const QList<Screen *> closing = layers_.sliced(index);
        layers_.resize(index);
        return closing;
    });
}

int Window::layerOf(const Screen *screen) const
{
    // A widget counts as its own ancestor here, so a layer is found for itself as well.
    const auto found =
        std::ranges::find_if(layers_, [screen](const Screen *layer) { return layer->isAncestorOf(screen); });
    return found == layers_.end() ? -1 : int(found - layers_.begin());
}

QList<Screen *> Window::screensBelow(const Screen *screen) const
{
    QList<Screen *> way;
    for (Screen *layer : layers_)
        appendWayBack(*layer, way);
    // `way` runs from the root upwards. For A, B, C, D and the screen C it is cut to A, B and
    // turned round to B, A: the nearest comes first. An unknown screen gives an empty list.
    way.resize(std::max<qsizetype>(way.indexOf(screen), 0));
    std::ranges::reverse(way);
    return way;
}

Overlay *Window::topOverlay() const
{
    // Qt keeps child widgets in stacking order, so the search from the back meets the topmost
    // first.
    for (auto child = children().rbegin(); child != children().rend(); ++child) {
        if (auto *overlay = dynamic_cast<Overlay *>(*child); overlay && !overlay->isHidden())
            return overlay;
    }
    return nullptr;
}

void Window::change(Transition::Kind transition, const std::function<QList<Screen *>()> &rearrange)
{
    transition_->begin(transition);
    // A screen may navigate while it is being told of a change; the outermost call catches up with that.
    const bool nested = std::exchange(changing_, true);
    for (Screen *screen : rearrange()) {
        // Marked before any screen is told of the change, so code that runs in those calls already
        // finds it closed.
        forEachInside(screen, [](Screen *each) { each->closed_ = true; });
        removed_ << screen;
    }
    changed_ = true;
    if (nested)
        return;
    while (std::exchange(changed_, false))
        updateFront();
    changing_ = false;
}

void Window::updateFront()
{
    QList<QPointer<Screen>> front;
    // From the top layer inwards along the visible children. With no layers, value(-1) gives null
    // and everything in front leaves.
    for (Screen *screen = layers_.value(layers_.size() - 1); screen; screen = screen->visibleChild()) {
        screen->loadViewIfNeeded();
        // Loading a view may navigate, which makes this chain out of date. front_ is still
        // untouched, so change() can simply run the pass again.
        if (changed_)
            return;
        screen->layoutSubviews();
        front << screen;
    }
    QList<QPointer<Screen>> leaving = std::exchange(front_, front);
    leaving.removeIf([&](const QPointer<Screen> &screen) { return !screen || front.contains(screen); });
    // What remains is new in front; screens that stay there get no calls.
    front.removeIf([](const QPointer<Screen> &screen) { return screen->inFront_; });

    for (Screen *screen : std::as_const(leaving)) {
        screen->inFront_ = false;
        screen->viewWillDisappear();
        screen->endEditing();
        screen->hide();
    }
    for (Screen *screen : std::as_const(front)) {
        screen->inFront_ = true;
        screen->viewWillAppear();
    }
    for (Screen *screen : std::as_const(leaving))
        screen->viewDidDisappear();
    for (Screen *screen : std::as_const(front)) {
        screen->show();
        // Posted, so the screen may have left or come back by then. If it left after appearance 1
        // and returned as 2, the first post finds 2 and does nothing, and viewDidAppear is called
        // once.
        MainQueue::post(guarded(screen, [screen, appearance = ++screen->appearances_] {
            if (screen->inFront_ && screen->appearances_ == appearance)
                screen->viewDidAppear();
        }));
    }
    // A callback has navigated again. The removed screens wait for the pass in which things
    // settle.
    if (changed_)
        return;
    for (Screen *screen : std::exchange(removed_, {})) {
        if (!screen)
            continue;
        forEachInside(screen, [](Screen *each) {
            if (each->loaded_)
                each->viewDidClose();
        });
        // Not deleted at once, since one of its own methods may have started the change and still
        // be running.
        screen->deleteLater();
    }
}

bool Window::event(QEvent *event)
{
    // The native window is there by the time of the show event. Showing again does no harm, as Qt
    // does not install the same filter twice.
    if (event->type() == QEvent::Show)
        windowHandle()->installEventFilter(&drags_);
    else if (event->type() == QEvent::WindowActivate && onActivated)
        onActivated();
    return QWidget::event(event);
}

void Window::keyPressEvent(QKeyEvent *event)
{
    Screen *screen = topScreen();
    if (Overlay *overlay = topOverlay()) {
        // A click on nothing, or a screen behind it, has taken the focus.
        overlay->setFocus();
        // Through QObject, where event() is public; in QWidget it is protected.
        static_cast<QObject *>(overlay)->event(event);
    } else if (screen && event->key() == Qt::Key_Escape) {
        screen->goBack();
    } else if (screen) {
        // The screen itself is asked first, then the visible widgets inside it, until one takes
        // the key. A key that none takes is dropped.
        for (QWidget *widget : QList<QWidget *>{screen} + screen->findChildren<QWidget *>()) {
            auto *target = widget->isVisible() ? dynamic_cast<KeyTarget *>(widget) : nullptr;
            if (target && target->handleKey(event->key()))
                return;
        }
    }
}
