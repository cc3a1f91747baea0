#include "Ui/Pager.h"

#include <QWheelEvent>

void Pager::setPages(int count, std::function<QWidget *(int)> makePage, int current)
{
    slide_.stop();
    count_ = 0;
    setPosition(0);
    count_ = count;
    makePage_ = std::move(makePage);
    current_ = std::clamp(current, 0, std::max(count - 1, 0));
    setPosition(current_);
}

QWidget *Pager::page(int index) const
{
    const auto found = pages_.find(index);
    return found == pages_.end() ? nullptr : found->second;
}

void Pager::turnTo(int index)
{
    const int former = std::exchange(current_, std::clamp(index, 0, std::max(count_ - 1, 0)));
    setPosition(std::clamp<double>(position_, current_ - 1, current_ + 1));
    slide_.run(position_, current_, 240, [this](double position) { setPosition(position); });
    if (former != current_ && onPageChanged)
        onPageChanged(current_);
}

void Pager::setPosition(double position)
{
    position_ = position;
    std::erase_if(pages_, [this](const auto &entry) {
        if (entry.first < count_ && std::abs(entry.first - current_) <= 1)
            return false;
        entry.second->hide();
        entry.second->deleteLater();
        return true;
    });
    for (int index = std::max(current_ - 1, 0); index <= std::min(current_ + 1, count_ - 1); ++index) {
        QWidget *&page = pages_[index];
        if (!page) {
            page = makePage_(index);
            page->setParent(this);
        }
        page->setGeometry(rect().translated(qRound((index - position) * (width() + gap_)), 0));
        page->setVisible(std::abs(index - position) < 1);
    }
}

bool Pager::beginDrag(QPoint movement)
{
    if (count_ == 0 || std::abs(movement.x()) <= std::abs(movement.y()))
        return false;
    slide_.stop();
    return true;
}

void Pager::continueDrag(QPoint movement)
{
    const double wanted = current_ - std::clamp(movement.x() / double(width()), -1.0, 1.0);
    const double allowed = std::clamp<double>(wanted, 0, std::max(count_ - 1, 0));
    setPosition(allowed + (wanted - allowed) / 4);
}

void Pager::endDrag(QPointF velocity)
{
    const double moved = position_ - current_;
    const bool turns = std::abs(moved) > 0.2 || (std::abs(velocity.x()) > 400 && velocity.x() * moved < 0);
    turnTo(current_ + (!turns ? 0 : moved > 0 ? 1 : -1));
}

bool Pager::handleKey(int key)
{
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    turnTo(current_ + (key == Qt::Key_Left ? -1 : 1));
    return true;
}

void Pager::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier)
        return event->ignore();
    wheelRest_ += event->angleDelta().x() + event->angleDelta().y();
    if (std::abs(wheelRest_) >= QWheelEvent::DefaultDeltasPerStep && !slide_.isRunning())
        turnTo(current_ + (wheelRest_ > 0 ? -1 : 1));
    wheelRest_ %= QWheelEvent::DefaultDeltasPerStep;
}
