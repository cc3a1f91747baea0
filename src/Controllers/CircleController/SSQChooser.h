#pragma once

#include "Ui/Button.h"
#include "Ui/Panel.h"

/// The small plate that offers to like a post or to comment on it.
class SSQChooser : public Panel {
public:
    SSQChooser(QWidget *parent, Button::Action like, Button::Action comment);

    /// Moves into `host`, above its other children.
    void showBeside(const QWidget *button, QWidget *host, bool liked);

protected:
    void mousePressEvent(QMouseEvent *) override {}

private:
    Button *like_;
};
