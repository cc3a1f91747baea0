#pragma once

#include "Ui/TextView.h"
#include "Ui/Theme.h"

/// The text of the chat's input bar. It is see-through, since the bar draws its frame.
class InputTextView : public TextView {
public:
    explicit InputTextView(QWidget *parent) : TextView(parent)
    {
        setAccessibleName("消息内容");
        setFont(Theme::font(14));
        viewport()->setAutoFillBackground(false);
        // The bar keeps its height, so a longer text scrolls.
        showWholeLines(3);
    }

    bool hasText() const { return !document()->isEmpty(); }
};
