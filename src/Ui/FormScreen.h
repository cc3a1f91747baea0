#pragma once

#include "Ui/Switch.h"
#include "Ui/TableScreen.h"
#include "Ui/TextField.h"

/// A table of fixed rows, added one by one in `viewDidLoad`.
class FormScreen : public TableScreen {
public:
    using Action = std::function<void()>;

    int numberOfSections() override { return int(sections_.size()); }
    int numberOfRows(int section) override { return int(sections_[section].rows.size()); }
    TableCell *cellForRow(IndexPath path) override { return rowAt(path).cell; }
    int heightForRow(IndexPath path) override { return rowAt(path).hidden ? 0 : rowAt(path).height; }
    void didSelectRow(IndexPath path) override;
    QString titleForHeader(int section) override { return sections_[section].title; }
    int heightForHeader(int section) override;

protected:
    /// Starts a section, after a gap or under a title.
    void addSection(const QString &title = {});
    /// Takes the cell over. Only a row with an action highlights.
    TableCell *addRow(TableCell *cell, int height = Theme::rowHeight, Action action = {});
    /// A title, room for a value at the right, and an arrow if it has an action.
    TableCell *addRow(const QString &title, Action action = {});
    Switch *addSwitchRow(const QString &title, std::function<void(bool)> changed);
    /// A title, which may be empty, and a field. Return moves on to the next field.
    TextField *addFieldRow(const QString &title, const QString &placeholder);
    /// A row without a background that holds `view` between the side insets, at the view's height.
    TableCell *addViewRow(QWidget *view);
    /// Grey small print, as high as it needs to be.
    void addNote(const QString &text);

    void setRowHidden(const TableCell *cell, bool hidden);
    void setRowHeight(const TableCell *cell, int height);

private:
    struct Row {
        TableCell *cell;
        int height;
        Action action;
        bool hidden = false;
    };
    struct Section {
        QString title;
        QList<Row> rows;
    };

    Row &rowAt(IndexPath path) { return sections_[path.section].rows[path.row]; }
    Row &rowOf(const TableCell *cell);

    QList<Section> sections_;
    TextField *lastField_ = nullptr;
};
