#pragma once

#include "Ui/TextView.h"

/// Takes the message of a friend request. Nothing can be inserted from the fifty-first position on, though what
/// starts earlier may run past it; deleting is always allowed.
class VerificationTextView : public TextView {
public:
    explicit VerificationTextView(QWidget *parent) : TextView(parent, "请输入验证信息") { showWholeLines(4); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    /// Tells the user when it answers false.
    bool admitsInsertion() const;
};
