/*
 * Adds a sliding knob and a change callback to Qt's checkable button.
 */
#pragma once

#include "Ui/Animation.h"

#include <QAbstractButton>

class Switch : public QAbstractButton {
public:
    explicit Switch(QWidget *parent = nullptr, const QString &accessibleName = {});

    bool isOn() const { return isChecked(); }
    /// Does not call `onChanged`.
    void setOn(bool on);

    std::function<void(bool on)> onChanged;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Animation slide_;
    // Where the knob is drawn: 0 is off, 1 is on, and a slide passes between.
    double position_ = 0;
};
