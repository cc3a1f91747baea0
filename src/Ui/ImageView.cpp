#include "Ui/ImageView.h"

#include "Common/ImageLoader.h"
#include "Platform/Guarded.h"

#include <QPainter>

ImageView::ImageView(QWidget *parent, const Image &image, int cornerRadius)
    : QWidget(parent), image_(image), cornerRadius_(cornerRadius)
{
}

void ImageView::setImage(const Image &image)
{
    ++generation_;
    loadedUrl_.clear();
    if (!image.name().isEmpty() && image.name() == image_.name())
        return;
    image_ = image;
    rendered_ = {};
    update();
}

void ImageView::load(const QString &url, const Image &placeholder, std::function<void(const Image &)> arrived)
{
    // A row that is only redrawn keeps its picture meanwhile, and so does not flicker.
    if (url.isEmpty() || url != loadedUrl_)
        setImage(placeholder);
    if (url.isEmpty())
        return;
    const auto apply = [this, wanted = ++generation_, arrived = std::move(arrived)](const Image &image,
                                                                                    const QString &from) {
        if (wanted != generation_)
            return;
        if (image) {
            setImage(image);
            loadedUrl_ = from;
        }
        if (arrived)
            arrived(image);
    };
    ImageLoader::sharedLoader().imageForUrl(url, guarded(this, apply));
}

void ImageView::setMode(Mode mode)
{
    mode_ = mode;
    setCornerRadius(cornerRadius_);
}

void ImageView::setCornerRadius(int radius)
{
    cornerRadius_ = radius;
    rendered_ = {};
    update();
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
        source = source.copy(
            QRect(QPoint((source.width() - part.width()) / 2, (source.height() - part.height()) / 2), part));
    } else if (mode_ != Mode::Stretch) {
        const QSize natural = (image_.size() * ratio).toSize();
        const bool fits = natural.boundedTo(room) == natural;
        target = mode_ == Mode::Centre && fits ? natural
                                               : source.size().scaled(room, Qt::KeepAspectRatio).expandedTo({1, 1});
    }

    QPixmap pixmap(room);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QPoint((room.width() - target.width()) / 2, (room.height() - target.height()) / 2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.drawRoundedRect(QRect({}, target), cornerRadius_ * ratio, cornerRadius_ * ratio);
    painter.end();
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
