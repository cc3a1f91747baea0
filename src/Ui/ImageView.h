#pragma once

#include "Platform/Image.h"

#include <QPixmap>
#include <QWidget>
#include <functional>

class ImageView : public QWidget {
public:
    enum class Mode { Fill, Fit, Stretch, Centre };

    explicit ImageView(QWidget *parent = nullptr, const Image &image = {}, int cornerRadius = 0);
    ~ImageView() override;

    /// Also makes the view forget a `load` that is under way.
    void setImage(const Image &image);
    const Image &image() const { return image_; }

    /// Shows `placeholder`, then the picture at `url` if it arrives while it is still the one wanted, so a reused
    /// cell never gets a late picture. `arrived` runs under the same condition, with a null image for a failure. The
    /// download stops when the view goes, is hidden or is given another picture; it starts again if the view shows
    /// again without one.
    void load(const QString &url, const Image &placeholder, std::function<void(const Image &)> arrived = {});
    /// As `load`, for a picture that is kept: its download goes on to the end whatever becomes of the view, and then
    /// `store` runs with the picture, or a null one, whether or not the view still exists; `arrived` as for `load`.
    void loadToStore(const QString &url, const Image &placeholder, std::function<void(const Image &)> store,
                     std::function<void(const Image &)> arrived = {});

    /// Shown in place of a picture that arrives whole but makes no picture; with none, the placeholder stays.
    void setUnreadableImage(const Image &image) { unreadable_ = image; }

    void setMode(Mode mode);
    void setCornerRadius(int radius);

    QSize sizeHint() const override { return image_.size().toSize(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    QPixmap render() const;
    /// The pixels that a picture needs to fill the view, once the view has been given its size.
    QSize shownPixels() const;
    void start(const QString &url, const Image &placeholder, std::function<void(const Image &)> arrived,
               std::function<void(const Image &)> store);
    void cancelShownOnly();

    Image image_;
    Image unreadable_;
    Mode mode_ = Mode::Fill;
    int cornerRadius_;
    int generation_ = 0;
    /// The address whose picture is showing.
    QString loadedUrl_;
    /// The address whose picture is on its way.
    QString pendingUrl_;
    QPixmap rendered_;
    /// The download of a picture that is only shown, with what a show starts again after a hide stopped it.
    quint64 shownOnly_ = 0;
    QString interruptedUrl_;
    std::function<void(const Image &)> interruptedArrived_;
};
