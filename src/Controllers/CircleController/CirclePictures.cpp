#include "Controllers/CircleController/CirclePictures.h"

#include "Common/Endpoints.h"
#include "Common/PhotoFiles.h"
#include "Common/Pictures.h"
#include "Platform/Files.h"
#include "Platform/Http.h"

void loadHead(ImageView *view, const QString &url, const Image &placeholder)
{
    // The platform serves heads only with the token, which no other host may see.
    const bool isOurs = url.startsWith(Endpoint{Endpoint::Web, "/"}.text());
    view->load(isOurs ? pictureUrlWithToken(url) : url, placeholder);
}

void loadPostPicture(ImageView *view, const QString &entry)
{
    if (Http::isWebAddress(entry))
        view->load(entry, {});
    else
        view->setImage(localPostPicture(entry));
}

Image localPostPicture(const QString &entry)
{
    const Image photo =
        PhotoFiles::isSaved(entry) ? Image::fromData(Files::read(entry).value_or(QByteArray())) : Image();
    return photo ? photo : Image::named("tp");
}
