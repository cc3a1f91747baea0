#pragma once

#include "Common/PhotoLibrary.h"
#include "Controllers/AlbumController/Picker/KNAssetNavigationViewController.h"
#include "Ui/TableScreen.h"

/// The picker's first screen: the library's albums. It opens the first of them by itself.
class KNAssetGroupListViewController : public TableScreen {
public:
    int numberOfRows(int) override { return int(albumsList_.size()); }
    int heightForRow(IndexPath) override { return 60; }
    TableCell *cellForRow(IndexPath path) override;
    void didSelectRow(IndexPath path) override;
    bool goBack() override;

protected:
    void viewDidLoad() override;

private:
    static bool adjustAuthorization();
    void showAlbums(const QList<PhotoAlbum> &albums);

    QList<PhotoAlbum> albumsList_;
};
