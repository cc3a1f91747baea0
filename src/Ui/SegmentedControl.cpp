/*
 * Keeps a row of buttons on a rounded plate, one of them marked as selected. New titles replace
 * the buttons, place them and select the first; a click on another segment marks it and then
 * reports it. Widths follow the titles, so a changed title or size runs the placement again.
 */
#include "Ui/SegmentedControl.h"

#include "Ui/Painting.h"

SegmentedControl::SegmentedControl(QWidget *parent, const QStringList &titles) : QWidget(parent)
{
    resize(Theme::windowWidth - 2 * Theme::inset, 32);
    setTitles(titles);
}

void SegmentedControl::setTitles(const QStringList &titles)
{
    for (Button *old : std::exchange(segments_, {})) {
        old->hide();
        // Deletion is put off so that a segment whose own click led here can finish its handler.
        old->deleteLater();
    }
    for (const QString &title : titles) {
        // count() is read before the segment is appended, so it equals the segment's position.
        auto *segment = new Button(this, title, [this, index = count()] {
            if (index == selected_)
                return;
            setSelectedIndex(index);
            if (onChanged)
                onChanged(index);
        });
        segment->show();
        segments_ << segment;
    }
    placeSegments();
    setSelectedIndex(0);
}

void SegmentedControl::setTitle(int index, const QString &title)
{
    segments_[index]->setText(title);
    placeSegments();
}

void SegmentedControl::setSelectedIndex(int index)
{
    selected_ = index >= 0 && index < count() ? index : -1;
    for (int i = 0; i < count(); ++i) {
        segments_[i]->setPlate(i == selected_ ? Theme::accent : Theme::clear);
        segments_[i]->setTextColor(i == selected_ ? Theme::white : Theme::text);
    }
}

void SegmentedControl::placeSegments()
{
    // Each segment gets its title's width and an equal share of what is left.
    const auto natural = [](const Button *segment) {
        return segment->fontMetrics().horizontalAdvance(segment->text());
    };
    constexpr int largestFont = 14, smallestFont = 8, leastPadding = 4;
    // Starting below zero makes the loop run at least once, even without segments.
    double spare = -1, left = 2;
    for (int size = largestFont; size >= smallestFont && spare < leastPadding * count(); --size) {
        spare = width() - 4;
        for (Button *segment : std::as_const(segments_)) {
            segment->setFont(Theme::font(size));
            spare -= natural(segment);
        }
    }
    for (Button *segment : std::as_const(segments_)) {
        // At a width of 200 with titles of 40 and 60, spare is 96 and the edges fall at 2, 90 and
        // 198. Rounding the edges, not the widths, leaves no gaps.
        const double right = left + natural(segment) + spare / count();
        segment->setGeometry(qRound(left), 2, qRound(right) - qRound(left), height() - 4);
        left = right;
    }
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    fillRounded(painter, rect(), Theme::headRadius + 2, Theme::pressed);
}
