#pragma once

#include "Ui/Animation.h"
#include "Ui/Button.h"

/// Ends the picker: the number of marked photos on a badge, and the submit title.
class SendButton : public Button {
public:
    using Button::Button;

    /// The badge pops; for 0 there is none.
    void setCount(int count);
    int count() const { return count_; }
    /// At the right end of its bar, as wide as its title needs.
    void place();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Animation pop_;
    double scale_ = 1;
    int count_ = 0;
};
