/*
 * Stacks the title and choices in a card from the top down, counting the height in `y`, and only
 * then places the card, since its top depends on that height. Every button closes the sheet
 * through dismiss().
 */
#include "Ui/ActionSheet.h"

#include "Ui/Button.h"
#include "Ui/Label.h"
#include "Ui/Panel.h"

ActionSheet *ActionSheet::show(const QString &title, const QList<Choice> &choices, const QString &cancelTitle)
{
    constexpr int margin = 10, rowHeight = 52, width = Theme::windowWidth - 2 * margin;
    auto *sheet = new ActionSheet;
    auto *card = new Panel(sheet, Theme::row, Theme::panelRadius);
    int y = 0;
    if (!title.isEmpty()) {
        auto *label = new Label(card, title, Theme::secondarySize, Theme::secondary);
        label->setAlignment(Qt::AlignCenter);
        label->setMaximumLines(2);
        // The assignment in the last argument starts the first choice below the title. Without a
        // title `y` stays 0, and the first row gets no hairline.
        label->setGeometry(Theme::inset, 0, width - 2 * Theme::inset, y = rowHeight);
    }
    for (const Choice &choice : choices) {
        if (y > 0)
            (new Panel(card, Theme::hairline))->setGeometry(0, y, width, 1);
        auto *button = new Button(card, choice.title, [sheet, action = choice.action] { sheet->dismiss(action); });
        button->setTextColor(choice.destructive ? Theme::red : Theme::text);
        button->setGeometry(0, y, width, rowHeight);
        y += rowHeight;
    }
    auto *cancel = new Button(sheet, cancelTitle, [sheet] { sheet->dismiss(); });
    cancel->setPlate(Theme::row, Theme::panelRadius);
    cancel->setGeometry(margin, sheet->height() - margin - rowHeight, width, rowHeight);
    // A title and three choices make `y` 4 * 52 = 208, so the card begins 216 above the cancel
    // button and leaves a gap of 8.
    card->setGeometry(margin, cancel->y() - 8 - y, width, y);
    sheet->open();
    return sheet;
}
