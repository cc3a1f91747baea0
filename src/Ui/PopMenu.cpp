#include "Ui/PopMenu.h"

#include "Ui/Button.h"
#include "Ui/Panel.h"

#include <QPainter>

namespace {
constexpr int arrowSize = 6, margin = 8;
const QColor plate(Theme::hud.rgb());
} // namespace

PopMenu *PopMenu::show(const QWidget *anchor, const QList<Item> &items, Qt::Orientation orientation)
{
    auto *menu = new PopMenu;
    auto *card = new Panel(menu, plate, 8);
    const bool column = orientation == Qt::Vertical;
    QList<Button *> buttons;
    int widest = 0;
    for (const Item &item : items) {
        auto *button = new Button(card, item.title, [menu, action = item.action] { menu->dismiss(action); });
        button->setFont(Theme::font(15));
        button->setTextColor(Theme::white);
        button->setImage(item.image);
        widest = std::max(widest, button->sizeHint().width() + (column ? 24 : 10));
        buttons << button;
    }
    QRect place(0, 0, widest, column ? Theme::rowHeight : 36);
    for (Button *button : std::as_const(buttons)) {
        button->setGeometry(place);
        place.translate(column ? QPoint(0, place.height()) : QPoint(widest, 0));
    }
    card->resize(card->childrenRect().size());

    const QRect target = QRect(anchor->mapTo(anchor->window(), QPoint()), anchor->size()) & menu->rect();
    const int above = target.top() - arrowSize - card->height(), below = target.bottom() + arrowSize;
    const int lowest = menu->height() - card->height() - margin;
    const bool goesBelow = column ? below <= lowest : above < Theme::navigationBarHeight;
    const int rightmost = std::max(margin, menu->width() - card->width() - margin);
    card->move(std::clamp(target.center().x() - card->width() / 2, margin, rightmost),
               std::max(margin, std::min(goesBelow ? below : above, lowest)));

    const int x = std::max(card->x() + 14, std::min(target.center().x(), card->geometry().right() - 14));
    const int y = goesBelow ? card->y() : card->y() + card->height();
    menu->arrow_ = QPolygon({{x - arrowSize, y}, {x, goesBelow ? y - arrowSize : y + arrowSize}, {x + arrowSize, y}});
    menu->open();
    return menu;
}

void PopMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(plate);
    painter.drawPolygon(arrow_);
}
