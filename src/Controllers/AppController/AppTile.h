#pragma once

#include "Model/KNAppInfo.h"
#include "Ui/ImageView.h"
#include "Ui/Label.h"

/// Shows the application's icon. One that is not stored yet is downloaded, and stored when it arrives.
void showAppIcon(ImageView *view, const KNAppInfo &app);

/// An icon over a name, in the grid or the recommend bar.
class AppTile : public QWidget {
public:
    static constexpr QSize tileSize{88, 90};

    AppTile();

    void showApp(const KNAppInfo &app);

private:
    ImageView *icon_;
    Label *name_;
};
