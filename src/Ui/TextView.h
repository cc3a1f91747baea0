#pragma once

#include <QTextEdit>

/// Frameless plain-text input of several lines. Its placeholder is also its accessible name.
class TextView : public QTextEdit {
public:
    explicit TextView(QWidget *parent = nullptr, const QString &placeholder = {});

    QString text() const { return toPlainText(); }
    /// Replaces the text and puts the cursor at its end.
    void setText(const QString &text);
    /// Whether an input method is in the middle of a word; the text must not be cut then.
    bool isComposing() const;
    /// The height that shows all of the text.
    int contentHeight() const;

protected:
    void contextMenuEvent(QContextMenuEvent *) override;
};
