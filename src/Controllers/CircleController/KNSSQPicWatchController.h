#pragma once

#include "Controllers/CircleController/SSQLensView.h"
#include "Controllers/CircleController/SSQWatchController.h"

/// Shows a post's pictures one at a time, at full size.
class KNSSQPicWatchController : public SSQWatchController {
public:
    /// The position of the picture that is wanted, from 0.
    int choiceIndex = 0;
    SSQLensView *const image = new SSQLensView(this);

    ~KNSSQPicWatchController() override;

protected:
    void viewDidLoad() override;

private:
    void showPicture(int index);

    /// The picture on its way, which leaving or turning the page cancels.
    quint64 download_ = 0;
    /// Counts the pictures asked for.
    quint64 asked_ = 0;
};
