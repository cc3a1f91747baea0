#pragma once

#include "Platform/Image.h"
#include "Ui/Theme.h"

#include <QAbstractButton>
#include <functional>
#include <optional>

/// A painted button: a title, an image or both, bare or on a plate. One without a title needs an accessible name.
class Button : public QAbstractButton {
public:
    using Action = std::function<void()>;

    explicit Button(QWidget *parent = nullptr, const QString &title = {}, Action action = {});

    /// A screen's main control: white text on the stretched picture `imageName`.
    static Button *operation(QWidget *parent, const QString &imageName, const QString &title, Action action);
    /// For the navigation bar. With an image, the title serves only as the accessible name.
    static Button *barItem(const QString &title, Action action, const Image &image = {});

    /// Sets the title, and the named picture as a background stretched from its middle. An unknown name leaves the
    /// background as it is.
    void initWithOperationButton(const QString &imageName, const QString &title);

    /// Replaces the action.
    void setAction(Action action) { action_ = std::move(action); }
    void setImage(const Image &image);
    const Image &image() const { return image_; }
    void setTextColor(const QColor &color);
    void setPlate(const QColor &fill, int radius = Theme::headRadius, const QColor &border = Theme::clear);

    QSize sizeHint() const override;

    /// The page command that the button runs for a web app.
    std::optional<QString> doJs;

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int contentWidth() const;

    Action action_;
    Image image_;
    Image background_;
    QColor textColor_ = Theme::accent;
    QColor fill_ = Theme::clear;
    QColor border_ = Theme::clear;
    int radius_ = 0;
};
