#include "Ui/PageControl.h"

#include "Ui/Painting.h"

PageControl::PageControl(QWidget *parent, const QColor &color) : QWidget(parent), color_(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageControl::setPages(int count, int current)
{
    count_ = count;
    current_ = current;
    setAccessibleName(QString("第%1页，共%2页").arg(current + 1).arg(count));
    update();
}

void PageControl::paintEvent(QPaintEvent *)
{
    constexpr double dot = 8, step = 16;
    QPainter painter(this);
    for (int i = 0; i < count_; ++i) {
        painter.setOpacity(i == current_ ? 1 : 0.25);
        fillRounded(painter,
                    QRectF((width() - dot - (count_ - 1) * step) / 2 + i * step, (height() - dot) / 2, dot, dot),
                    dot / 2, color_);
    }
}
