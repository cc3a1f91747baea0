#pragma once

#include "Controllers/Base/KNBaseViewController.h"
#include "Service/KNSSQMessageService.h"
#include "Ui/Hud.h"
#include "Ui/TextView.h"
#include "View/PhotoStrip.h"

/// Writes a text post or a picture post. It stays open, with its text and photos, whatever comes of sending.
class KnSSQSendMessageController : public KNBaseViewController {
public:
    enum class Kind { Text, Pictures };

    Kind type = Kind::Text;
    /// The author's.
    QString userName;
    QString userHeadUrl;

protected:
    void viewDidLoad() override;

private:
    void textViewDidChange();
    void openActionSheet();
    void submitMsg();
    KNSSQMessage compose() const;

    TextView *contentText_ = nullptr;
    Label *contentNum_ = nullptr;
    PhotoStrip *imgCollection_ = nullptr;
    /// Shows while a post is on its way.
    QPointer<Hud> progress_;
};
