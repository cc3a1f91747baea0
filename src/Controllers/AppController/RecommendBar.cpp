#include "Controllers/AppController/RecommendBar.h"

#include "Controllers/AppController/AppStyle.h"
#include "Controllers/AppController/AppTile.h"
#include "Platform/Log.h"

#include <QPainter>

using namespace AppStyle;

RecommendBar::RecommendBar(QWidget *parent, std::function<void(const KNAppInfo &)> open)
    : QWidget(parent), recommendBarButton(new Button(this, "推荐应用", [this] { recommendBarButton_Click(); })),
      recommendCollectionView(new AppGrid(this, 0, 0, std::move(open)))
{
    recommendBarButton->setFont(Theme::font(12));
    recommendBarButton->setTextColor(Theme::white);
    recommendCollectionView->setBackground(Theme::clear);
    recommendCollectionView->setGeometry(0, stripHeight + handleHeight, parent->width(), AppTile::tileSize.height());
    place();
    hide();
}

void RecommendBar::showApps(const QList<KNAppInfo> &apps)
{
    recommendCollectionView->showApps(apps, &KNAppInfo::isRecommendedApp);
    setVisible(recommendCollectionView->count() > 0);
}

void RecommendBar::recommendBarButton_Click()
{
    Log::write("recommendBarButton_Click() called");
    recommendBarOpen = !recommendBarOpen;
    place();
}

void RecommendBar::place()
{
    const int barHeight = stripHeight + handleHeight + (recommendBarOpen ? recommendCollectionView->height() : 0);
    setGeometry(0, parentWidget()->height() - barHeight, parentWidget()->width(), barHeight);
    recommendBarButton->setImage(Image::named(recommendBarOpen ? "recommend_down" : "recommend_up"));
    recommendBarButton->setGeometry((width() - handleWidth) / 2, recommendBarOpen ? stripHeight : 0, handleWidth,
                                    handleHeight);
    recommendCollectionView->setVisible(recommendBarOpen);
}

void RecommendBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (recommendBarOpen)
        painter.fillRect(rect(), Image::named("recommend_bg").pixels());
    painter.fillRect(0, recommendBarOpen ? 0 : handleHeight, width(), stripHeight, recommendStrip);
    // The handle runs on past the bar's edge, so that only its free corners are round.
    const int overlap = stripHeight + handleRadius;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(recommendStrip);
    painter.drawRoundedRect(
        recommendBarButton->geometry().adjusted(0, recommendBarOpen ? -overlap : 0, 0, recommendBarOpen ? 0 : overlap),
        handleRadius, handleRadius);
}
