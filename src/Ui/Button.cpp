/*
 * Setters store the look and ask for a repaint, and paintEvent() draws it in layers: plate,
 * background, focus mark, then image and title centred as one group. Mouse and keyboard both end
 * in the clicked signal, whose handler runs the current action.
 */
#include "Ui/Button.h"

#include "Ui/Painting.h"

#include <QKeyEvent>

namespace {
constexpr int imageGap = 4;
constexpr int padding = 10;
} // namespace

Button::Button(QWidget *parent, const QString &title, Action action)
    : QAbstractButton(parent), action_(std::move(action))
{
    setText(title);
    // A click leaves the focus, and the input method's state, where they are.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Runs a copy, since the action may replace `action_` or delete the button while it is
        // still running. An empty action does nothing.
        if (const Action run = action_)
            run();
    });
}

Button *Button::operation(QWidget *parent, const QString &imageName, const QString &title, Action action)
{
    auto *button = new Button(parent, {}, std::move(action));
    button->initWithOperationButton(imageName, title);
    button->setTextColor(Theme::white);
    button->resize(Theme::windowWidth - 2 * Theme::inset, Theme::rowHeight);
    return button;
}

Button *Button::barItem(const QString &title, Action action, const Image &image)
{
    auto *button = new Button(nullptr, image ? QString() : title, std::move(action));
    if (image)
        button->setAccessibleName(title);
    button->setImage(image);
    button->setTextColor(Theme::white);
    return button;
}

void Button::initWithOperationButton(const QString &imageName, const QString &title)
{
    setText(title);
    if (const Image image = Image::named(imageName))
        background_ = image;
    update();
}

void Button::setImage(const Image &image)
{
    image_ = image;
    // The size hint depends on the image's width, so a layout has to ask for it again; update()
    // alone would only repaint.
    updateGeometry();
    update();
}

void Button::setTextColor(const QColor &color)
{
    textColor_ = color;
    update();
}

void Button::setPlate(const QColor &fill, int radius, const QColor &border)
{
    fill_ = fill;
    radius_ = radius;
    border_ = border;
    update();
}

int Button::contentWidth() const
{
    // The gap counts only between an image and a title. An image 20 wide and a title of 30 make
    // 54, and sizeHint() adds 10 on either side for 74.
    return int(image_.size().width()) + (image_ && !text().isEmpty() ? imageGap : 0) +
           fontMetrics().horizontalAdvance(text());
}

QSize Button::sizeHint() const
{
    return {contentWidth() + 2 * padding, Theme::rowHeight};
}

void Button::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Being disabled wins over being pressed, and the opacity applies to the plate, image and
    // title alike.
    painter.setOpacity(!isEnabled() ? 0.4 : isDown() ? 0.6 : 1);
    painter.setPen(border_);
    painter.setBrush(fill_);
    // A line one pixel wide straddles its path, so a visible border is drawn half a pixel inward
    // to stay within the widget. With a clear border the plate fills the whole rectangle.
    const double half = border_.alpha() ? 0.5 : 0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius_, radius_);
    if (background_) {
        // The corners stay as they are; the one point after the middle is stretched.
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QSizeF whole = background_.size();
        drawStretched(painter, rect(), background_, QPoint(int(whole.width()) / 2, int(whole.height()) / 2));
    }
    if (hasFocus())
        fillRounded(painter, rect(), Theme::headRadius, Theme::focus);

    // Content wider than the button starts at the left edge, and the title is then cut short at
    // the right.
    int x = std::max(0, (width() - contentWidth()) / 2);
    if (image_) {
        drawCentred(painter, image_, {x + image_.size().width() / 2, height() / 2.0});
        x += int(image_.size().width()) + imageGap;
    }
    painter.setPen(textColor_);
    // Starting at -1 with the full height raises the title by a pixel.
    painter.drawText(QRect(x, -1, width() - x, height()), Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideRight, width() - x + 1));
}

void Button::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter click as well as the keys that QAbstractButton handles itself. Repeats are
    // left out, so holding the key down clicks once.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat())
        click();
    else
        QAbstractButton::keyPressEvent(event);
}
