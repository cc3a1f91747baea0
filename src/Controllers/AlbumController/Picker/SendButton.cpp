#include "Controllers/AlbumController/Picker/SendButton.h"

#include "Controllers/AlbumController/Picker/PickerStyle.h"
#include "Ui/Painting.h"

namespace {
constexpr int badgeWidth = 25, gap = 4, titleSize = 14, countSize = 15;
} // namespace

void SendButton::setCount(int count)
{
    count_ = count;
    setAccessibleDescription(QString("已选择%1张").arg(count));
    pop_.run(-1, 1, 200, [this](double progress) {
        scale_ = std::lerp(0.2, 1, std::abs(progress));
        update();
    });
}

void SendButton::place()
{
    const int needed = badgeWidth + gap + QFontMetrics(Theme::font(titleSize)).horizontalAdvance(text());
    setGeometry(parentWidget()->width() - 10 - needed, 7, needed, 30);
}

void SendButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (hasFocus())
        fillRounded(painter, rect(), Theme::headRadius, Theme::dimming);
    painter.setOpacity(isDown() ? 0.6 : 1);
    painter.setFont(Theme::font(titleSize));
    painter.setPen(isEnabled() ? PickerStyle::ASSET_SUBMIT_COLOR : Theme::placeholder);
    painter.drawText(rect().translated(0, -1), Qt::AlignRight | Qt::AlignVCenter, text());
    if (count_ == 0)
        return;
    painter.translate(badgeWidth / 2.0, height() / 2.0);
    painter.scale(scale_, scale_);
    drawCentred(painter, Image::named("picker_count"), {});
    painter.setFont(Theme::font(countSize));
    painter.setPen(Theme::white);
    painter.drawText(QRectF(-width(), -height() - 1, 2 * width(), 2 * height()), Qt::AlignCenter,
                     QString::number(count_));
}
