#pragma once

#include "Ui/CameraEngine.h"
#include "Ui/ImageView.h"
#include "Ui/Screen.h"

/// The viewfinder. The shutter holds the picture still, to be used or taken again.
class CameraController : public Screen {
public:
    /// Whoever presented the screen also dismisses it.
    std::function<void(const QImage &)> onTaken;

    bool goBack() override;

protected:
    void viewDidLoad() override;
    void viewDidClose() override { engine_.reset(); }

private:
    void showFrame(const QImage &frame);
    void showFailure(const QString &reason);
    void setHeld(bool held);

    std::unique_ptr<CameraEngine> engine_;
    ImageView *finder_ = nullptr;
    Label *status_ = nullptr;
    Button *back_ = nullptr;
    Button *shutter_ = nullptr;
    Button *use_ = nullptr;
    bool held_ = false;
};
