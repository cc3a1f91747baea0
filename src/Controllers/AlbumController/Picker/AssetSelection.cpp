/*
 * Keeps each photo's `isSelected` in step with the ordered list.
 */
#include "Controllers/AlbumController/Picker/AssetSelection.h"

#include "Ui/Alert.h"

bool AssetSelection::toggle(const AssetPtr &asset, const QString &limitText)
{
    if (!asset->isSelected && limit_ != 0 && count() >= limit_) {
        Alert::show("提示", limitText + QString::number(limit_) + "张图片");
        return false;
    }
    // `removeOne` returns false for an unlisted photo, which is then marked and appended. Marking
    // again after unmarking therefore moves it to the end.
    asset->isSelected = !assets_.removeOne(asset);
    if (asset->isSelected)
        assets_ << asset;
    return true;
}

QStringList AssetSelection::paths() const
{
    QStringList all;
    for (const AssetPtr &asset : assets_)
        all << asset->assetItem;
    return all;
}
