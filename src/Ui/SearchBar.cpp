/*
 * Joins a text field and two buttons into one bar and turns their signals into two callbacks.
 * Return and the search button share one handler; typing and the clear button share another, which
 * passes on the current text. The clear button shows while there is text.
 */
#include "Ui/SearchBar.h"

#include "Ui/Painting.h"

SearchBar::SearchBar(QWidget *parent, const QString &placeholder)
    : QWidget(parent), field_(new TextField(this, placeholder))
{
    const auto search = [this] {
        if (onSearch)
            onSearch();
    };
    const auto edited = [this] {
        if (onTextChanged)
            onTextChanged(text());
    };
    search_ = new Button(this, {}, search);
    search_->setImage(Image::named("search"));
    search_->setAccessibleName("开始搜索");
    clear_ = new Button(this, {}, [this, edited] {
        // QLineEdit does not emit textEdited for clear(), so the callback is run by hand.
        field_->clear();
        edited();
    });
    clear_->setImage(Image::named("field_clear"));
    clear_->setAccessibleName("清除");
    clear_->hide();
    field_->setFont(Theme::font(15));
    connect(field_, &QLineEdit::returnPressed, this, search);
    connect(field_, &QLineEdit::textEdited, this, edited);
    connect(field_, &QLineEdit::textChanged, this, [this] { clear_->setVisible(!text().isEmpty()); });
    resize(Theme::windowWidth, Theme::rowHeight);
}

void SearchBar::resizeEvent(QResizeEvent *)
{
    search_->setGeometry(10, 6, 32, height() - 12);
    // The field ends where the clear button starts, at width() - 42.
    field_->setGeometry(40, 6, width() - 82, height() - 12);
    clear_->setGeometry(width() - 42, 6, 32, height() - 12);
}

void SearchBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::page);
    fillRounded(painter, rect().adjusted(10, 6, -10, -6), 8, Theme::row);
}
