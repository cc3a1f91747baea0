/*
 * Builds the upload form, sends it, and takes back what the screens it opens have to say. A segue
 * hands the theme chooser the current target and the picker the number of free places; on the way
 * back `close` reads their `outParam`. Photos from the picker and from the action sheet meet in
 * `appendPickImage`, and so in the strip whose paths the upload reads. `progress_` is set from
 * `beginWork` to `endWork` and marks the form as busy; the two must pair, since `endWork`
 * dereferences it.
 */
#include "Controllers/AlbumController/KNAlbumUploadController.h"

#include "Controllers/AlbumController/KNAlbumThemeEditorController.h"
#include "Controllers/AlbumController/PhotoSource.h"
#include "Controllers/AlbumController/Picker/AssetScreen.h"
#include "Controllers/AlbumController/Picker/KNAssetNavigationViewController.h"
#include "Platform/Log.h"
#include "Service/KNAlbumService.h"
#include "Ui/Alert.h"

namespace {

constexpr QLatin1String TAG{"KNAlbumUploadController"};
constexpr int longestNote = 200;

void hint(const QString &message)
{
    Alert::show("提示", message);
}

} // namespace

void KNAlbumUploadController::viewDidLoad()
{
    checkExpiredLogin();
    setTitle("上传照片");
    navigationBar()->setRightItems({Button::barItem("完成", [this] { onFinishButtonClick(); })});
    addNoteRow();
    selectThemeTableViewCell_ = addRow(QString(), [this] { performSegue("toKNAlbumThemeEditorController"); });
    // Hidden, not left out, for a personal target, so that `showTheme` has a cell to write to in
    // either case.
    setRowHidden(selectThemeTableViewCell_, inParamForKNAlbumUploadController.isPersonal());
    showTheme();
    addPhotoRows();
}

void KNAlbumUploadController::addNoteRow()
{
    constexpr int counterWidth = 36;
    noteTextField_ = addFieldRow({}, "说说这些照片...");
    const QRect room = noteTextField_->geometry();
    noteTextField_->resize(room.width() - counterWidth, room.height());
    auto *noteSumLabel =
        new Label(noteTextField_->parentWidget(), QString::number(longestNote), Theme::secondarySize, Theme::secondary);
    noteSumLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    noteSumLabel->setGeometry(room.adjusted(noteTextField_->width(), 0, 0, 0));
    // `textEdited` fires for the user's edits, not for `setText`. The label counts down: when
    // `cutTo` returns 30, it reads 170.
    connect(noteTextField_, &QLineEdit::textEdited, this, [this, noteSumLabel] {
        noteSumLabel->setText(QString::number(longestNote - noteTextField_->cutTo(longestNote)));
    });
}

void KNAlbumUploadController::addPhotoRows()
{
    pickSeveral_ = new Button(nullptr, "批量选择", [this] { performSegue("toAssetPicker"); });
    pickSeveral_->resize(pickSeveral_->fontMetrics().horizontalAdvance(pickSeveral_->text()), Theme::rowHeight);
    addSection();
    addRow("照片")->setAccessoryView(pickSeveral_);
    photoCollectionView_ = new PhotoStrip(nullptr, [this] {
        PhotoSource::openActionSheet(this, TAG, std::bind_front(&KNAlbumUploadController::appendPickImage, this));
    });
    tableView()->setFooterView(photoCollectionView_);
}

void KNAlbumUploadController::showTheme()
{
    const AlbumTarget &target = inParamForKNAlbumUploadController;
    selectThemeTableViewCell_->textLabel()->setText(
        target.id.isEmpty() || target.title.isEmpty() ? "需要一个主题哦" : "上传到" + target.title);
    selectThemeTableViewCell_->layoutSubviews();
}

// The strip's free places become the picker's limit: with 3 left, a fourth mark is refused there.
void KNAlbumUploadController::prepareForSegue(const Segue &segue)
{
    if (auto *chooser = segue.destinationAs<KNAlbumThemeEditorController>())
        chooser->inParam = inParamForKNAlbumUploadController;
    else if (auto *picker = segue.destinationAs<KNAssetNavigationViewController>())
        picker->inParam = {photoCollectionView_->freePlaces(), "完成"};
}

void KNAlbumUploadController::close(const Segue &segue)
{
    if (const auto *chooser = segue.sourceAs<KNAlbumThemeEditorController>()) {
        // Returning before the assignment keeps the former target when a new theme has no name.
        if (chooser->outParam.isNewTheme() && chooser->outParam.title.isEmpty())
            return hint("请选择主题");
        inParamForKNAlbumUploadController = chooser->outParam;
        showTheme();
    } else if (const auto *picker = segue.sourceAs<AssetScreen>()) {
        // Locks the form before the first save. `savePickerResult` unlocks it when the list runs
        // out, also when it was empty from the start.
        beginWork({});
        savePickerResult(picker->outParam);
    }
}

/// One after the other, which keeps their order and only one large picture in memory.
void KNAlbumUploadController::savePickerResult(QStringList paths)
{
    if (paths.isEmpty())
        return endWork();
    const QString next = paths.takeFirst();
    // The callback holds the shortened list: while the first of three photos is being saved, it
    // owns the other two. A photo that fails is skipped, so the rest still arrive and the form is
    // unlocked at the end.
    PhotoFiles::saveImage(next, guarded(this, [this, paths](const std::optional<PickedPhoto> &photo) {
                              if (photo)
                                  appendPickImage(*photo);
                              savePickerResult(paths);
                          }));
}

void KNAlbumUploadController::appendPickImage(const PickedPhoto &photo)
{
    photoCollectionView_->appendPickImage(photo);
    // To the picker a limit of 0 would mean none.
    pickSeveral_->setEnabled(photoCollectionView_->freePlaces() > 0);
}

void KNAlbumUploadController::onFinishButtonClick()
{
    // `beginWork` disables only the table, while this button sits in the navigation bar and can
    // still be clicked.
    if (progress_)
        return;
    endEditing();
    AlbumTarget target = inParamForKNAlbumUploadController;
    // Cleared in the copy alone: the service gets a new theme by its title, and the form keeps the
    // marker id in case the upload fails and the chooser is opened again.
    if (target.isNewTheme())
        target.id.clear();
    // An id or a title is enough, so a new theme whose id was just cleared passes by its title.
    if (!target.isPersonal() && target.id.isEmpty() && target.title.isEmpty())
        return hint("请选择主题");
    const QStringList photos = photoCollectionView_->paths();
    if (photos.isEmpty())
        return hint("请选择想要上传的照片");

    beginWork("亲，您的照片正在上传中，请耐心等待...");
    // Holds a `QPointer` instead of using `guarded`, because the failure hint has to run even when
    // the form is gone; only `uploadFinished` is then left out.
    const auto finished = [form = QPointer(this)](bool success, const QString &pageUrl) {
        // Also for a user who has left the form and takes the photos for sent.
        if (!success)
            hint("照片上传失败，请稍后重试");
        if (form)
            form->uploadFinished(success, pageUrl);
    };
    KNAlbumService::uploadPhotos(target, noteTextField_->text(), photos, finished);
}

void KNAlbumUploadController::uploadFinished(bool success, const QString &pageUrl)
{
    // Comes first for both outcomes: after a failure the form is usable again, with its note and
    // photos in place.
    endWork();
    if (!success)
        return;
    Log::write(TAG, "文件上传成功，服务器返回跳转网址:" + pageUrl);
    // Set before the segue, since the receiver reads it at "closeUnwind".
    outParam_backLoadUrl = pageUrl;
    performSegue("closeUnwind");
}

void KNAlbumUploadController::beginWork(const QString &text)
{
    progress_ = Hud::progress(this, text);
    tableView()->setEnabled(false);
}

void KNAlbumUploadController::endWork()
{
    std::exchange(progress_, nullptr)->dismiss();
    tableView()->setEnabled(true);
}
