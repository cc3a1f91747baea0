#pragma once

#include "Ui/ImageView.h"
#include "Ui/Label.h"

/// The client of a recorder view. The view has nothing to tell it.
class UIVoiceRecorderViewDelegate {
public:
    virtual ~UIVoiceRecorderViewDelegate() = default;
};

/// The look of a record button, with its caption. It records nothing and reacts to nothing.
class UIVoiceRecorderView : public QWidget {
public:
    explicit UIVoiceRecorderView(QWidget *parent = nullptr);

    Label *const labelView;
    ImageView *const buttonView;
    UIVoiceRecorderViewDelegate *delegate = nullptr;

protected:
    void resizeEvent(QResizeEvent *) override;
};
