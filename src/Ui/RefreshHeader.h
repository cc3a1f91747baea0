#pragma once

#include "Ui/ImageView.h"
#include "Ui/Label.h"
#include "Ui/Spinner.h"

#include <optional>

/// What shows above a list that is pulled down.
class RefreshHeader : public QWidget {
public:
    enum class State { Pulling, Ready, Loading };
    static constexpr int fullHeight = 50;

    explicit RefreshHeader(QWidget *parent);

    /// Called for each step of a pull; only a change of state costs anything.
    void setState(State state);

private:
    std::optional<State> state_;
    ImageView *arrow_;
    Spinner *spinner_;
    Label *label_;
};
