/*
 * Stacks a caption over a 40 by 40 image centred across the width, and places both again on each
 * resize.
 */
#include "View/UIVoiceRecorderView.h"

#include "View/ViewStyle.h"

UIVoiceRecorderView::UIVoiceRecorderView(QWidget *parent)
    : QWidget(parent), labelView(new Label(this, "点击开始录音", 9, ViewStyle::darkGray)),
      buttonView(new ImageView(this, Image::named("voice_record_start")))
{
    labelView->setAlignment(Qt::AlignCenter);
}

void UIVoiceRecorderView::resizeEvent(QResizeEvent *)
{
    labelView->setGeometry(0, 10, width(), 10);
    buttonView->setGeometry(width() / 2 - 20, 20, 40, 40);
}
