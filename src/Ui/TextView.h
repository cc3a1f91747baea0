#pragma once

#include <QTextEdit>

#include <optional>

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
    /// For a view that keeps its height while its text may grow past it: it shows as many whole lines as fit,
    /// since the edge of a line that shows in part reads as cut text. `sideInset` keeps the text off the sides.
    void showWholeLines(int sideInset);

protected:
    void contextMenuEvent(QContextMenuEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void changeEvent(QEvent *) override;

private:
    void placeViewport();

    std::optional<int> wholeLinesInset_;
};
