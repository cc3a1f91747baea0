#include "Controllers/AppController/KNPlayerController.h"

#include "Platform/Log.h"
#include "Ui/ImageView.h"

void KNPlayerController::playVideo(const QString &address)
{
    // The scheme only: the fields may hold a camera's credentials.
    Log::write("KNPlayerController", "playVideo(" + address.section(':', 0, 0) + "://) called");
}

void KNPlayerController::viewDidLoad()
{
    setTitle("校园视频");
    auto *sign = new ImageView(this, Image::named("video_unavailable"));
    sign->setMode(ImageView::Mode::Centre);
    sign->setGeometry(0, 160, width(), 90);
    auto *notice = new Label(this, "此客户端无法播放校园视频", Theme::textSize, Theme::secondary);
    notice->setAlignment(Qt::AlignCenter);
    notice->setGeometry(0, 256, width(), 30);
}
