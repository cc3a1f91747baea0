#pragma once

#include "Ui/Button.h"
#include "Ui/Spinner.h"

/// A form's button, which gives way to a spinner while its request is out and so cannot be pressed twice.
class SubmitButton : public QWidget {
public:
    SubmitButton(QWidget *parent, const QString &title, Button::Action action);

    void setBusy(bool busy);
    bool isBusy() const { return spinner_->isAnimating(); }

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    Button *button_;
    Spinner *spinner_;
};
