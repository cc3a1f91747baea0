#pragma once

#include "Ui/FormScreen.h"

/// A few exclusive choices, of which one carries the checkmark.
class OptionListController : public FormScreen {
protected:
    void addOptions(const QString &heading, const QStringList &titles);
    /// Any value that is not an option's index marks the last.
    void showByType(qint64 option);
    virtual void choose(int option) = 0;

private:
    QList<TableCell *> cells_;
};
