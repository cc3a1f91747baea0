#pragma once

#include "Ui/TextView.h"
#include "Ui/Theme.h"

#include <QtMath>

/// The text of the chat's input bar. It is see-through, since the bar draws its frame.
class InputTextView : public TextView {
public:
    explicit InputTextView(QWidget *parent) : TextView(parent)
    {
        setAccessibleName("消息内容");
        setFont(Theme::font(14));
        viewport()->setAutoFillBackground(false);
        document()->setDocumentMargin(0);
    }

    bool hasText() const { return !document()->isEmpty(); }

protected:
    /// The bar keeps its height, so a longer text scrolls. The view is one line tall, or the line above the cursor
    /// would show in part, as if cut.
    void resizeEvent(QResizeEvent *event) override
    {
        constexpr int inset = 3;
        const int spare = std::max(0, height() - qCeil(QFontMetricsF(font()).height()));
        setViewportMargins(inset, spare / 2, inset, spare - spare / 2);
        TextView::resizeEvent(event);
    }
};
