/*
 * Fills the circle's image views from a web address or from a photo saved on this device. A
 * picture entry that yields no image ends at the picture "tp".
 */
#include "Controllers/CircleController/CirclePictures.h"

#include "Common/PhotoFiles.h"
#include "Platform/Files.h"
#include "Platform/Http.h"
#include "Service/TokenHosts.h"

void loadHead(ImageView *view, const QString &url, const Image &placeholder)
{
    view->load(pictureUrlWithToken(url), placeholder);
}

void loadPostPicture(ImageView *view, const QString &entry)
{
    // Set before the load starts, so that it is in place whenever the download answers.
    view->setUnreadableImage(Image::named("tp"));
    if (Http::isWebAddress(entry))
        view->load(entry, {});
    else
        view->setImage(localPostPicture(entry));
}

Image localPostPicture(const QString &entry)
{
    // An entry that is not a saved photo is not read at all. It leaves a null image, which the
    // next line turns into the placeholder.
    const Image photo =
        PhotoFiles::isSaved(entry) ? Image::fromData(Files::read(entry).value_or(QByteArray())) : Image();
    return photo ? photo : Image::named("tp");
}
