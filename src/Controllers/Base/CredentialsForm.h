#pragma once

#include "Controllers/Base/KNBaseStaticTableViewController.h"
#include "View/SubmitButton.h"

/// What the password screens share: fields above one button, and rules that are checked in order.
class CredentialsForm : public KNBaseStaticTableViewController {
protected:
    struct Rule {
        bool broken;
        const char *complaint;
    };

    void addCloseButton();
    TextField *addPasswordRow(const QString &title, const QString &placeholder);
    /// Return in `lastField` moves on to the button.
    void addSubmitButton(const QString &title, TextField *lastField, Action action);

    /// Shows the first broken rule's complaint and answers false; otherwise ends editing and starts the spinner.
    bool beginSubmitting(std::initializer_list<Rule> rules);

    static bool hasBadLength(const QString &password);
    /// Texts that differ only in how their accents are composed are equal.
    static bool differ(const QString &one, const QString &other);

    SubmitButton *submitButton = nullptr;
};
