/*
 * Lays a button and a spinner over the same area and shows one of them at a time.
 */
#include "View/SubmitButton.h"

SubmitButton::SubmitButton(QWidget *parent, const QString &title, Button::Action action)
    : QWidget(parent), button_(Button::operation(this, "btn_green", title, std::move(action))),
      spinner_(new Spinner(this, Theme::accent, 26))
{
    resize(button_->size());
    // Focus given to the whole widget lands on the button.
    setFocusProxy(button_);
}

void SubmitButton::setBusy(bool busy)
{
    button_->setVisible(!busy);
    spinner_->setVisible(busy);
}

void SubmitButton::resizeEvent(QResizeEvent *)
{
    button_->resize(size());
    spinner_->move(rect().center() - spinner_->rect().center());
}
