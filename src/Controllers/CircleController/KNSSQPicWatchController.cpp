#include "Controllers/CircleController/KNSSQPicWatchController.h"

#include "Common/ImageLoader.h"
#include "Controllers/CircleController/CirclePictures.h"
#include "Platform/Http.h"

KNSSQPicWatchController::~KNSSQPicWatchController()
{
    ImageLoader::sharedLoader().cancel(download_);
}

void KNSSQPicWatchController::viewDidLoad()
{
    setTitle("图片");
    showStage(image);
    image->onTurn = [this](int step) { showPicture(choiceIndex + step); };
    showPicture(choiceIndex);
}

void KNSSQPicWatchController::showPicture(int index)
{
    const QStringList entries = message->pictures();
    choiceIndex = std::clamp(index, 0, int(entries.size()) - 1);
    setCaption(QString("  (%1/%2)  ").arg(choiceIndex + 1).arg(entries.size()) + message->content);

    wantedUrl_ = entries[choiceIndex];
    if (!Http::isWebAddress(wantedUrl_))
        return image->setImage(localPostPicture(wantedUrl_));
    // A post lists its pictures at the size for a grid.
    constexpr QLatin1String medium("&scale=MEDIUM");
    if (const qsizetype at = wantedUrl_.indexOf(medium); at >= 0)
        wantedUrl_.remove(at, medium.size());
    ImageLoader &loader = ImageLoader::sharedLoader();
    loader.cancel(download_);
    // At the most that the loader decodes, so that a zoom stays sharp.
    download_ = loader.imageForUrl(wantedUrl_, {},
                                   guarded(this, [this](const Image &picture, const QString &url, bool unreadable) {
                                       download_ = 0;
                                       if (url == wantedUrl_ && (picture || unreadable))
                                           image->setImage(picture ? picture : Image::named("tp"));
                                   }));
}
