#pragma once

#include "Ui/Overlay.h"

/// Choices at the foot of the window, above a button that cancels.
class ActionSheet : public Overlay {
public:
    struct Choice {
        QString title;
        std::function<void()> action;
        bool destructive = false;
    };

    static ActionSheet *show(const QString &title, const QList<Choice> &choices, const QString &cancelTitle = "取消");
};
