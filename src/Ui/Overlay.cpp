#include "Ui/Overlay.h"

#include "Ui/Window.h"

#include <QKeyEvent>
#include <QPainter>

Overlay::Overlay(const QColor &backdrop) : QWidget(&Window::current()), backdrop_(backdrop)
{
    setGeometry(parentWidget()->rect());
    setFocusPolicy(Qt::ClickFocus);
}

void Overlay::open()
{
    formerFocus_ = window()->focusWidget();
    show();
    raise();
    // As for a pop-up, so that a field keeps its selection and does not count as finished.
    setFocus(Qt::PopupFocusReason);
}

void Overlay::dismiss(const std::function<void()> &action)
{
    if (isHidden())
        return;
    Window::current().setFocus();
    hide();
    deleteLater();
    if (Overlay *below = Window::current().topOverlay())
        below->setFocus();
    else if (formerFocus_ && formerFocus_->isVisible())
        formerFocus_->setFocus(Qt::PopupFocusReason);
    if (action)
        action();
}

void Overlay::cancel(bool)
{
    dismiss();
}

void Overlay::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), backdrop_);
}

void Overlay::mousePressEvent(QMouseEvent *event)
{
    if (!childAt(event->position().toPoint()))
        cancel(true);
}

void Overlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        cancel(false);
}

bool Overlay::focusNextPrevChild(bool next)
{
    auto stops = findChildren<QWidget *>();
    stops.removeIf([](const QWidget *child) { return !child->isVisible() || !(child->focusPolicy() & Qt::TabFocus); });
    if (!next)
        std::ranges::reverse(stops);
    if (!stops.isEmpty())
        stops[(stops.indexOf(window()->focusWidget()) + 1) % stops.size()]->setFocus(Qt::TabFocusReason);
    return true;
}
