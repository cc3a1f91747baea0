#include "Controllers/MessageController/ChatInputBar.h"

#include "Controllers/MessageController/MessageStyle.h"

#include <QPainter>

namespace {
constexpr int barHeight = 44, margin = 8;
} // namespace

ChatInputBar::ChatInputBar(Button::Action send)
    : textView(new InputTextView(this)), sendButton(new Button(this, "发送", std::move(send)))
{
    sendButton->setFont(Theme::font(17, true));
    const auto followText = [this] {
        const bool hasText = textView->hasText();
        sendButton->setEnabled(hasText);
        sendButton->setTextColor(hasText ? MessageStyle::send : MessageStyle::muted);
    };
    connect(textView, &QTextEdit::textChanged, this, followText);
    followText();
    resize(Theme::windowWidth, barHeight);
}

void ChatInputBar::resizeEvent(QResizeEvent *)
{
    const int buttonWidth = sendButton->sizeHint().width();
    sendButton->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
    textView->setGeometry(margin + 2, margin, sendButton->x() - margin - 6, height() - 2 * margin);
}

void ChatInputBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), MessageStyle::bar);
    painter.fillRect(0, 0, width(), 1, Theme::hairline);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(MessageStyle::inputBorder);
    painter.drawRoundedRect(QRectF(textView->geometry()).adjusted(-1.5, -0.5, 1.5, 0.5), 5, 5);
}
