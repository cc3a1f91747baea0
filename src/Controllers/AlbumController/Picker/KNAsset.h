#pragma once

#include <QString>
#include <memory>

/// One photo of the library, shared by the grid and the pager.
struct KNAsset {
    /// The file's path.
    QString assetItem;
    /// Changed by `AssetSelection` alone.
    bool isSelected = false;
};

using AssetPtr = std::shared_ptr<KNAsset>;
