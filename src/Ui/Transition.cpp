/*
 * Covers the stage with pictures of its old and new state and animates between them. begin has to
 * be called before the stage changes, since it takes the old picture at once; the new one is taken
 * as the animation advances.
 */
#include "Ui/Transition.h"

#include "Ui/Theme.h"

#include <QPainter>

Transition::Transition(QWidget *stage) : QWidget(stage->parentWidget()), stage_(stage)
{
    setGeometry(stage->geometry());
    // Qt no longer clears the background, so paintEvent has to cover the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    connect(&animation_, &Animation::finished, this, [this] {
        hide();
        before_ = after_ = {};
    });
}

void Transition::begin(Kind kind)
{
    // Several changes within one event make one transition.
    if (kind == None || !Theme::isAnimated() || !stage_->isVisible() || (isVisible() && progress_ == 0))
        return;
    kind_ = kind;
    before_ = stage_->grab();
    progress_ = 0;
    show();
    animation_.run(0, 1, 260, [this](double progress) {
        progress_ = progress;
        // By then the change has been made. Each step grabs again, so the picture follows the
        // stage.
        if (progress > 0)
            after_ = stage_->grab();
        update();
    });
}

void Transition::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool arriving = kind_ != Pop && kind_ != Dismiss;
    // The share of the way that the upper picture has come in; it shrinks for Pop and Dismiss,
    // where the old picture leaves. At width 375 and progress 0.4, Push draws the lower one at -50
    // and the upper one at 225.
    const double covered = arriving ? progress_ : 1 - progress_;
    const bool sideways = kind_ == Push || kind_ == Pop;
    painter.drawPixmap(sideways ? qRound(-covered * width() / 3) : 0, 0, arriving ? before_ : after_);
    if (kind_ == Fade) {
        painter.setOpacity(covered);
        return painter.drawPixmap(0, 0, after_);
    }
    QColor shadow = Theme::shadow;
    shadow.setAlpha(qRound(Theme::shadow.alpha() * covered));
    painter.fillRect(rect(), shadow);
    painter.drawPixmap((sideways ? QPoint(width(), 0) : QPoint(0, height())) * (1 - covered),
                       arriving ? after_ : before_);
}
