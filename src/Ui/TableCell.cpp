/*
 * Lays out and paints one table row: an optional picture, a text, a detail text and an accessory
 * at the right. The labels and the picture are made on first request, and layout skips those that
 * do not exist. Background, hairline and stock accessory are painted directly, while an accessory
 * view is a child widget. A left click or a key press ends in select_, which the table sets.
 */
#include "Ui/TableCell.h"

#include "Ui/Painting.h"

#include <QKeyEvent>

namespace {
constexpr int gap = 12, accessoryWidth = 18, headSide = 40;
}

TableCell::TableCell(Style style, const QString &text, Accessory accessory) : style_(style), accessory_(accessory)
{
    resize(Theme::windowWidth, Theme::rowHeight);
    if (!text.isEmpty())
        textLabel()->setText(text);
}

Label *TableCell::textLabel()
{
    if (!text_) {
        text_ = new Label(this);
        text_->show();
    }
    return text_;
}

Label *TableCell::detailTextLabel()
{
    if (!detail_) {
        detail_ = new Label(this, {}, style_ == Style::Value1 ? 15 : Theme::secondarySize, Theme::secondary);
        if (style_ == Style::Value1)
            detail_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        detail_->show();
    }
    return detail_;
}

ImageView *TableCell::imageView()
{
    if (!image_) {
        image_ = new ImageView(this, {}, Theme::headRadius);
        image_->show();
    }
    return image_;
}

void TableCell::setAccessory(Accessory accessory)
{
    accessory_ = accessory;
    // The checkmark is merely painted, so assistive tools learn of it from this description.
    setAccessibleDescription(accessory == Accessory::Checkmark ? "已选中" : "");
    layoutSubviews();
    update();
}

void TableCell::setAccessoryView(QWidget *view)
{
    // Setting the same view again must not delete it.
    if (accessoryView_ && accessoryView_ != view) {
        accessoryView_->hide();
        accessoryView_->deleteLater();
    }
    accessoryView_ = view;
    if (view && view->parent() != this) {
        view->setParent(this);
        view->show();
    }
    layoutSubviews();
}

void TableCell::setBackground(const QColor &color)
{
    background_ = color;
    update();
}

void TableCell::setSeparatorInset(int inset)
{
    separatorInset_ = inset;
    update();
}

int TableCell::contentRight() const
{
    // A view counts before a stock accessory: one 30 wide takes 42 with its gap, even if a
    // checkmark is set as well.
    const int taken = accessoryView_                  ? accessoryView_->width() + gap
                      : accessory_ == Accessory::None ? 0
                                                      : accessoryWidth;
    return width() - Theme::inset - taken;
}

void TableCell::layoutSubviews()
{
    if (accessoryView_)
        accessoryView_->move(width() - Theme::inset - accessoryView_->width(),
                             (height() - accessoryView_->height()) / 2);

    int left = Theme::inset + indentation_;
    if (image_) {
        const Image &image = image_->image();
        // A picture without a name gets 40 and a named one its own width, but both leave 8 pixels
        // of the height free: at most 36 in a row 44 high.
        const int side = std::min(image.name().isEmpty() ? headSide : int(image.size().width()), height() - 8);
        // An empty image gets no width and no gap, so the text moves to its place.
        image_->setGeometry(left, (height() - side) / 2, image ? side : 0, side);
        left += image ? side + gap : 0;
    }
    const QRect room(left, 0, contentRight() - left, height());
    QRect textPlace = room;
    if (detail_ && !detail_->text().isEmpty() && style_ == Style::Subtitle) {
        // In a row 44 high the text covers 1 to 24 and the detail 24 to 43.
        textPlace.setRect(left, height() / 2 - 21, room.width(), 23);
        detail_->setGeometry(left, height() / 2 + 2, room.width(), 19);
    } else if (detail_ && !detail_->text().isEmpty() && style_ == Style::Value1) {
        // The detail can claim at most half the room, and the text gets what it needs of the rest.
        // With a room of 300, a detail of 200 and a text of 60, the claim is 150; the text takes
        // 60, and the detail then gets all 228 pixels after the gap.
        const int detailNeeds = std::min(detail_->sizeHint().width(), room.width() / 2);
        textPlace.setWidth(std::min(textLabel()->sizeHint().width(), room.width() - detailNeeds - gap));
        detail_->setGeometry(room.adjusted(textPlace.width() + gap, 0, 0, 0));
    } else if (detail_) {
        // An empty detail, or any detail in a Default cell, shrinks to nothing, and the text keeps
        // the whole room.
        detail_->resize(0, 0);
    }
    if (text_)
        text_->setGeometry(textPlace);
}

void TableCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), highlights_ && (pressed_ || hasFocus()) ? Theme::pressed : background_);
    if (drawsSeparator_ && separatorInset_ >= 0)
        painter.fillRect(separatorInset_, height() - 1, width(), 1, Theme::hairline);
    if (accessory_ != Accessory::None && !accessoryView_) {
        const bool arrow = accessory_ == Accessory::Disclosure;
        drawCentred(painter, Image::named(arrow ? "row_disclosure" : "row_checkmark"),
                    {width() - (arrow ? 19.0 : 24.0), height() / 2.0});
    }
}

void TableCell::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    update();
}

void TableCell::mouseReleaseEvent(QMouseEvent *event)
{
    update();
    // The press is cleared before select_ runs, and nothing touches the cell after it, since
    // selecting may change the table. A release outside the cell selects nothing.
    if (std::exchange(pressed_, false) && rect().contains(event->position().toPoint()) && select_)
        select_();
}

void TableCell::keyPressEvent(QKeyEvent *event)
{
    // The focus test leaves out keys that a focused child has passed up. Ignored keys go on to the
    // parent.
    if (hasFocus() && select_ && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return))
        select_();
    else
        event->ignore();
}
