#pragma once

#include "Model/KNSSQMessage.h"
#include "Ui/Button.h"
#include "Ui/Panel.h"
#include "Ui/TextField.h"

/// Writing and sending a comment or a reply. The bar remembers the post and the person it was opened for, whatever
/// happens to the list behind it meanwhile.
class SSQCommentBar : public Panel {
public:
    using Person = KNSSQMessagePl::Person;

    SSQCommentBar(QWidget *parent, Person writer);

    /// For a comment on the post, or for a reply to `answered`. A text that was left in the field stays.
    void open(const SSQPost &post, const std::optional<Person> &answered = {});
    /// Hides the bar and keeps its text.
    void putAway();
    void discard();

    /// The request has left.
    std::function<void()> onSent;
    /// The user has been told. An accepted comment is in `post` by now; a failure has none.
    std::function<void(const std::optional<KNSSQMessagePl> &accepted, const SSQPost &post)> onAnswered;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *) override {}

private:
    void submit();
    void finish(bool success, const KNSSQMessagePl &comment, const SSQPost &post);
    void updateButton();

    Person writer_;
    SSQPost post_;
    std::optional<Person> answered_;
    TextField *field_;
    Button *submit_;
    bool sending_ = false;
};
