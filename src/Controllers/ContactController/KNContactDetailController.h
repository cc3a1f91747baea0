#pragma once

#include "Service/KNPartlyContactService.h"
#include "Ui/Spinner.h"
#include "Ui/TableScreen.h"

/// The card of one person, with what the user can do about them. The opener sets one of the two in-parameters.
class KNContactDetailController : public TableScreen {
public:
    /// Somebody known by identity id. It holds over `partlyContact`.
    std::optional<QString> indentityId;
    /// A search result or a friend request. The card marks a request that it has answered.
    PartlyContactPtr partlyContact;

    int numberOfSections() override { return int(dataSource.size()); }
    int numberOfRows(int section) override { return int(dataSource[section].cellDatas.size()); }
    TableCell *cellForRow(IndexPath path) override;
    int heightForRow(IndexPath path) override;
    void didSelectRow(IndexPath path) override;
    QString titleForHeader(int section) override { return dataSource[section].title; }
    int heightForHeader(int) override { return 20; }

protected:
    void viewDidLoad() override;

private:
    enum class Mode { Contact, PartlyContact };
    /// Which buttons the footer offers.
    enum class ShowMode { Chat, DeleteAndChat, None, Add, AcceptAndReject };
    enum class SectionType { Name, Facts, Reach, RequestMessage, Verification };

    struct cellData {
        QString identiter;
        QString title;
        QString subTitle;
        Image image;
    };
    struct sectionData {
        QString title;
        QList<cellData> cellDatas;
        SectionType type;
    };

    void getCellDataSource();
    void showContact(const KNContact &contact);
    void showPartlyContact(const KNPartlyContact &person);
    /// Gives what is known now; the reply rebuilds the rows.
    ContactPtr requestContactDetail(const QString &identityId);
    void loadHeadPhoto(const QString &url);
    TableCell *verificationCell();

    void renderOperationButtonView();
    void chat();
    void add();
    void remove();
    void decide(QLatin1String decision);
    /// Puts the spinner in place of the clicked button and has all buttons ignored. The function that it gives undoes
    /// that, and closes the card when told to; it is safe to call after the card has gone.
    std::function<void(bool closes)> beginRequest();

    KNPartlyContactService &partlyContactService = KNPartlyContactService::sharedInstance();
    QList<sectionData> dataSource;
    Mode mode = Mode::Contact;
    ShowMode showMode = ShowMode::Chat;
    QString contactName;
    QString requestMessage;
    QString requestOption = REQUEST_OPTION_VERIFY;
    Spinner *progressIndicator = nullptr;
    Button *clicked_ = nullptr;
    /// Kept, so that a reload leaves what was typed.
    TableCell *verificationCell_ = nullptr;
};
