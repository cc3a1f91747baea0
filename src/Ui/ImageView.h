#pragma once

#include "Platform/Image.h"

#include <QPixmap>
#include <QWidget>
#include <functional>

class ImageView : public QWidget {
public:
    enum class Mode { Fill, Fit, Stretch, Centre };

    explicit ImageView(QWidget *parent = nullptr, const Image &image = {}, int cornerRadius = 0);

    /// Also makes the view forget a `load` that is under way.
    void setImage(const Image &image);
    const Image &image() const { return image_; }

    /// Shows `placeholder`, then the picture at `url` if it arrives while it is still the one wanted, so a reused
    /// cell never gets a late picture. `arrived` runs under the same condition, with a null image for a failure.
    void load(const QString &url, const Image &placeholder, std::function<void(const Image &)> arrived = {});

    void setMode(Mode mode);
    void setCornerRadius(int radius);

    QSize sizeHint() const override { return image_.size().toSize(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QPixmap render() const;

    Image image_;
    Mode mode_ = Mode::Fill;
    int cornerRadius_;
    int generation_ = 0;
    /// The address whose picture is showing.
    QString loadedUrl_;
    QPixmap rendered_;
};
