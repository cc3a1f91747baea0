#pragma once

#include "Ui/ImageView.h"
#include "Ui/Label.h"

/// The client of a recorder view. The view has nothing to tell it.
class UIVoiceRecorderViewDelegate {
public:
    virtual ~UIVoiceRecorderViewDelegate() = default;
};

/// The look of a record button, with its caption, for voice messages. It records nothing and reacts to nothing, and
/// no screen shows it yet.
class UIVoiceRecorderView : public QWidget {
public:
    explicit UIVoiceRecorderView(QWidget *parent = nullptr);

    Label *const labelView;
    ImageView *const buttonView;
    UIVoiceRecorderViewDelegate *delegate = nullptr;

protected:
    void resizeEvent(QResizeEvent *) override;
};
