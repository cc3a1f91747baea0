/*
 * Offers camera and library in an action sheet, presents the chosen screen, and saves the one
 * photo it yields before handing it to the caller. Both ways end in `save`. A `Pick` travels by
 * value through the callbacks, so it need not outlive the call that made it.
 */
#include "Controllers/AlbumController/PhotoSource.h"

#include "Controllers/AlbumController/CameraController.h"
#include "Controllers/AlbumController/Picker/KNAssetGroupListViewController.h"
#include "Platform/Log.h"
#include "Ui/ActionSheet.h"
#include "Ui/Camera.h"
#include "Ui/Hud.h"

namespace {

struct Pick {
    Screen *host;
    QString tag;
    std::function<void(const PickedPhoto &)> picked;

    void takePhoto() const
    {
        if (!Camera::sharedInstance().isAvailable())
            return Log::write(tag + "模拟其中无法打开照相机,请在真机中使用");
        auto *camera = new CameraController;
        // `*this` is copied into the callback, which runs long after the local `Pick` is gone.
        camera->onTaken = std::bind_front(&Pick::save, *this, camera);
        host->present(camera);
    }

    void localPhoto() const
    {
        auto *picker = new KNAssetNavigationViewController;
        // Set before the grid loads, because the grid decides there whether photos are marked or
        // picked by one click.
        picker->onPickedOne = std::bind_front(&Pick::save, *this, picker);
        picker->pushViewController(new KNAssetGroupListViewController);
        host->present(picker);
    }

    /// The picker stays up meanwhile, so that the host cannot be submitted without the photo.
    void save(Screen *picker, const PhotoFiles::Original &original) const
    {
        Hud::progress(picker);
        PhotoFiles::saveImage(original, guarded(picker, [*this, picker](const std::optional<PickedPhoto> &photo) {
                                  // Closing the picker during the save counts as cancelling: the
                                  // photo is not handed over.
                                  if (picker->isClosed())
                                      return;
                                  // The picker also goes away after a failed save, but then
                                  // `picked` does not run.
                                  picker->dismiss();
                                  if (photo) {
                                      if (!tag.isEmpty())
                                          Log::write(tag, photo->url);
                                      picked(*photo);
                                  }
                              }));
    }
};

} // namespace

void PhotoSource::openActionSheet(Screen *host, const QString &tag, std::function<void(const PickedPhoto &)> picked)
{
    const Pick pick{host, tag, guarded(host, std::move(picked))};
    QList<ActionSheet::Choice> choices;
    if (Camera::sharedInstance().isAvailable())
        choices.append({"拍照", guarded(host, [pick] { pick.takePhoto(); })});
    choices.append({"从相册选择", guarded(host, [pick] { pick.localPhoto(); })});
    ActionSheet::show({}, choices);
}
