#pragma once

#include "Ui/Label.h"
#include "Ui/Panel.h"
#include "Ui/Spinner.h"

/// A dark plate in the middle of its host, with a text and perhaps a spinner.
class Hud : public QWidget {
public:
    /// Keeps the mouse from `host` until `dismiss`, and goes with its host. Hold it in a QPointer.
    static Hud *progress(QWidget *host, const QString &text = {});
    /// A short text 150 points below the middle of `host`, beside any others, that takes no input and goes by itself:
    /// after two seconds when `durationCode` is "1", and after four otherwise.
    static void toast(QWidget *host, const QString &durationCode, const QString &text);

    void setText(const QString &text);
    void dismiss();
    bool isProgress() const { return spinner_->isAnimating(); }

protected:
    void mousePressEvent(QMouseEvent *) override {}
    void wheelEvent(QWheelEvent *) override {}

private:
    Hud(QWidget *host, const QString &text, bool spinning);

    Panel *plate_;
    Spinner *spinner_;
    Label *label_;
};
