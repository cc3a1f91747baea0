#include "Ui/Screen.h"

#include "Platform/Log.h"
#include "Ui/SceneMap.h"
#include "Ui/TabBarController.h"
#include "Ui/Window.h"

#include <QPainter>

namespace {

template <class T>
T *nearestAbove(const QWidget *widget)
{
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *found = dynamic_cast<T *>(parent))
            return found;
    }
    return nullptr;
}

} // namespace

Screen *Segue::inside(Screen *screen)
{
    return screen->visibleChild();
}

Screen::Screen() : bar_(new NavigationBar)
{
    resize(Theme::windowWidth, Theme::windowHeight - Theme::navigationBarHeight);
}

Screen::~Screen()
{
    delete bar_;
}

void Screen::setTitle(const QString &title)
{
    bar_->setTitle(title);
}

void Screen::setNavigationBarHidden(bool hidden)
{
    barHidden_ = hidden;
    if (Screen *navigation = navigationController())
        navigation->layoutSubviews();
}

void Screen::setBackground(const QColor &color)
{
    background_ = color;
    update();
}

NavigationController *Screen::navigationController() const
{
    return nearestAbove<NavigationController>(this);
}

TabBarController *Screen::tabBarController() const
{
    return nearestAbove<TabBarController>(this);
}

void Screen::performSegue(const QString &identifier, const std::function<void(const Segue &)> &prepare)
{
    if (closed_)
        return;
    if (identifier == u"closeUnwind")
        return unwind();
    const SceneMap::Route *route = SceneMap::sharedInstance().route(this, identifier);
    if (!route || (route->kind == SceneMap::Push && !navigationController()))
        return Log::write("Screen", "no segue " + identifier + " leaves this screen");

    const Segue segue{identifier, this, route->make()};
    prepareForSegue(segue);
    if (prepare)
        prepare(segue);
    if (route->kind == SceneMap::Push)
        navigationController()->pushViewController(segue.destination);
    else if (route->kind == SceneMap::Modal)
        present(segue.destination);
    else
        Window::current().setRoot(segue.destination);
}

void Screen::unwind()
{
    Window &window = Window::current();
    for (Screen *below : window.screensBelow(this)) {
        auto *target = dynamic_cast<UnwindTarget *>(below);
        if (!target)
            continue;
        const Segue segue{"closeUnwind", this, below};
        prepareForSegue(segue);
        target->close(segue);
        return window.returnTo(below);
    }
    Log::write("Screen", "nothing to unwind to");
}

void Screen::present(Screen *screen)
{
    Window::current().present(screen);
}

void Screen::dismiss()
{
    Window::current().dismiss(this);
}

void Screen::pop()
{
    if (NavigationController *navigation = navigationController())
        navigation->popFrom(int(navigation->childScreens().indexOf(this)));
}

void Screen::endEditing()
{
    if (isAncestorOf(window()->focusWidget()))
        window()->setFocus();
}

bool Screen::goBack()
{
    return bar_->goBack();
}

void Screen::loadViewIfNeeded()
{
    if (!std::exchange(loaded_, true))
        viewDidLoad();
}

void Screen::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), background_);
}

void Screen::resizeEvent(QResizeEvent *)
{
    if (loaded_)
        layoutSubviews();
}
