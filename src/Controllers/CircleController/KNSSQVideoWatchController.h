/*
 * Keeps a single looping player for as long as the screen lives, and stops it when the screen
 * closes.
 */
#pragma once

#include "Controllers/CircleController/SSQWatchController.h"
#include "Ui/VideoView.h"

/// Plays a post's video over and over.
class KNSSQVideoWatchController : public SSQWatchController {
public:
    VideoView *const moviePlayer = new VideoView(this, VideoView::Style::Looping);

protected:
    void viewDidLoad() override;
    void viewDidClose() override { moviePlayer->stop(); }
};
