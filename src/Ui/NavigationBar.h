#pragma once

#include "Ui/Button.h"
#include "Ui/Label.h"

/// One screen's bar: a back button or left items, a title, right items.
class NavigationBar : public QWidget {
public:
    NavigationBar();

    void setTitle(const QString &title);
    QString title() const { return title_->text(); }
    /// The bar takes the items over and deletes those they replace. Left items stand in for the back button.
    void setLeftItems(const QList<QWidget *> &items) { replace(left_, items); }
    /// The first is the rightmost.
    void setRightItems(const QList<QWidget *> &items) { replace(right_, items); }
    void setHidesBackButton(bool hides);
    void setColor(const QColor &color);
    /// For the title and the buttons that the bar holds now.
    void setTintColor(const QColor &color);

    /// Set by the navigation controller; an empty action for a screen with nothing behind it.
    void setBack(const QString &title, Button::Action action);
    /// Presses the back button, or a left item that closes the screen; false when neither shows.
    bool goBack();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    void replace(QList<QWidget *> &slot, const QList<QWidget *> &items);
    void placeItems();

    Label *title_;
    Button *back_;
    QList<QWidget *> left_;
    QList<QWidget *> right_;
    QColor color_ = Theme::accent;
    bool canGoBack_ = false;
    bool hidesBackButton_ = false;
};
