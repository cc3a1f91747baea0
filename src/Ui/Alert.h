#pragma once

#include "Ui/Overlay.h"

/// A message with its buttons. It never blocks: what follows from a button goes into that button's action.
class Alert : public Overlay {
public:
    enum class Style { Plain, Success, Warning, Error };
    struct Choice {
        QString title;
        std::function<void()> action;
    };

    static Alert *show(const QString &title, const QString &message = {}, Style style = Style::Plain,
                       const QString &button = "OK", std::function<void()> action = {});
    /// Two buttons side by side. Esc chooses `cancel`, Return `confirm`.
    static Alert *ask(const QString &title, const QString &message, Choice cancel, Choice confirm,
                      Style style = Style::Plain);

    /// Like `ask`, around a view that the alert takes over and shows at its own height.
    static Alert *askWith(const QString &title, QWidget *view, Choice cancel, Choice confirm);

protected:
    void cancel(bool outside) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Alert(const QString &title, const QString &message, Style style, QList<Choice> choices, QWidget *view = nullptr);

    QList<Choice> choices_;
};
