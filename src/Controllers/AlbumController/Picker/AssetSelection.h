#pragma once

#include "Controllers/AlbumController/Picker/KNAsset.h"

#include <QStringList>

/// The marked photos, in the order of marking.
class AssetSelection {
public:
    /// 0 for no limit.
    explicit AssetSelection(int limit) : limit_(limit) {}

    /// Marks or unmarks. At the limit nothing is marked, and an alert that starts with `limitText` says so.
    bool toggle(const AssetPtr &asset, const QString &limitText);

    const QList<AssetPtr> &assets() const { return assets_; }
    int count() const { return int(assets_.size()); }
    QStringList paths() const;

private:
    int limit_;
    QList<AssetPtr> assets_;
};
