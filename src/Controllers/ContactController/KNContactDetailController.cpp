/*
 * Shows one person's card and carries out what the footer buttons ask for. On loading, either a
 * contact's identity id or a search result or request is turned into sections of rows and a
 * showMode, from which the footer is then built once. Replies for a contact rebuild the rows but
 * leave the buttons alone. Requests run through beginRequest, whose returned function ends the
 * busy state and may close the card, while the alert with the outcome is shown outside that guard.
 */
#include "Controllers/ContactController/KNContactDetailController.h"

#include "Common/ImageLoader.h"
#include "Common/Text.h"
#include "Controllers/ContactController/ContactCardHeadCell.h"
#include "Controllers/ContactController/FriendAlerts.h"
#include "Controllers/ContactController/VerificationTextView.h"
#include "Controllers/MessageController/KNChatController.h"
#include "Service/KNContactService.h"
#include "Service/TokenHosts.h"
#include "Ui/UrlOpener.h"

#include <QUrl>

namespace {

constexpr int plainRowHeight = 40, verificationRowHeight = 60;
constexpr int buttonHeight = 50, gap = 10;
/// Keeps the first button off the last row.
constexpr int footerMargin = 20;

// Failed leaves the switch and shares the general text at the end, so a new result code needs its
// own case to get its own wording.
QString addResultText(const QString &resultCode)
{
    switch (KNPartlyContactService::addResultOf(resultCode)) {
    case KNPartlyContactService::AddResult::Added:
        return "成功添加好友.";
    case KNPartlyContactService::AddResult::RefusesEveryone:
        return "该用户拒绝任何人添加好友.";
    case KNPartlyContactService::AddResult::AlreadyAsked:
        return "您的好友请求已发送，请勿重复操作.";
    case KNPartlyContactService::AddResult::AlreadyFriends:
        return "你们已经是好友了.";
    case KNPartlyContactService::AddResult::IsYourself:
        return "您不能添加自己.";
    case KNPartlyContactService::AddResult::Asked:
        return "您的好友请求已发送.";
    case KNPartlyContactService::AddResult::Failed:
        break;
    }
    return "请求失败，请稍后重试.";
}

} // namespace

void KNContactDetailController::viewDidLoad()
{
    setTitle("详细资料");
    // This has to be decided before the rows are built, because showPartlyContact fills
    // indentityId itself and the two cases could no longer be told apart by it.
    if (!indentityId && partlyContact)
        mode = Mode::PartlyContact;
    // Comes before the footer, which is built from the showMode that this sets.
    getCellDataSource();
    renderOperationButtonView();
}

void KNContactDetailController::getCellDataSource()
{
    if (mode == Mode::PartlyContact)
        return showPartlyContact(*partlyContact);
    const ContactPtr known = indentityId ? requestContactDetail(*indentityId) : nullptr;
    // Somebody not known yet gets the chat button alone and an empty card until the reply arrives.
    showMode = known && known->relation == u"friend" ? ShowMode::DeleteAndChat : ShowMode::Chat;
    showContact(known ? *known : KNContact());
}

void KNContactDetailController::showContact(const KNContact &contact)
{
    contactName = contact.contactName;
    // The name section comes first, here and in showPartlyContact; loadHeadPhoto writes the
    // picture into the first row of the first section. In the rows below, the identifier doubles
    // as the URL scheme that didSelectRow uses.
    dataSource = {{{}, {{"name", contact.contactName, contact.selfIntro, contact.headPhoto}}, SectionType::Name}};
    if (!contact.mobile.isEmpty()) {
        dataSource.append({"可以直接给TA打电话或发短信:",
                           {{"tel", "电话", contact.mobile, Image::named("contact_tel")},
                            {"sms", "短信", contact.mobile, Image::named("contact_mail")}},
                           SectionType::Reach});
    }
    tableView()->reloadData();
}

void KNContactDetailController::showPartlyContact(const KNPartlyContact &person)
{
    // The buttons do nothing without an identity id, so it is taken over from the person here.
    indentityId = person.contactIdentityId;
    contactName = person.contactName;
    const QString &relation = person.relationStatus;
    // The direction decides how the relation is read. With FRIEND_OPTION_0, a friend gives Chat
    // and an unlisted relation gives Add; with FRIEND_OPTION_1, an unlisted relation gives
    // AcceptAndReject. Any other direction leaves showMode at its initial Chat.
    if (person.requestDirection == FRIEND_OPTION_0) {
        showMode = relation == RELATION_REQUESTED || relation == RELATION_SELF ? ShowMode::None
                   : relation == RELATION_FRIEND                               ? ShowMode::Chat
                                                                               : ShowMode::Add;
    } else if (person.requestDirection == FRIEND_OPTION_1) {
        showMode = relation == RELATION_ACCEPTED   ? ShowMode::Chat
                   : relation == RELATION_REJECTED ? ShowMode::None
                                                   : ShowMode::AcceptAndReject;
    }

    dataSource = {{{}, {{"name", person.contactName, person.contactSign, person.headPhoto}}, SectionType::Name}};
    QList<cellData> facts = {{"typename", "类型", person.contactTypeName}, {"orgname", "机构", person.contactOrgName}};
    // Facts without a value are dropped, and if none is left the section is omitted too.
    facts.removeIf([](const cellData &fact) { return fact.subTitle.isEmpty(); });
    if (!facts.isEmpty())
        dataSource.append({{}, facts, SectionType::Facts});
    if (showMode == ShowMode::AcceptAndReject)
        dataSource.append({"对方的请求留言:", {{"auth", {}, person.readableMessage()}}, SectionType::RequestMessage});
    if (showMode == ShowMode::Add) {
        // Taken over only where add() can be reached. The input row appears just for
        // REQUEST_OPTION_VERIFY, the one option for which add() insists on a message.
        requestOption = person.requestOption;
        if (requestOption == REQUEST_OPTION_VERIFY)
            dataSource.append({"添加好友验证信息:", {{"authedit"}}, SectionType::Verification});
    }
    // Follows the building of dataSource, since the arriving picture is written into its first
    // row.
    if (!person.headPhotoUrl.isEmpty())
        loadHeadPhoto(person.headPhotoUrl);
    tableView()->reloadData();
}

ContactPtr KNContactDetailController::requestContactDetail(const QString &identityId)
{
    // A failed reply leaves the rows as they are, showing what was known before.
    const auto received = [this](bool ok, const ContactPtr &contact) {
        if (!ok)
            return;
        if (contact->needsHeadPhoto())
            loadHeadPhoto(contact->headPhotoUrl);
        showContact(*contact);
    };
    // Someone who is not yet a contact is kept apart from the list, as the chat screens keep a sender.
    return KNContactService::sharedInstance().getContactDetail(identityId, CONTACT_TYPE_1, true,
                                                               guarded(this, received));
}

// The picture is written to the contact store only for a card opened by identity id. For a partly
// known person `stored` stays empty, although indentityId has been filled in by then, and the
// picture goes to the screen alone.
void KNContactDetailController::loadHeadPhoto(const QString &url)
{
    // Stored whatever has become of the screen.
    const auto arrived = [screen = QPointer(this), stored = mode == Mode::Contact ? indentityId : std::nullopt](
                             const Image &image, const QString &) {
        if (!image)
            return;
        // Done before the screen is checked, and with a copy of the id, so that closing the card
        // does not lose the download.
        if (stored)
            KNContactService::sharedInstance().updateHeadPhoto(*stored, image);
        if (!screen)
            return;
        screen->dataSource.first().cellDatas.first().image = image;
        screen->tableView()->reloadData();
    };
    if (!KNBaseService::accessToken().isEmpty())
        ImageLoader::sharedLoader().imageForUrl(pictureUrlWithToken(url), arrived);
}

int KNContactDetailController::heightForRow(IndexPath path)
{
    const SectionType type = dataSource[path.section].type;
    return type == SectionType::Name           ? ContactCardHeadCell::rowHeight
           : type == SectionType::Verification ? verificationRowHeight
                                               : plainRowHeight;
}

TableCell *KNContactDetailController::cellForRow(IndexPath path)
{
    const cellData &row = dataSource[path.section].cellDatas[path.row];
    TableCell *cell = nullptr;
    switch (dataSource[path.section].type) {
    case SectionType::Name:
        // Each section type has its own kind of reusable cell, so the fonts, line limits and
        // accessories set for one type do not turn up in rows of another.
        cell = tableView()->dequeue<ContactCardHeadCell>();
        cell->textLabel()->setText(row.title);
        cell->detailTextLabel()->setText(row.subTitle);
        cell->imageView()->setImage(row.image);
        break;
    case SectionType::Facts:
        cell = tableView()->dequeue("fact", TableCell::Style::Value1);
        cell->textLabel()->setText(row.title);
        cell->detailTextLabel()->setText(row.subTitle);
        break;
    case SectionType::Reach:
        cell = tableView()->dequeue("reach");
        cell->textLabel()->setText(row.title);
        cell->imageView()->setImage(row.image);
        cell->setAccessory(TableCell::Accessory::Disclosure);
        // The only rows that act, so they keep their highlight and with it their place in the tab order.
        return cell;
    case SectionType::RequestMessage:
        cell = tableView()->dequeue("message");
        cell->textLabel()->setFont(Theme::font(Theme::secondarySize));
        cell->textLabel()->setMaximumLines(2);
        cell->textLabel()->setText(row.subTitle);
        break;
    case SectionType::Verification:
        cell = verificationCell();
    }
    cell->setHighlights(false);
    return cell;
}

TableCell *KNContactDetailController::verificationCell()
{
    // Built on first use and then handed out again on each reload, instead of going through the
    // table's reuse. The message is updated on every change of the text; where decoding gives no
    // value, the text is taken as typed.
    if (!verificationCell_) {
        verificationCell_ = new TableCell;
        auto *view = new VerificationTextView(verificationCell_);
        view->setGeometry(gap, 0, width() - 2 * gap, verificationRowHeight);
        connect(view, &QTextEdit::textChanged, this,
                [this, view] { requestMessage = urlDecoded(view->text()).value_or(view->text()); });
    }
    return verificationCell_;
}

void KNContactDetailController::didSelectRow(IndexPath path)
{
    const cellData &row = dataSource[path.section].cellDatas[path.row];
    // A "tel" row with the number 123 gives "tel:123". A number that does not make a strictly
    // valid URL is ignored without a message, as are rows of other sections.
    const QString address = row.identiter + ':' + row.subTitle;
    if (dataSource[path.section].type == SectionType::Reach && QUrl(address, QUrl::StrictMode).isValid())
        UrlOpener::openURL(address);
}

void KNContactDetailController::renderOperationButtonView()
{
    // Without a footer there is no spinner either: progressIndicator stays null, and no button
    // exists that could reach it.
    if (showMode == ShowMode::None)
        return;
    auto *footer = new QWidget;
    int top = footerMargin;
    // Stacks the buttons by moving `top`: the first sits at 20, the second at 80, and after two of
    // them `top` is 140.
    const auto addButton = [&](const char *title, const char *image, const char *identifier, Button::Action action) {
        Button *button = Button::operation(footer, image, title, {});
        button->setObjectName(identifier);
        // The action is copied into the handler, as the parameters of addButton are gone by the
        // time of a click. What `this` points to is read at the click, so the spinner may be
        // created after the buttons.
        button->setAction([=, this] {
            if (!indentityId || progressIndicator->isAnimating())
                return;
            // Has to be set before the action runs, because beginRequest hides this button.
            clicked_ = button;
            action();
        });
        button->setGeometry(gap, top, width() - 2 * gap, buttonHeight);
        top += buttonHeight + gap;
    };
    if (showMode == ShowMode::Add) {
        addButton("添加到通讯录", "btn_green", "add", [this] { add(); });
    } else if (showMode == ShowMode::AcceptAndReject) {
        addButton("同意加TA为好友", "btn_green", "accept", [this] { decide(DECISION_ACCEPT); });
        addButton("拒绝加TA为好友", "btn_red", "reject", [this] { decide(DECISION_REJECT); });
    } else {
        if (showMode == ShowMode::DeleteAndChat)
            addButton("删除联系人", "btn_red", "del", [this] { remove(); });
        addButton("发起聊天", "btn_green", "chat", [this] { chat(); });
    }
    // Centred in a band as high as a button below the last one. With two buttons that band runs
    // from 140 to 190, which is also the footer's height.
    progressIndicator = new Spinner(footer);
    progressIndicator->move((width() - progressIndicator->width()) / 2,
                            top + (buttonHeight - progressIndicator->height()) / 2);
    footer->resize(width(), top + buttonHeight);
    tableView()->setFooterView(footer);
}

void KNContactDetailController::chat()
{
    const QString identityId = indentityId.value_or(QString());
    // The name from the card is enough for a draft; the picture's address is added only if the
    // contact is already known.
    KNMessageGroup draft{.name = contactName, .type = XMPP_TYPE_CHAT, .baseInfoId = identityId};
    if (const ContactPtr known = requestContactDetail(identityId))
        draft.headPhotoUrl = known->headPhotoUrl;
    performSegue("toChatFromContactNavigation", [&](const Segue &segue) {
        segue.destinationAs<KNChatController>()->messageGroup =
            KNMessageGroupService::sharedInstance().getMessageGroup(draft);
    });
}

// Call it only from a button's action and only once the request is sure to be sent, since the
// buttons are ignored until the returned function is called. That function has to be called on
// failure as well, with false to keep the card open.
std::function<void(bool)> KNContactDetailController::beginRequest()
{
    endEditing();
    clicked_->hide();
    progressIndicator->startAnimating();
    return guarded(this, [this](bool closes) {
        clicked_->show();
        progressIndicator->stopAnimating();
        // The user may have closed the card while the request ran, in which case there is nothing
        // left to pop.
        if (closes && !isClosed())
            pop();
    });
}

// The outcome of each request is told even when the user has left the card meanwhile.

void KNContactDetailController::add()
{
    // Both refusals come before beginRequest, so the button stays in place and the user can
    // correct the message and try again.
    if (requestOption == REQUEST_OPTION_VERIFY && requestMessage.isEmpty()) {
        Alert::show("验证信息不能为空.");
    } else if (requestOption == REQUEST_OPTION_NOBODY) {
        Alert::show("该用户拒绝任何人添加好友.");
    } else {
        partlyContactService.addContact(*indentityId, requestMessage,
                                        [finish = beginRequest()](bool answered, const QString &resultCode) {
                                            // Any answer closes the card, even one saying that the
                                            // person refuses everyone; only a request without an
                                            // answer leaves it open for another try.
                                            finish(answered);
                                            if (!answered)
                                                return FriendAlerts::showFailure();
                                            Alert::show(addResultText(resultCode));
                                        });
    }
}

void KNContactDetailController::remove()
{
    partlyContactService.deleteContact(*indentityId, [finish = beginRequest()](bool success) {
        finish(success);
        if (!success)
            return FriendAlerts::showFailure();
        Alert::show("已删除好友.");
    });
}

void KNContactDetailController::decide(QLatin1String decision)
{
    // Returns before beginRequest, so that a second decision about the same person neither starts
    // the spinner nor sends anything.
    if (partlyContactService.isDeciding(*indentityId))
        return;
    // The request is captured along with the decision, because `this` may be gone when the answer
    // comes. beginRequest runs here, while the callback is being made, and so before the request
    // is sent.
    const auto answered = [decision, request = partlyContact, finish = beginRequest()](bool success) {
        // Marked before finish() closes the card, so the screen that comes back finds the request
        // already decided.
        if (success)
            KNPartlyContactService::setDecided(request, decision);
        finish(success);
        success ? FriendAlerts::showDecided(decision) : FriendAlerts::showFailure();
    };
    partlyContactService.dealAddContact(*indentityId, decision, answered);
}
