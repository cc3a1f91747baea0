/*
 * Shows a post's pictures in a sideways scrolling grid with a fixed set of reused cells.
 * setPictures() sets the size, and every change of offset_ goes through placeItems(), which gives
 * the visible pictures to cells and empties the others.
 */
#include "Controllers/CircleController/SSQPictureGrid.h"

#include <QWheelEvent>

SSQPictureGrid::SSQPictureGrid(QWidget *parent, int pictureSide) : QWidget(parent), side_(pictureSide) {}

void SSQPictureGrid::setPictures(const QStringList &entries)
{
    // The same list set again keeps its scroll position.
    if (std::exchange(entries_, entries) != entries)
        offset_ = 0;
    for (SSQMainPicCell *cell : cells_) {
        // Without this, showEntry() would take an equal index for the same picture and keep the
        // old one.
        if (cell)
            cell->index = -1;
    }
    resize(3 * step() - spacing, rowsFor(entries.size()) * step() - spacing);
    placeItems();
}

int SSQPictureGrid::maximumOffset() const
{
    // Ten pictures in three rows make 9 / 3 + 1 = 4 columns. With a side of 80 that is 326 wide in
    // a grid of 244, so the offset can reach 82.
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
    // At an offset of 100 and a step of 82 the first column is 1, so three rows start at picture
    // 3. Twelve successive indexes meet each cell exactly once.
    const int rows = rowsFor(entries_.size()), first = offset_ / step() * rows;
    for (int index = first; index < first + int(cells_.size()); ++index) {
        SSQMainPicCell *&cell = cells_[size_t(index) % cells_.size()];
        const QRect place(index / rows * step() - offset_, index % rows * step(), side_, side_);
        if (index < entries_.size() && place.intersects(rect())) {
            if (!cell)
                cell = makeCell();
            // Placed first, so that its picture is decoded for its size.
            cell->setGeometry(place);
            cell->showEntry(entries_, index);
            cell->show();
        } else if (cell) {
            cell->index = -1;
            cell->setImage({});
            cell->hide();
        }
    }
}

SSQMainPicCell *SSQPictureGrid::makeCell()
{
    auto *cell = new SSQMainPicCell(this);
    onTap(cell, [this, cell] { onSelected(cell->index); });
    return cell;
}

bool SSQPictureGrid::beginDrag(QPoint movement)
{
    offsetAtPress_ = offset_;
    // A mostly vertical drag is declined, as is any drag when all columns fit.
    return maximumOffset() > 0 && std::abs(movement.x()) > std::abs(movement.y());
}

void SSQPictureGrid::wheelEvent(QWheelEvent *event)
{
    const QPoint turned = event->angleDelta();
    if (maximumOffset() == 0 || std::abs(turned.x()) <= std::abs(turned.y()))
        return event->ignore();
    // One notch moves one column.
    scrollTo(offset_ - turned.x() * step() / QWheelEvent::DefaultDeltasPerStep);
}
