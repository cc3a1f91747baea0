/*
 * Shows one picture, cropped or scaled into a cached pixmap, and fetches pictures by address. Each
 * request takes a new generation_, and an answer whose number is no longer current is dropped, so
 * a reused view gets no late picture. Downloads meant only for showing are held in shownOnly_ and
 * can be cancelled; those with a store callback run on, and reach the view only if it still exists
 * and still wants them.
 */
#include "Ui/ImageView.h"

#include "Common/ImageLoader.h"
#include "Platform/Guarded.h"
#include "Platform/MainQueue.h"

#include <QHideEvent>

#include <QPainter>

ImageView::ImageView(QWidget *parent, const Image &image, int cornerRadius)
    : QWidget(parent), image_(image), cornerRadius_(cornerRadius)
{
}

ImageView::~ImageView()
{
    cancelShownOnly();
}

void ImageView::setImage(const Image &image)
{
    // The bookkeeping is reset before the name check, so setting the picture that already shows
    // still drops a running load.
    cancelShownOnly();
    ++generation_;
    pendingUrl_.clear();
    loadedUrl_.clear();
    interruptedUrl_.clear();
    if (!image.name().isEmpty() && image.name() == image_.name())
        return;
    image_ = image;
    rendered_ = {};
    update();
}

void ImageView::load(const QString &url, const Image &placeholder, std::function<void(const Image &)> arrived)
{
    start(url, placeholder, std::move(arrived), {});
}

void ImageView::loadToStore(const QString &url, const Image &placeholder, std::function<void(const Image &)> store,
                            std::function<void(const Image &)> arrived)
{
    start(url, placeholder, std::move(arrived), std::move(store));
}

void ImageView::start(const QString &url, const Image &placeholder, std::function<void(const Image &)> arrived,
                      std::function<void(const Image &)> store)
{
    // A row that is only redrawn keeps its picture meanwhile, and so does not flicker, nor download it again.
    if (!url.isEmpty() && url == pendingUrl_)
        return;
    // An address that already shows keeps its picture but is still requested, so `arrived` can run
    // for it too.
    if (url.isEmpty() || url != loadedUrl_)
        setImage(placeholder);
    cancelShownOnly();
    if (url.isEmpty())
        return;
    const auto apply = [this, wanted = ++generation_, arrived](const Image &image, const QString &from,
                                                               bool unreadable) {
        if (wanted != generation_)
            return;
        // Cleared first, since setImage below cancels whatever ticket is still held. loadedUrl_ is
        // set after that call for a like reason: setImage clears it.
        shownOnly_ = 0;
        pendingUrl_.clear();
        interruptedUrl_.clear();
        if (image || (unreadable && unreadable_)) {
            setImage(image ? image : unreadable_);
            loadedUrl_ = from;
        }
        if (arrived)
            arrived(image);
    };
    // A picture that is stored comes to its end whatever becomes of the view, and is kept at more than this view shows.
    const bool stores = bool(store);
    const ImageLoader::Ticket ticket =
        ImageLoader::sharedLoader().imageForUrl(url, stores ? QSize() : shownPixels(),
                                                [alive = QPointer<ImageView>(this), apply, store = std::move(store)](
                                                    const Image &image, const QString &from, bool unreadable) {
                                                    if (store)
                                                        store(image);
                                                    if (alive)
                                                        apply(image, from, unreadable);
                                                });
    pendingUrl_ = url;
    if (stores)
        return;
    shownOnly_ = ticket;
    interruptedUrl_ = url;
    interruptedArrived_ = std::move(arrived);
}

void ImageView::cancelShownOnly()
{
    if (!shownOnly_)
        return;
    // The new number makes an answer already on its way stale, and the cleared address lets the
    // same one be asked for again.
    ++generation_;
    pendingUrl_.clear();
    ImageLoader::sharedLoader().cancel(std::exchange(shownOnly_, 0));
}

void ImageView::showEvent(QShowEvent *)
{
    if (interruptedUrl_.isEmpty())
        return;
    // Later, since a cell that shows again for another row is given its picture next.
    MainQueue::post(guarded(this, [this] {
        if (!interruptedUrl_.isEmpty() && !shownOnly_ && isVisible())
            load(interruptedUrl_, image_, interruptedArrived_);
    }));
}

void ImageView::hideEvent(QHideEvent *event)
{
    // A spontaneous hide comes from the window system, as on minimising, and leaves the download
    // running.
    if (!event->spontaneous())
        cancelShownOnly();
}

void ImageView::setMode(Mode mode)
{
    mode_ = mode;
    setCornerRadius(cornerRadius_);
}

void ImageView::setCornerRadius(int radius)
{
    cornerRadius_ = radius;
    // An empty pixmap never matches the size test in paintEvent, so the next paint renders anew.
    rendered_ = {};
    update();
}

QSize ImageView::shownPixels() const
{
    // Before it is laid out a view has Qt's default size, which says nothing of where it will show.
    return testAttribute(Qt::WA_Resized) ? size() * std::max<qreal>(Image::screenScale, devicePixelRatioF()) : QSize();
}

QPixmap ImageView::render() const
{
    const double ratio = devicePixelRatioF();
    const QSize room = size() * ratio;
    QImage source = image_.pixels();
    QSize target = room;
    if (mode_ == Mode::Fill) {
        // Cropping first keeps a very thin picture from being enlarged whole.
        const QSize part = room.scaled(source.size(), Qt::KeepAspectRatio).expandedTo({1, 1});
        // For a room of 100 x 100 and a source of 400 x 200 the part is 200 x 200, taken from x =
        // 100.
        source = source.copy(
            QRect(QPoint((source.width() - part.width()) / 2, (source.height() - part.height()) / 2), part));
    } else if (mode_ != Mode::Stretch) {
        const QSize natural = (image_.size() * ratio).toSize();
        const bool fits = natural.boundedTo(room) == natural;
        // The same source fits as 100 x 50. One of 2000 x 4 would round to a height of 0, so each
        // side is kept at 1 or more. Centre leaves a picture that fits at its own size and shrinks
        // one that does not.
        target = mode_ == Mode::Centre && fits ? natural
                                               : source.size().scaled(room, Qt::KeepAspectRatio).expandedTo({1, 1});
    }

    QPixmap pixmap(room);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QPoint((room.width() - target.width()) / 2, (room.height() - target.height()) / 2));
    painter.setPen(Qt::NoPen);
    // A brush starts its pattern at the painter's origin, so the translation above keeps picture
    // and rectangle together, and the corners come out smooth without a clip.
    painter.setBrush(source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.drawRoundedRect(QRect({}, target), cornerRadius_ * ratio, cornerRadius_ * ratio);
    painter.end();
    // Set last, so that everything above is measured in device pixels.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void ImageView::paintEvent(QPaintEvent *)
{
    if (!image_ || size().isEmpty())
        return;
    if (rendered_.size() != size() * devicePixelRatioF())
        rendered_ = render();
    QPainter(this).drawPixmap(0, 0, rendered_);
}
