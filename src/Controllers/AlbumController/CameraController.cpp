/*
 * Shows the camera's live picture and lets the user keep one frame. There is no separate capture:
 * the frame that stands in finder_ when held_ is set is the photo, and its pixels go to onTaken.
 * showFrame and showFailure receive what the engine reports, and setHeld switches between the live
 * and the held state.
 */
#include "Controllers/AlbumController/CameraController.h"

#include "Platform/Log.h"
#include "Ui/Camera.h"

void CameraController::viewDidLoad()
{
    constexpr int barHeight = 110, sideWidth = 110;
    const int barTop = height() - barHeight;
    setBackground(Theme::black);
    finder_ = new ImageView(this);
    finder_->setMode(ImageView::Mode::Fit);
    finder_->setGeometry(0, 0, width(), barTop);
    status_ = new Label(this, "正在打开相机...", Theme::textSize, Theme::white);
    status_->setAlignment(Qt::AlignCenter);
    status_->setGeometry(finder_->geometry());

    back_ = new Button(this, {}, [this] { goBack(); });
    back_->setTextColor(Theme::white);
    back_->setGeometry(0, barTop, sideWidth, barHeight);
    shutter_ = new Button(this, {}, [this] { setHeld(true); });
    shutter_->setAccessibleName("快门");
    shutter_->setImage(Image::named("camera_shutter"));
    shutter_->setGeometry((width() - sideWidth) / 2, barTop, sideWidth, barHeight);
    // Stays off until a frame has arrived, so there is always a picture to hold.
    shutter_->setEnabled(false);
    use_ = new Button(this, "使用照片", [this] { onTaken(finder_->image().pixels()); });
    use_->setTextColor(Theme::white);
    use_->setGeometry(width() - sideWidth, barTop, sideWidth, barHeight);
    // Needs all three buttons to exist, and gives them their first texts and visibility before the
    // camera starts.
    setHeld(false);

    // The callbacks carry a bare `this`, so the engine must not outlive the screen; closing the
    // view already releases it.
    engine_ = Camera::sharedInstance().start(
        {std::bind_front(&CameraController::showFrame, this), std::bind_front(&CameraController::showFailure, this)});
    if (!engine_)
        showFailure("no media plugin");
}

bool CameraController::goBack()
{
    // From a held picture this returns to the live one, and only from there does it leave the
    // screen.
    if (held_)
        setHeld(false);
    else
        dismiss();
    return true;
}

void CameraController::showFrame(const QImage &frame)
{
    // Frames may keep coming while one is held; letting them through would replace the picture the
    // user is about to accept.
    if (held_ || frame.isNull())
        return;
    finder_->setImage(Image(frame));
    status_->hide();
    shutter_->setEnabled(true);
}

void CameraController::showFailure(const QString &reason)
{
    Log::write("CameraController", reason);
    shutter_->setEnabled(false);
    // A photo already taken stays on view and can still be used. The shutter remains off after
    // "重拍" until a new frame arrives.
    if (held_)
        return;
    finder_->setImage({});
    status_->setText("无法打开相机");
    status_->show();
}

void CameraController::setHeld(bool held)
{
    held_ = held;
    back_->setText(held ? "重拍" : "取消");
    shutter_->setVisible(!held);
    use_->setVisible(held);
}
