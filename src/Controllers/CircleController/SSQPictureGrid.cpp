#include "Controllers/CircleController/SSQPictureGrid.h"

#include "Controllers/CircleController/CirclePictures.h"

#include <QWheelEvent>

SSQPictureGrid::SSQPictureGrid(QWidget *parent, int pictureSide) : QWidget(parent), side_(pictureSide) {}

void SSQPictureGrid::setPictures(const QStringList &entries)
{
    if (std::exchange(entries_, entries) != entries)
        offset_ = 0;
    for (Item &item : items_)
        item.index = -1;
    resize(3 * step() - spacing, rowsFor(entries.size()) * step() - spacing);
    placeItems();
}

int SSQPictureGrid::maximumOffset() const
{
    const int columns = int(entries_.size() - 1) / rowsFor(entries_.size()) + 1;
    return std::max(0, columns * step() - spacing - width());
}

void SSQPictureGrid::scrollTo(int offset)
{
    offset_ = std::clamp(offset, 0, maximumOffset());
    placeItems();
    if (onScrolled)
        onScrolled();
}

void SSQPictureGrid::placeItems()
{
    const int rows = rowsFor(entries_.size()), first = offset_ / step() * rows;
    for (int index = first; index < first + int(items_.size()); ++index) {
        Item &item = items_[size_t(index) % items_.size()];
        const QRect place(index / rows * step() - offset_, index % rows * step(), side_, side_);
        if (index < entries_.size() && place.intersects(rect())) {
            fill(item, index);
            item.view->setGeometry(place);
            item.view->show();
        } else if (item.view) {
            item.index = -1;
            item.view->setImage({});
            item.view->hide();
        }
    }
}

void SSQPictureGrid::fill(Item &item, int index)
{
    if (!item.view) {
        item.view = new ImageView(this);
        onTap(item.view, [this, &item] { onSelected(item.index); });
    }
    if (std::exchange(item.index, index) == index)
        return;
    item.view->setAccessibleName("图片" + QString::number(index + 1));
    loadPostPicture(item.view, entries_[index]);
}

bool SSQPictureGrid::beginDrag(QPoint movement)
{
    offsetAtPress_ = offset_;
    return maximumOffset() > 0 && std::abs(movement.x()) > std::abs(movement.y());
}

void SSQPictureGrid::wheelEvent(QWheelEvent *event)
{
    const QPoint turned = event->angleDelta();
    if (maximumOffset() == 0 || std::abs(turned.x()) <= std::abs(turned.y()))
        return event->ignore();
    scrollTo(offset_ - turned.x() * step() / QWheelEvent::DefaultDeltasPerStep);
}
