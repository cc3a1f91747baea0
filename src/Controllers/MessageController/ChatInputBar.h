#pragma once

#include "Ui/Button.h"
#include "Ui/TextView.h"

/// Where a message is typed. Return breaks the line; only the button sends, and only while there is text.
class ChatInputBar : public QWidget {
public:
    explicit ChatInputBar(Button::Action send);

    TextView *const textView;
    Button *const sendButton;

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;
};
