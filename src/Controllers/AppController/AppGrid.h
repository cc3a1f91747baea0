#pragma once

#include "Model/KNAppInfo.h"
#include "Ui/GridView.h"

/// Applications as tiles, four to a row.
class AppGrid : public GridView {
public:
    AppGrid(QWidget *parent, int topInset, int bottomInset, std::function<void(const KNAppInfo &)> open);

    /// Shows those of `apps` that `belongs` accepts.
    void showApps(const QList<KNAppInfo> &apps, bool (KNAppInfo::*belongs)() const);

private:
    QList<KNAppInfo> apps_;
};
