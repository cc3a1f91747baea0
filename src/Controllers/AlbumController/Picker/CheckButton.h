#pragma once

#include "Ui/Animation.h"
#include "Ui/Button.h"

/// The round mark that shows whether a photo is selected.
class CheckButton : public Button {
public:
    CheckButton(QWidget *parent, Action action);

    /// Scales the mark to `extreme` and back, `times` times in `millis`.
    void pulse(double extreme, int millis, int times = 1);

protected:
    void paintEvent(QPaintEvent *) override;
    /// A click only asks: the selection may refuse.
    void nextCheckState() override {}

private:
    Animation pulse_;
    double scale_ = 1;
};
