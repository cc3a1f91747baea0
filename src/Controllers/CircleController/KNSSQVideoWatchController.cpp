/*
 * Starts the post's video as soon as the screen loads, and shows an alert if it cannot play.
 */
#include "Controllers/CircleController/KNSSQVideoWatchController.h"

#include "Ui/Alert.h"

void KNSSQVideoWatchController::viewDidLoad()
{
    setTitle("视频");
    showStage(moviePlayer);
    setCaption("  " + message->content);
    // Set before playing starts, since a refusal to start is reported through the same handler
    // just below.
    moviePlayer->onFailed = [] { Alert::show("非常抱歉！", "视频出现异常"); };
    if (!moviePlayer->play(message->dataUrl))
        moviePlayer->onFailed();
}
