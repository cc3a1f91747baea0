/*
 * Runs a read in the background and delivers its result unless a later `load` or `cancel` has
 * withdrawn the request.
 */
#include "Controllers/AlbumController/Picker/AssetLoader.h"

#include "Platform/MainQueue.h"

void AssetLoader::load(std::function<QImage()> read, std::function<void(const Image &)> done)
{
    cancel();
    // A fresh flag for each request; setting the old one again would revive the cancelled request.
    wanted_ = std::make_shared<std::atomic_bool>(true);
    MainQueue::runInBackground([wanted = wanted_, read = std::move(read)] { return *wanted ? read() : QImage(); },
                               [wanted = wanted_, done = std::move(done)](const QImage &pixels) {
                                   if (*wanted)
                                       done(Image(pixels));
                               });
}

void AssetLoader::cancel()
{
    if (wanted_)
        *wanted_ = false;
}
