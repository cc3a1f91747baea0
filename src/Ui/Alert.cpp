/*
 * Lays out a card from the top down, with `y` as the running offset, and opens itself at the end
 * of the constructor that all three static functions share. The order of `choices_` carries
 * meaning: the first is what cancel() picks and the last is what Return picks. With a single
 * button both are the same.
 */
#include "Ui/Alert.h"

#include "Ui/Button.h"
#include "Ui/ImageView.h"
#include "Ui/Label.h"
#include "Ui/Panel.h"

#include <QKeyEvent>

namespace {
constexpr int cardWidth = 290, margin = 20, buttonHeight = 48;
}

Alert *Alert::show(const QString &title, const QString &message, Style style, const QString &button,
                   std::function<void()> action)
{
    return new Alert(title, message, style, {{button, std::move(action)}});
}

Alert *Alert::ask(const QString &title, const QString &message, Choice cancel, Choice confirm, Style style)
{
    return new Alert(title, message, style, {std::move(cancel), std::move(confirm)});
}

Alert *Alert::askWith(const QString &title, QWidget *view, Choice cancel, Choice confirm)
{
    return new Alert(title, {}, Style::Plain, {std::move(cancel), std::move(confirm)}, view);
}

Alert::Alert(const QString &title, const QString &message, Style style, QList<Choice> choices, QWidget *view)
    : choices_(std::move(choices))
{
    auto *card = new Panel(this, Theme::row, Theme::panelRadius);
    int y = 24;
    if (style != Style::Plain) {
        const Image sign = Image::named(style == Style::Success   ? "alert_success"
                                        : style == Style::Warning ? "alert_warning"
                                                                  : "alert_error");
        const int side = int(sign.size().width());
        (new ImageView(card, sign))->setGeometry((cardWidth - side) / 2, y, side, side);
        y += side + 14;
    }
    const auto addText = [&](const QString &text, const QFont &font, const QColor &color, int lines) {
        if (text.isEmpty())
            return;
        auto *label = new Label(card, text, font.pixelSize(), color);
        label->setFont(font);
        label->setMaximumLines(lines);
        label->setAlignment(Qt::AlignCenter);
        // The font is set before this, because the height for the width depends on it.
        label->setGeometry(margin, y, cardWidth - 2 * margin, label->heightForWidth(cardWidth - 2 * margin));
        y += label->height() + 8;
    };
    addText(title, Theme::font(Theme::titleSize, true), Theme::text, 5);
    // A message without a title is the only text, so it takes the main colour.
    addText(message, Theme::font(15), title.isEmpty() ? Theme::text : Theme::secondary, 14);
    if (view) {
        view->setParent(card);
        // The view joins the card before the alert opens, so it appears along with it. It keeps
        // its height, but its width becomes the card's.
        view->setGeometry(0, y, cardWidth, view->height());
    }
    y += view ? view->height() : 14;

    (new Panel(card, Theme::hairline))->setGeometry(0, y, cardWidth, 1);
    // Two buttons get 290 / 2 = 145 each: the second starts at 145, and the hairline at 144 covers
    // the last column of the first.
    const int each = cardWidth / int(choices_.size());
    for (int i = 0; i < choices_.size(); ++i) {
        auto *button = new Button(card, choices_[i].title, [this, i] { dismiss(choices_[i].action); });
        button->setGeometry(i * each, y, each, buttonHeight);
        // Only buttons before the last are toned down and followed by a divider, so a single
        // button keeps the standard colour.
        if (i + 1 < choices_.size()) {
            button->setTextColor(Theme::secondary);
            (new Panel(card, Theme::hairline))->setGeometry((i + 1) * each - 1, y, 1, buttonHeight);
        }
    }
    card->resize(cardWidth, y + buttonHeight);
    card->move(rect().center() - card->rect().center());
    open();
}

void Alert::cancel(bool outside)
{
    // With `outside` set nothing happens, and the alert stays until a button or key decides.
    if (!outside)
        dismiss(choices_.first().action);
}

void Alert::keyPressEvent(QKeyEvent *event)
{
    // A Return still held down from before the alert opened arrives as repeats, which must not
    // confirm it unseen.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat())
        dismiss(choices_.last().action);
    else
        Overlay::keyPressEvent(event);
}
