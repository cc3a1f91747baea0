/*
 * Paints the mark by hand and scales it during a pulse; the checked state comes from `setChecked`.
 */
#include "Controllers/AlbumController/Picker/CheckButton.h"

#include "Ui/Painting.h"

CheckButton::CheckButton(QWidget *parent, Action action) : Button(parent, {}, std::move(action))
{
    setCheckable(true);
}

void CheckButton::pulse(double extreme, int millis, int times)
{
    pulse_.run(0, times, millis, [this, extreme](double progress) {
        // Twice the distance to the nearest whole number is 0 at each end of a beat and 1 in its
        // middle. With `extreme` 0.5, progress 0.25 gives 0.75, 0.5 gives 0.5, and 1 gives 1
        // again.
        scale_ = std::lerp(1, extreme, 2 * std::abs(progress - std::round(progress)));
        update();
    });
}

void CheckButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (hasFocus())
        fillRounded(painter, rect(), Theme::headRadius, Theme::dimming);
    painter.translate(QRectF(rect()).center());
    painter.scale(scale_, scale_);
    drawCentred(painter, Image::named(isChecked() ? "picker_check_on" : "picker_check_off"), {});
    painter.setPen(QPen(Theme::white, 1.2));
    painter.drawEllipse(QPointF(), 12, 12);
}
