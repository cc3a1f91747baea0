#pragma once

#include "Controllers/AlbumController/Picker/PickerStyle.h"
#include "Controllers/Base/KNNavViewController.h"

struct PickerParam {
    /// 0 for no limit.
    int maxSelectPhotoNumber = 2;
    QString submitTitle = "完成";
};

/// The photo picker: album list, thumbnail grid and pager. The grid or the pager ends it by "closeUnwind".
class KNAssetNavigationViewController : public KNNavViewController {
public:
    /// The picker that holds `screen`.
    static KNAssetNavigationViewController &of(const Screen *screen)
    {
        return dynamic_cast<KNAssetNavigationViewController &>(*screen->navigationController());
    }

    /// Gives a screen's bar the picker's colours.
    static void styleBar(Screen *screen)
    {
        of(screen).setBackground(Theme::black);
        screen->navigationBar()->setColor(PickerStyle::bar);
        screen->navigationBar()->setTintColor(PickerStyle::tint);
    }

    PickerParam inParam;
    /// When set, nothing is marked: a click on a thumbnail hands over that photo's path.
    std::function<void(const QString &path)> onPickedOne;
};
