/*
 * Builds the header once in its constructor: the background picture, the head in a frame across
 * its lower edge, and the name to the left of the frame. Only the background changes later,
 * through loadBackground().
 */
#include "Controllers/CircleController/SSQMainHeadCell.h"

#include "Controllers/CircleController/CirclePictures.h"
#include "Controllers/CircleController/CircleStyle.h"
#include "Ui/Panel.h"

SSQMainHeadCell::SSQMainHeadCell(const QString &name, const QString &headUrl)
    : backImg(new ImageView(new Panel(this, CircleStyle::coverGround)))
{
    constexpr int pictureHeight = 236, frameSide = 72, border = 2;
    setHighlights(false);
    backImg->parentWidget()->setGeometry(0, 0, width(), pictureHeight);
    backImg->setGeometry(backImg->parentWidget()->rect());
    backImg->setAccessibleName("背景图片");

    auto *frame = new Panel(this, Theme::row, Theme::headRadius + border);
    // The frame runs from 188 to 260 and so hangs 24 below the picture.
    frame->setGeometry(width() - Theme::inset - frameSide, pictureHeight - 48, frameSide, frameSide);
    auto *headImg = new ImageView(frame, {}, Theme::headRadius);
    headImg->setGeometry(frame->rect().adjusted(border, border, -border, -border));
    loadHead(headImg, headUrl);

    // On a plate, so that it can be read on any picture.
    auto *plate = new Panel(this, Theme::dimming, 14);
    auto *nameLbl = new Label(plate, name, Theme::textSize, Theme::white);
    nameLbl->setGeometry(12, 0, std::min(nameLbl->sizeHint().width(), 220), 28);
    // The plate follows the name, which is cut at 220: a name 60 wide gives a plate of 84. It is
    // sized before it is moved, because its place depends on its size.
    plate->resize(nameLbl->width() + 24, nameLbl->height());
    plate->move(frame->x() - 8 - plate->width(), pictureHeight - 8 - plate->height());
    plate->setVisible(!name.isEmpty());
}
