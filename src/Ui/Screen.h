#pragma once

#include "Platform/Guarded.h"
#include "Ui/NavigationBar.h"
#include "Ui/Segue.h"

class NavigationController;
class TabBarController;

/// One page of the app. It builds its widgets in `viewDidLoad`, which runs once, when it is first about to show and
/// already has its size. A screen that is popped, dismissed or replaced is deleted after the current event.
class Screen : public QWidget {
public:
    Screen();
    ~Screen() override;

    NavigationBar *navigationBar() const { return bar_; }
    void setTitle(const QString &title);
    QString title() const { return bar_->title(); }
    /// What the back button says on the screens pushed from this one.
    void setBackButtonTitle(const QString &title) { backButtonTitle_ = title; }
    void setNavigationBarHidden(bool hidden);
    void setBackground(const QColor &color);

    /// The nearest that holds this screen, or null.
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;

    bool isViewLoaded() const { return loaded_; }
    /// From will-appear to will-disappear.
    bool isInFront() const { return inFront_; }
    bool isClosed() const { return closed_; }

    /// Opens the storyboard's destination for this screen and identifier. `prepareForSegue` and then `prepare` run
    /// before it loads. "closeUnwind" returns to the nearest `UnwindTarget` below. A closed screen goes nowhere.
    void performSegue(const QString &identifier, const std::function<void(const Segue &)> &prepare = {});
    /// Covers the window with `screen` and takes it over.
    void present(Screen *screen);
    /// Closes the presentation that holds this screen, if there is one.
    void dismiss();
    /// Takes this screen, and whatever was pushed over it, off its navigation stack.
    void pop();
    /// Takes the focus from this screen's fields.
    void endEditing();

    /// Esc. By default it presses the back button where one shows.
    virtual bool goBack();

    /// For containers: the screen that shows inside this one, and all that it holds, oldest first.
    virtual Screen *visibleChild() const { return nullptr; }
    virtual QList<Screen *> childScreens() const { return {}; }

protected:
    virtual void viewDidLoad() {}
    /// Places the children: after loading and after every change of size.
    virtual void layoutSubviews() {}
    virtual void viewWillAppear() {}
    /// Runs after the event that brought the screen to the front, if it is still there.
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}
    /// The screen has been popped, dismissed or replaced, and will not show again. Only for one that has loaded.
    virtual void viewDidClose() {}
    virtual void prepareForSegue(const Segue &) {}

    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    friend class Window;
    friend class NavigationController;

    void loadViewIfNeeded();
    void unwind();

    QPointer<NavigationBar> bar_;
    QString backButtonTitle_ = "返回";
    QColor background_ = Theme::page;
    int appearances_ = 0;
    bool barHidden_ = false;
    bool loaded_ = false;
    bool inFront_ = false;
    bool closed_ = false;
};
