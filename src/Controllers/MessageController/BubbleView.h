#pragma once

#include <QWidget>

/// A speech bubble: grey with its tail at the left, or for an outgoing message blue with its tail at the right.
class BubbleView : public QWidget {
public:
    static constexpr int tailWidth = 6;

    using QWidget::QWidget;

    void setOutgoing(bool outgoing);
    bool isOutgoing() const { return outgoing_; }
    void setHighlighted(bool highlighted);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool outgoing_ = false;
    bool highlighted_ = false;
};
