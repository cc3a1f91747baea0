/*
 * Shows a column of small labels and reports the one under the mouse. A press remembers its height
 * and chooses at once; a drag adds its movement to that height and chooses again at each step.
 * setTitles leaves the geometry alone, so place has to follow when the number of titles changes.
 */
#include "Ui/IndexStrip.h"

#include <QMouseEvent>

IndexStrip::IndexStrip(QWidget *parent, std::function<void(const QString &, int)> chosen)
    : QWidget(parent), chosen_(std::move(chosen))
{
    setAccessibleName("索引");
    setCursor(Qt::PointingHandCursor);
}

void IndexStrip::setTitles(const QStringList &titles, const QColor &color)
{
    while (labels_.size() > titles.size())
        delete labels_.takeLast();
    while (labels_.size() < titles.size()) {
        labels_ << new Label(this, {}, 11);
        labels_.last()->setAlignment(Qt::AlignCenter);
        labels_.last()->setAttribute(Qt::WA_TransparentForMouseEvents);
        labels_.last()->show();
    }
    for (int i = 0; i < titles.size(); ++i) {
        labels_[i]->setText(titles[i]);
        labels_[i]->setColor(color);
    }
    setVisible(!titles.isEmpty());
}

void IndexStrip::place()
{
    constexpr int stripWidth = 22, widestStep = 17;
    const int count = int(labels_.size());
    const QSize room = parentWidget()->size();
    // 26 titles in 400 pixels get 400 / 26 = 15 each, 390 in all, starting at 5.
    const int step = std::clamp(room.height() / std::max(count, 1), 1, widestStep);
    setGeometry(room.width() - stripWidth - 2, (room.height() - count * step) / 2, stripWidth, count * step);
    for (int i = 0; i < count; ++i)
        labels_[i]->setGeometry(0, i * step, stripWidth, step);
}

void IndexStrip::mousePressEvent(QMouseEvent *event)
{
    chooseAt(pressY_ = int(event->position().y()));
}

void IndexStrip::chooseAt(int y)
{
    if (labels_.isEmpty())
        return;
    // Past either end the first or last title is chosen. In a strip of 26 titles and 390 pixels, y
    // = 200 gives 200 * 26 / 390 = 13.
    const int index = std::clamp(y, 0, height() - 1) * int(labels_.size()) / height();
    chosen_(labels_[index]->text(), index);
}
