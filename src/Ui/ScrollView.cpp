#include "Ui/ScrollView.h"

#include "Platform/Guarded.h"
#include "Platform/MainQueue.h"
#include "Ui/Panel.h"
#include "Ui/RefreshHeader.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScopedValueRollback>
#include <QWheelEvent>

namespace {
constexpr int wheelStep = 90, keyStep = 60;
}

ScrollView::ScrollView(QWidget *parent)
    : QWidget(parent), viewport_(new QWidget(this)), indicator_(new Panel(this, Theme::indicator, 2))
{
    indicator_->setAttribute(Qt::WA_TransparentForMouseEvents);
    indicator_->hide();
    resize(parent ? parent->size() : QSize(Theme::windowWidth, Theme::windowHeight));
}

void ScrollView::setContentWidget(QWidget *content)
{
    content_ = content;
    content->setParent(viewport_);
    content->installEventFilter(this);
    content->show();
    setNeedsLayout();
}

void ScrollView::setBackground(const QColor &color)
{
    background_ = color;
    update();
}

int ScrollView::contentOffset()
{
    layoutIfNeeded();
    return offset_;
}

int ScrollView::contentHeight()
{
    layoutIfNeeded();
    return contentHeight_;
}

void ScrollView::setContentOffset(int offset)
{
    stopScrolling();
    offset_ = offset;
    setNeedsLayout();
}

void ScrollView::scrollToBottom()
{
    stopScrolling();
    atBottom_ = true;
    setNeedsLayout();
}

void ScrollView::stopScrolling()
{
    glide_.stop();
    atBottom_ = false;
}

void ScrollView::setRefreshAction(std::function<void()> action)
{
    refreshAction_ = std::move(action);
    if (!refreshAction_)
        stopRefreshing();
    else if (!refreshHeader_)
        refreshHeader_ = new RefreshHeader(this);
}

void ScrollView::startRefreshing()
{
    if (!refreshAction_)
        return;
    refreshing_ = true;
    if (offset_ <= 0)
        offset_ = minimumOffset() + overscroll_ / 2;
    setNeedsLayout();
    MainQueue::post(guarded(this, [this] {
        if (const auto action = refreshAction_)
            action();
    }));
}

void ScrollView::stopRefreshing()
{
    if (!std::exchange(refreshing_, false))
        return;
    overscroll_ = 2 * std::min(offset_, 0);
    if (!dragging_)
        releaseOverscroll();
    setNeedsLayout();
}

void ScrollView::setNeedsLayout()
{
    if (!std::exchange(needsLayout_, true))
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void ScrollView::layoutIfNeeded()
{
    if (!needsLayout_ || layingOut_)
        return;
    const QScopedValueRollback layingOut(layingOut_, true);
    needsLayout_ = false;
    viewport_->resize(size());
    layoutContent();
    placeDecorations();
}

void ScrollView::layoutContent()
{
    contentHeight_ = content_ ? content_->height() : 0;
    settleOffset();
    if (content_)
        content_->setGeometry(0, -offset_, width(), contentHeight_);
}

int ScrollView::minimumOffset() const
{
    return refreshing_ ? -RefreshHeader::fullHeight : 0;
}

void ScrollView::settleOffset()
{
    const int end = std::max(0, contentHeight_ - height());
    if (overscroll_ != 0)
        offset_ = (overscroll_ < 0 ? minimumOffset() : end) + overscroll_ / 2;
    else
        offset_ = atBottom_ ? end : std::clamp(offset_, minimumOffset(), end);
}

void ScrollView::placeDecorations()
{
    if (refreshHeader_) {
        using State = RefreshHeader::State;
        refreshHeader_->setVisible(refreshAction_ && offset_ < 0);
        refreshHeader_->move(0, -offset_ - RefreshHeader::fullHeight);
        if (offset_ < 0)
            refreshHeader_->setState(refreshing_                             ? State::Loading
                                     : offset_ <= -RefreshHeader::fullHeight ? State::Ready
                                                                             : State::Pulling);
    }
    const int range = contentHeight_ - height();
    indicator_->setVisible(range > 0 && offset_ > 0);
    if (range > 0) {
        const int length = std::max(28, int(qint64(height()) * height() / contentHeight_));
        indicator_->setGeometry(
            width() - 5, 2 + int(qint64(height() - length - 4) * std::clamp(offset_, 0, range) / range), 3, length);
    }
}

void ScrollView::userScrolledBy(int distance)
{
    layoutIfNeeded();
    atBottom_ = false;
    offset_ += distance;
    setNeedsLayout();
    layoutIfNeeded();
    if (onScrolled)
        onScrolled();
}

void ScrollView::glideBy(int distance, int millis)
{
    // By distances, not towards an offset: measuring rows may move the offset on the way.
    glideRest_ = distance + (glide_.isRunning() && (glideRest_ < 0) == (distance < 0) ? glideRest_ : 0);
    glide_.run(glideRest_, 0, millis,
               [this](double rest) { userScrolledBy(std::exchange(glideRest_, qRound(rest)) - qRound(rest)); });
}

void ScrollView::releaseOverscroll()
{
    if (overscroll_ == 0)
        return;
    spring_.run(overscroll_, 0, 240, [this](double rest) {
        if (overscroll_ < 0)
            offset_ = minimumOffset();
        overscroll_ = qRound(rest);
        setNeedsLayout();
    });
}

bool ScrollView::beginDrag(QPoint movement)
{
    if (!scrollEnabled_ || std::abs(movement.y()) < std::abs(movement.x()))
        return false;
    glide_.stop();
    spring_.stop();
    dragging_ = true;
    lastDragY_ = 0;
    return true;
}

void ScrollView::continueDrag(QPoint movement)
{
    const int end = maximumOffset();
    const int wanted = std::clamp(offset_, minimumOffset(), end) + overscroll_ +
                       std::exchange(lastDragY_, movement.y()) - movement.y();
    const int allowed = std::clamp(wanted, minimumOffset(), end);
    overscroll_ = wanted - allowed;
    userScrolledBy(allowed - offset_);
}

void ScrollView::endDrag(QPointF velocity)
{
    dragging_ = false;
    if (refreshAction_ && !refreshing_ && offset_ <= -RefreshHeader::fullHeight) {
        overscroll_ += 2 * RefreshHeader::fullHeight;
        startRefreshing();
    }
    if (overscroll_ != 0)
        releaseOverscroll();
    else if (Theme::isAnimated() && std::abs(velocity.y()) > 100)
        glideBy(qRound(std::clamp(-velocity.y(), -6000.0, 6000.0) * 0.3), 900);
}

bool ScrollView::handleKey(int key)
{
    if (key == Qt::Key_F5 && refreshAction_) {
        if (!refreshing_) {
            setContentOffset(0);
            startRefreshing();
        }
        return true;
    }
    const int page = height() - keyStep;
    const QHash<int, int> distances = {
        {Qt::Key_Up, -keyStep}, {Qt::Key_Down, keyStep}, {Qt::Key_PageUp, -page}, {Qt::Key_PageDown, page}};
    if (!scrollEnabled_ || !distances.contains(key))
        return false;
    glideBy(distances[key], 160);
    return true;
}

bool ScrollView::event(QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        needsLayout_ = true;
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
        layoutIfNeeded();
    return QWidget::event(event);
}

bool ScrollView::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize && !layingOut_)
        setNeedsLayout();
    return false;
}

void ScrollView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), background_);
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    if (!scrollEnabled_ || event->modifiers() & Qt::ControlModifier || event->angleDelta().y() == 0)
        return event->ignore();
    if (event->pixelDelta().isNull())
        glideBy(-event->angleDelta().y() * wheelStep / QWheelEvent::DefaultDeltasPerStep, 160);
    else
        userScrolledBy(-event->pixelDelta().y());
}
