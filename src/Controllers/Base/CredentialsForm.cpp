#include "Controllers/Base/CredentialsForm.h"

#include "Common/Text.h"
#include "Ui/Alert.h"

void CredentialsForm::addCloseButton()
{
    navigationBar()->setLeftItems({Button::barItem("关闭", [this] { dismiss(); })});
}

TextField *CredentialsForm::addPasswordRow(const QString &title, const QString &placeholder)
{
    TextField *field = addFieldRow(title, placeholder);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

void CredentialsForm::addSubmitButton(const QString &title, TextField *lastField, Action action)
{
    addSection();
    submitButton = new SubmitButton(nullptr, title, std::move(action));
    addViewRow(submitButton);
    // Queued, or the same key would go on to press it.
    connect(
        lastField, &QLineEdit::returnPressed, this, [this] { submitButton->setFocus(); }, Qt::QueuedConnection);
}

bool CredentialsForm::beginSubmitting(std::initializer_list<Rule> rules)
{
    if (const auto *rule = std::ranges::find(rules, true, &Rule::broken); rule != rules.end()) {
        Alert::show(rule->complaint);
        return false;
    }
    endEditing();
    submitButton->setBusy(true);
    return true;
}

bool CredentialsForm::hasBadLength(const QString &password)
{
    const int length = graphemeCount(password);
    return length < 6 || length > 20;
}

bool CredentialsForm::differ(const QString &one, const QString &other)
{
    return one.normalized(QString::NormalizationForm_C) != other.normalized(QString::NormalizationForm_C);
}
