/*
 * Loads the library's albums into a table and at once pushes the grid of the first one on top, so
 * that the table itself is met on the way back. When access is denied, loading never starts and an
 * alert explains why. The row methods index into `albumsList_`, which is therefore replaced just
 * before the table reloads.
 */
#include "Controllers/AlbumController/Picker/KNAssetGroupListViewController.h"

#include "Controllers/AlbumController/Picker/KNAssetListViewController.h"
#include "Controllers/AlbumController/Picker/ThumbnailView.h"
#include "Controllers/Storyboard.h"
#include "Platform/Log.h"
#include "Ui/Alert.h"
#include "Ui/Window.h"

namespace {

struct AlbumCell : TableCell {
    AlbumCell() : TableCell(Style::Value1, {}, Accessory::Disclosure)
    {
        poster->setGeometry(Theme::inset, 6, 48, 48);
        setIndentation(poster->width() + 12);
    }

    // Initialised after the `TableCell` base and before the constructor's body, which already uses
    // it.
    ThumbnailView *poster = new ThumbnailView(this, {}, Theme::headRadius);
};

} // namespace

void KNAssetGroupListViewController::viewDidLoad()
{
    setTitle("相册");
    navigationBar()->setRightItems({Button::barItem("取消", [this] { dismiss(); })});
    // Asked after the cancel button is in place, so that a user without access can still leave.
    if (!adjustAuthorization())
        return;
    KNAssetNavigationViewController::styleBar(this);
    setBackButtonTitle("重选相册");
    PhotoLibrary::albums(guarded(this, [this](const QList<PhotoAlbum> &albums) { showAlbums(albums); }),
                         [](const QString &reason) { Log::write("Asset group found! - error " + reason); });
}

bool KNAssetGroupListViewController::adjustAuthorization()
{
    if (!PhotoLibrary::isDenied())
        return true;
    Alert::show(
        "温馨提示",
        QString("请在设备的\"设置-隐私-照片\"选项中，允许【%1】访问你的手机相册").arg(Window::current().windowTitle()),
        Alert::Style::Plain, "知道了");
    return false;
}

void KNAssetGroupListViewController::showAlbums(const QList<PhotoAlbum> &albums)
{
    // The guard covers a screen that no longer exists; this covers one that is closed but still
    // alive, which should neither raise an alert nor push a grid.
    if (isClosed())
        return;
    albumsList_ = albums;
    tableView()->reloadData();
    if (albums.isEmpty()) {
        Alert::show("提示", "目前没有相册");
        return;
    }
    auto *grid = static_cast<KNAssetListViewController *>(Storyboard::instantiate("AssetListViewController"));
    // Must be set before the push, because the grid's `viewDidLoad` builds its title and assets
    // from it.
    grid->assetsGroup = albums.first();
    navigationController()->pushViewController(grid, false);
}

TableCell *KNAssetGroupListViewController::cellForRow(IndexPath path)
{
    const PhotoAlbum &album = albumsList_[path.row];
    auto *cell = tableView()->dequeue<AlbumCell>();
    cell->textLabel()->setText(album.name);
    cell->detailTextLabel()->setText(QString("(%1)").arg(album.photos.size()));
    // The poster is the album's last photo, from the end to which the grid scrolls.
    cell->poster->showPhoto(album.photos.last());
    return cell;
}

void KNAssetGroupListViewController::didSelectRow(IndexPath path)
{
    performSegue("showAssetListVC", [&](const Segue &segue) {
        segue.destinationAs<KNAssetListViewController>()->assetsGroup = albumsList_[path.row];
    });
}

// No screen of the picker lies before this one, so going back ends the picker as a whole.
bool KNAssetGroupListViewController::goBack()
{
    dismiss();
    return true;
}
