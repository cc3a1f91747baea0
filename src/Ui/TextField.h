#pragma once

#include <QLineEdit>

/// One frameless line of input. Its placeholder is also its accessible name.
class TextField : public QLineEdit {
public:
    explicit TextField(QWidget *parent = nullptr, const QString &placeholder = {});

    /// Drops what follows the first `most` characters, as a reader counts them, and gives the number kept.
    int cutTo(int most);

protected:
    void contextMenuEvent(QContextMenuEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
};
