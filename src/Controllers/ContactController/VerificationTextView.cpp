#include "Controllers/ContactController/VerificationTextView.h"

#include "Platform/MainQueue.h"
#include "Ui/Alert.h"

#include <QKeyEvent>

namespace {
constexpr int firstRefusedPosition = 50;
}

void VerificationTextView::keyPressEvent(QKeyEvent *event)
{
    const bool inserts = std::ranges::any_of(event->text(), [](QChar c) { return c.isPrint() || c.isSurrogate(); }) ||
                         event->matches(QKeySequence::InsertParagraphSeparator) ||
                         event->matches(QKeySequence::InsertLineSeparator);
    if (!inserts || admitsInsertion())
        TextView::keyPressEvent(event);
}

void VerificationTextView::inputMethodEvent(QInputMethodEvent *event)
{
    // An empty event clears the refused word's pre-edit text.
    QInputMethodEvent nothing;
    TextView::inputMethodEvent(event->commitString().isEmpty() || admitsInsertion() ? event : &nothing);
}

void VerificationTextView::insertFromMimeData(const QMimeData *source)
{
    if (admitsInsertion())
        TextView::insertFromMimeData(source);
}

bool VerificationTextView::admitsInsertion() const
{
    if (textCursor().selectionStart() < firstRefusedPosition)
        return true;
    // Later: taking the focus in the middle of an input method's event would make it commit again.
    MainQueue::post([] { Alert::show("您输入的内容过多."); });
    return false;
}
