#include "Ui/VideoView.h"

#include "Platform/Guarded.h"
#include "Platform/Heap.h"
#include "Platform/Http.h"
#include "Platform/Log.h"
#include "Platform/MainQueue.h"
#include "Ui/ClipSource.h"
#include "Ui/Overlay.h"
#include "Ui/Plugins.h"
#include "Ui/VideoSurface.h"

namespace {

class FullScreen : public Overlay {
public:
    FullScreen(QWidget *content, std::function<void()> leave) : Overlay(Theme::black), leave_(std::move(leave))
    {
        content->setParent(this);
        content->setGeometry(rect());
        content->show();
        open();
    }

protected:
    void cancel(bool) override { leave_(); }

private:
    std::function<void()> leave_;
};

} // namespace

VideoView::VideoView(QWidget *parent, Style style) : QWidget(parent), style_(style), surface_(new VideoSurface(this))
{
    if (style == Style::WithControls)
        surface_->addControls([this] { toggleFullScreen(); });
    hide();
}

VideoView::~VideoView()
{
    // The surface goes with the overlay when the window closes on a full screen.
    if (surface_)
        stop();
}

bool VideoView::play(const QString &address)
{
    stop();
    if (!Http::isWebAddress(address) || QUrl(address).host().isEmpty())
        return false;
    auto *create = Plugins::function<CreateVideoEngine>("media", "norvedCreateVideoEngine");
    if (!create)
        return false;
    // Our own download feeds the engine: the engine's own HTTP source, on a thread of its own, could crash when the
    // player was deleted while the clip was still loading.
    clip_ = std::make_unique<ClipSource>(
        address, ClipSource::Events{.ready = [this, create] { start(create); },
                                    .failed =
                                        [this] {
                                            MainQueue::post(guarded(this, [this, playback = playback_] {
                                                if (playback == playback_)
                                                    fail();
                                            }));
                                        },
                                    .waiting = [this](bool waiting) { surface_->setWaiting(waiting); }});
    show();
    return true;
}

void VideoView::start(CreateVideoEngine *create)
{
    // Later, since the engine may not be deleted while it is calling.
    const auto finished = [this, playback = playback_](bool broken) {
        MainQueue::post(guarded(this, [this, playback, broken] {
            if (playback == playback_)
                broken ? fail() : stop();
        }));
    };
    engine_.reset(create(clip_.get(), style_ == Style::Looping,
                         {guarded(surface_, [this](const QImage &frame) { surface_->setFrame(frame); }),
                          guarded(surface_, [this] { surface_->showState(); }), finished}));
    surface_->setEngine(engine_.get());
    engine_->play();
}

void VideoView::fail()
{
    stop();
    if (onFailed)
        onFailed();
}

void VideoView::stop()
{
    ++playback_;
    leaveFullScreen();
    surface_->setEngine(nullptr);
    const bool played = clip_ != nullptr;
    engine_.reset();
    clip_.reset();
    // The engine's threads have freed its pictures and buffers by now, in heaps of their own that would keep the
    // pages: each video played would leave the client a little larger.
    if (played)
        Heap::giveBackFreedPages();
    surface_->setWaiting(false);
    hide();
}

const QImage &VideoView::frame() const
{
    return surface_->frame();
}

void VideoView::resizeEvent(QResizeEvent *)
{
    if (!fullScreen_)
        surface_->setGeometry(rect());
}

void VideoView::toggleFullScreen()
{
    if (fullScreen_)
        return leaveFullScreen();
    fullScreen_ = new FullScreen(surface_, [this] { leaveFullScreen(); });
    surface_->setFullScreen(true);
    if (onEnteredFullScreen)
        onEnteredFullScreen();
}

void VideoView::leaveFullScreen()
{
    if (!fullScreen_)
        return;
    std::exchange(fullScreen_, nullptr)->dismiss();
    surface_->setParent(this);
    surface_->setGeometry(rect());
    surface_->setFullScreen(false);
    surface_->show();
}
