#include "Ui/VideoView.h"

#include "Platform/Guarded.h"
#include "Platform/Http.h"
#include "Platform/Log.h"
#include "Platform/MainQueue.h"
#include "Ui/Overlay.h"
#include "Ui/Plugins.h"
#include "Ui/VideoSurface.h"

#include <QTemporaryFile>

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
    // The engine plays a file of our own download: its own HTTP source, on a thread of its own, could crash when the
    // player was deleted while the clip was still loading.
    const auto loaded = [this, create, playback = playback_](const HttpReply &reply) {
        if (playback == playback_)
            start(create, reply);
    };
    Http::sharedInstance().get(address, guarded(this, loaded));
    show();
    return true;
}

void VideoView::start(CreateVideoEngine *create, const HttpReply &reply)
{
    auto clip = std::make_unique<QTemporaryFile>();
    if (!reply.ok() || !clip->open() || clip->write(reply.body) != reply.body.size() || !clip->flush()) {
        Log::write("Video",
                   reply.ok() ? "the clip could not be kept: " + clip->errorString() : "the clip did not load");
        return stop();
    }
    clip_ = std::move(clip);
    // Later, since the engine may not be deleted while it is calling.
    const auto finished = [this, playback = playback_] {
        MainQueue::post(guarded(this, [this, playback] {
            if (playback == playback_)
                stop();
        }));
    };
    engine_.reset(create(QUrl::fromLocalFile(clip_->fileName()).toString(), style_ == Style::Looping,
                         {guarded(surface_, [this](const QImage &frame) { surface_->setFrame(frame); }),
                          guarded(surface_, [this] { surface_->showState(); }), finished}));
    surface_->setEngine(engine_.get());
    engine_->play();
}

void VideoView::stop()
{
    ++playback_;
    leaveFullScreen();
    surface_->setEngine(nullptr);
    engine_.reset();
    clip_.reset();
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
