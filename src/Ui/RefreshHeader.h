#pragma once

#include "Ui/ImageView.h"
#include "Ui/Label.h"
#include "Ui/Spinner.h"

/// What shows above a list that is pulled down.
class RefreshHeader : public QWidget {
public:
    enum class State { Pulling, Ready, Loading };
    static constexpr int fullHeight = 50;

    explicit RefreshHeader(QWidget *parent);

    void setState(State state);

private:
    ImageView *arrow_;
    Spinner *spinner_;
    Label *label_;
};
