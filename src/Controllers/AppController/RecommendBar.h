#pragma once

#include "Controllers/AppController/AppGrid.h"
#include "Ui/Button.h"

/// A drawer at the foot of its parent with the recommended applications that are not on the grid.
class RecommendBar : public QWidget {
public:
    RecommendBar(QWidget *parent, std::function<void(const KNAppInfo &)> open);

    /// Hides the bar when none of `apps` is recommended; it stays as open or closed as it was.
    void showApps(const QList<KNAppInfo> &apps);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void recommendBarButton_Click();
    void place();

    Button *recommendBarButton;
    AppGrid *recommendCollectionView;
    bool recommendBarOpen = false;
};
