#pragma once

#include <QImage>
#include <QString>

/// A picture with its scale and, when it is one of the application's own, its name. Cheap to copy; null stands for
/// "no image".
class Image {
public:
    /// Pixels a point, for named and stored pictures alike, whatever the monitor.
    static constexpr int screenScale = 2;

    Image() = default;
    explicit Image(QImage pixels, int scale = 1) : pixels_(std::move(pixels)), scale_(scale) {}

    /// Null for a name that the table of named images lacks. Drawn when first looked at, on the main thread.
    static Image named(const QString &name);
    /// Null when the bytes are not a picture or would take absurd memory. Turned upright by its EXIF orientation, and
    /// decoded no larger than it needs to be to cover `shown` pixels, nor than a few screens' worth when that is empty.
    static Image fromData(const QByteArray &bytes, int scale = 1, QSize shown = {});

    bool isNull() const { return name_.isEmpty() && pixels_.isNull(); }
    explicit operator bool() const { return !isNull(); }
    /// Empty unless the image came from `named`.
    const QString &name() const { return name_; }
    QImage pixels() const;
    int scale() const { return scale_; }
    /// In points.
    QSizeF size() const { return QSizeF(pixels().size()) / scale_; }

    /// Empty when there is nothing to encode.
    QByteArray png() const;
    QByteArray jpeg(int quality) const;

private:
    QImage pixels_;
    QString name_;
    int scale_ = 1;
};
