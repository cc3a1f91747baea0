#pragma once

#include "Ui/Theme.h"

#include <QLabel>
#include <QTextLayout>

/// Plain text, never markup. One line by default; what does not fit ends in an ellipsis, and unbroken text wraps.
class Label : public QLabel {
public:
    explicit Label(QWidget *parent = nullptr, const QString &text = {}, int pixelSize = Theme::textSize,
                   const QColor &color = Theme::text);

    void setColor(const QColor &color);
    QColor color() const { return color_; }
    /// 0 for as many as the text needs.
    void setMaximumLines(int lines);
    /// 0 for `lineHeightOf` the font.
    void setLineHeight(int height);

    static int lineHeightOf(const QFont &font);
    /// The room that `text` takes when wrapped at `width`, without making a label.
    static QSize measure(const QString &text, const QFont &font, int width, int lineHeight = 0);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, lineHeight()}; }
    bool hasHeightForWidth() const override { return maximumLines_ != 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int lineHeight() const { return lineHeight_ ? lineHeight_ : lineHeightOf(font()); }
    void layOut();

    QColor color_;
    int maximumLines_ = 1;
    int lineHeight_ = 0;
    QTextLayout layout_;
    QString laidOutText_;
    QSize laidOutSize_;
};
