/*
 * Builds a small two-button panel for liking and commenting, and places it to the left of the
 * button that called for it. It starts hidden and is moved from host to host, so one panel can
 * serve many rows. What the buttons do is left to the actions given at construction.
 */
#include "Controllers/CircleController/SSQChooser.h"

namespace {

constexpr QSize buttonSize(80, 30);
constexpr int iconSide = 14;

Button *addButton(QWidget *parent, int x, const char *plate, const char *icon, const char *title, Button::Action action)
{
    Button *button = Button::operation(parent, plate, title, std::move(action));
    // Scaled to device pixels, then tagged with the screen's scale: at a scale of 2 the icon has
    // 28 pixels and is drawn 14 wide.
    const int pixels = iconSide * Image::screenScale;
    button->setImage(
        Image(Image::named(icon).pixels().scaledToWidth(pixels, Qt::SmoothTransformation), Image::screenScale));
    button->setFont(Theme::font(12));
    button->setGeometry({QPoint(x, 0), buttonSize});
    return button;
}

} // namespace

SSQChooser::SSQChooser(QWidget *parent, Button::Action like, Button::Action comment)
    : Panel(parent, Theme::hud, 4), like_(addButton(this, 0, "ssq_alert_left", "hea1", "点赞", std::move(like)))
{
    addButton(this, buttonSize.width(), "ssq_alert_right", "pl", "评论", std::move(comment));
    // Two buttons of 80 by 30 side by side make the panel 160 by 30.
    resize(2 * buttonSize.width(), buttonSize.height());
    hide();
}

void SSQChooser::showBeside(const QWidget *button, QWidget *host, bool liked)
{
    // Set afresh at each showing, because the panel may last have stood beside a post with the
    // other like state.
    like_->setText(liked ? "取消" : "点赞");
    // Qt hides a widget when its parent is set, so show() has to come after this.
    setParent(host);
    // The host must be an ancestor of the button for the mapping to work. At 160 wide, a shift of
    // 170 leaves a gap of 10 between the panel and the button.
    move(button->mapTo(host, QPoint(-170, -10)));
    show();
    // Puts the panel above the host's other children, which would otherwise be able to cover it.
    raise();
}
