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

    // Only the picture asked for last answers.
    ImageLoader &loader = ImageLoader::sharedLoader();
    loader.cancel(std::exchange(download_, 0));
    const quint64 asked = ++asked_;
    QString url = entries[choiceIndex];
    if (!Http::isWebAddress(url))
        return image->setImage(localPostPicture(url));
    // A post lists its pictures at the size for a grid.
    constexpr QLatin1String medium("&scale=MEDIUM");
    if (const qsizetype at = url.indexOf(medium); at >= 0)
        url.remove(at, medium.size());
    // The picture before never shows under this one's caption.
    image->awaitImage();
    // At the most that the loader decodes, so that a zoom stays sharp.
    download_ = loader.imageForUrl(url, {}, guarded(this, [this, asked](const Image &picture, const QString &, bool) {
                                       if (asked != asked_)
                                           return;
                                       download_ = 0;
                                       image->setImage(picture ? picture : Image::named("tp"));
                                   }));
}
