#pragma once

#include "Controllers/MessageController/InputTextView.h"
#include "Ui/Button.h"

/// Where a message is typed. Return breaks the line; only the button sends, and only while there is text.
class ChatInputBar : public QWidget {
public:
    explicit ChatInputBar(Button::Action send);

    InputTextView *const textView;
    Button *const sendButton;

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;
};
