#pragma once

#include "Controllers/Base/KNBaseStaticTableViewController.h"
#include "Model/AlbumTarget.h"
#include "Ui/Hud.h"
#include "View/PhotoStrip.h"

/// The form by which a web app uploads photos, with a note, to the personal album or to a class's theme.
class KNAlbumUploadController : public KNBaseStaticTableViewController, public UnwindTarget {
public:
    AlbumTarget inParamForKNAlbumUploadController{"0", "1001", "demo"};
    /// At "closeUnwind": the page that shows the uploaded photos.
    std::optional<QString> outParam_backLoadUrl;

    void close(const Segue &segue) override;

protected:
    void viewDidLoad() override;
    void prepareForSegue(const Segue &segue) override;

private:
    void addNoteRow();
    void addPhotoRows();
    void showTheme();
    void appendPickImage(const PickedPhoto &photo);
    void savePickerResult(QStringList paths);
    void onFinishButtonClick();
    void uploadFinished(bool success, const QString &pageUrl);
    /// Nothing can be changed or sent meanwhile.
    void beginWork(const QString &text);
    void endWork();

    TextField *noteTextField_ = nullptr;
    TableCell *selectThemeTableViewCell_ = nullptr;
    PhotoStrip *photoCollectionView_ = nullptr;
    Button *pickSeveral_ = nullptr;
    Hud *progress_ = nullptr;
};
