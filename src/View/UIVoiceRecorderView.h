#pragma once

#include "Ui/ImageView.h"
#include "Ui/Label.h"

/// The look of a record button, with its caption. It records nothing and reacts to nothing.
class UIVoiceRecorderView : public QWidget {
public:
    explicit UIVoiceRecorderView(QWidget *parent = nullptr);

    Label *const labelView;
    ImageView *const buttonView;

protected:
    void resizeEvent(QResizeEvent *) override;
};
