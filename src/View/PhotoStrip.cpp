/*
 * Keeps the picked photos and shows them as a grid whose last cell adds another while there is
 * room. A change of the list ends in `reload`, which sets the number of cells and the strip's
 * size; `fill` then dresses a cell by comparing its index with the number of photos.
 */
#include "View/PhotoStrip.h"

#include "Ui/ImageView.h"

namespace {
constexpr int perRow = 4, gap = 7, side = (Theme::windowWidth - 2 * Theme::inset - (perRow - 1) * gap) / perRow;
}

PhotoStrip::PhotoStrip(QWidget *parent, std::function<void()> add)
    : GridView(
          parent, {{side, side}, gap, gap, {Theme::inset, Theme::inset, Theme::inset, Theme::inset}},
          [] { return new ImageView(nullptr, {}, Theme::headRadius); }, std::bind_front(&PhotoStrip::fill, this))
{
    setBackground(Theme::row);
    setScrollEnabled(false);
    // In a full strip the photos take indexes 0 to 8, so none equals the size and `add` cannot
    // run.
    onSelected = [this, add = std::move(add)](int index) {
        if (index == selectedPhotos_.size())
            add();
    };
    reload();
}

void PhotoStrip::appendPickImage(const PickedPhoto &photo)
{
    if (freePlaces() > 0)
        selectedPhotos_ << photo;
    reload();
}

QStringList PhotoStrip::paths() const
{
    QStringList all;
    for (const PickedPhoto &photo : selectedPhotos_)
        all << photo.url;
    return all;
}

void PhotoStrip::fill(QWidget *item, int index) const
{
    const bool isPhoto = index < selectedPhotos_.size();
    static_cast<ImageView *>(item)->setImage(isPhoto ? selectedPhotos_[index].icon : Image::named("app_add"));
    item->setAccessibleName(isPhoto ? QString("照片%1").arg(index + 1) : "添加照片");
    item->setCursor(isPhoto ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void PhotoStrip::reload()
{
    reloadData(std::min(int(selectedPhotos_.size()) + 1, MAX_PHOTO_NUMBER));
    // Rounds up: 5 cells give (5 + 3) / 4 = 2 rows.
    const int rows = (count() + perRow - 1) / perRow;
    resize(Theme::windowWidth, rows * (side + gap) - gap + 2 * Theme::inset);
}
