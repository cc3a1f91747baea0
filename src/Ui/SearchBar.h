#pragma once

#include "Ui/Button.h"
#include "Ui/TextField.h"

/// A search field 44 high, with a button that empties it.
class SearchBar : public QWidget {
public:
    explicit SearchBar(QWidget *parent = nullptr, const QString &placeholder = "搜索");

    TextField *field() const { return field_; }
    QString text() const { return field_->text(); }

    /// Called for the user's edits only.
    std::function<void(const QString &)> onTextChanged;
    /// Called for Return and for the magnifier.
    std::function<void()> onSearch;

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    TextField *field_;
    Button *search_;
    Button *clear_;
};
