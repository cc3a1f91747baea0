/*
 * Paints a sliding switch on top of a checkable button. A click has already changed the checked
 * state when the knob starts to slide and onChanged runs; setOn changes state and knob at once.
 */
#include "Ui/Switch.h"

#include "Ui/Painting.h"
#include "Ui/Theme.h"

Switch::Switch(QWidget *parent, const QString &accessibleName) : QAbstractButton(parent)
{
    setAccessibleName(accessibleName);
    setCheckable(true);
    setFixedSize(48, 28);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this](bool on) {
        slide_.run(position_, on, 140, [this](double position) {
            position_ = position;
            update();
        });
        // The copy keeps the handler alive if it replaces onChanged while it runs.
        if (const auto changed = onChanged)
            changed(on);
    });
}

void Switch::setOn(bool on)
{
    if (on == isOn())
        return;
    // A slide still running would overwrite the new position.
    slide_.stop();
    position_ = on;
    setChecked(on);
}

void Switch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1 : 0.5);
    const QColor track = position_ > 0.5 ? Theme::accent : Theme::hairline.darker(106);
    fillRounded(painter, rect(), height() / 2.0, hasFocus() ? track.darker(115) : track);
    const double knob = height() - 4;
    // At 48 by 28 the knob is 24 wide and its left edge goes from 2 to 22.
    fillRounded(painter, QRectF(2 + position_ * (width() - height()), 2, knob, knob), knob / 2, Theme::white);
}
