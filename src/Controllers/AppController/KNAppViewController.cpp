#include "Controllers/AppController/KNAppViewController.h"

#include "Common/ImageLoader.h"
#include "Common/PhotoLibrary.h"
#include "Common/Text.h"
#include "Controllers/AlbumController/KNAlbumUploadController.h"
#include "Controllers/AppController/JsBridge.h"
#include "Controllers/AppController/KNPlayerController.h"
#include "Controllers/AppController/WebButtonIcons.h"
#include "Controllers/AppDelegate.h"
#include "Controllers/Base/PlatformFailure.h"
#include "Controllers/ContactController/KNPersonSelectController.h"
#include "Platform/Http.h"
#include "Platform/Log.h"
#include "Ui/Alert.h"
#include "Ui/Gestures.h"
#include "Ui/Hud.h"
#include "Ui/NavigationController.h"
#include "Ui/Painting.h"
#include "Ui/TabBar.h"
#include "Ui/UrlOpener.h"
#include "Ui/WebView.h"

namespace {

const QString TAG = QStringLiteral("KNAppViewController");
constexpr int backButtonSide = 40;

} // namespace

void KNAppViewController::viewDidLoad()
{
    setTitle(appInfo.name);
    setBackButtonTitle("取消");
    routing_.emplace(appInfo.url);

    webView = new WebView(this);
    webView->delegate.shouldStartLoad = [this](const QString &address) { return shouldStartLoad(address); };
    // Redirecting the request, where refusing and reloading it would turn a POST into a GET.
    webView->delegate.rewriteRequest = [this](const QString &address) { return routing_->signedIn(address); };
    // Rather than a blank page, which the teacher could only take for a fault of the app.
    webView->delegate.didRefuseCertificate = [this] { webView->showNotice(certificateRefusedMessage); };

    tabBar = new TabBar(this);
    tabBar->move(0, height() - tabBar->height());
    tabBar->onSelected = [this](int index) {
        const TabBarItem item = tabBar->items().at(index);
        setTitle(item.title);
        runCommand(*item.doJs);
    };

    backButton = new Button(this, {}, [this] { onBackButtonItemClick(); });
    backButton->setAccessibleName("上一页");
    backButton->setImage(Image::named("page_back"));
    backButton->setPlate(Theme::hud, backButtonSide / 2);
    backButton->hide();
    hiddenTabBar(true);

    // This stands for the base screen's check, so that an old token costs one re-login.
    const auto loadFirstPage = [this] { load(appInfo.url); };
    if (!checkExpiredLogin(guarded(this, loadFirstPage)))
        loadFirstPage();
}

void KNAppViewController::load(const QString &address)
{
    if (shouldStartLoad(address) && QUrl(address).isValid())
        webView->load(address);
}

bool KNAppViewController::shouldStartLoad(const QString &address)
{
    using enum WebRouting::Route;
    switch (WebRouting::routeOf(address)) {
    case Page:
        return true;
    case Companion:
        WebRouting::openCompanion();
        break;
    case Desktop:
        UrlOpener::openURL(address);
        break;
    case Video:
        handOver("toKNPlayerController",
                 [&](const Segue &segue) { segue.destinationAs<KNPlayerController>()->playVideo(address); });
        break;
    case Bridge:
        webCallAppMethod(address);
        break;
    case Payment:
        AppDelegate::sharedInstance().urlEntry.openURL(WebRouting::paymentAddress(address));
        break;
    case Refused:
        break;
    }
    return false;
}

void KNAppViewController::webCallAppMethod(const QString &address)
{
    const auto call = JsBridge::parse(address);
    if (!call)
        return;
    Log::write(TAG, call->description);
    if (call->run)
        call->run(*this, call->values);
}

void KNAppViewController::runCommand(const QString &doJs)
{
    if (Http::isWebAddress(doJs))
        load(doJs);
    else
        webView->evaluate(doJs + "()");
}

void KNAppViewController::handOver(const QString &identifier, const std::function<void(const Segue &)> &prepare)
{
    // A page goes on running under the screen that it opened, and may ask again.
    if (navigationController()->visibleChild() == this)
        performSegue(identifier, prepare);
}

void KNAppViewController::showTopButton(const QString &type, const QString &name, const QString &doJs)
{
    const QStringList types = type.split(';'), names = name.split(';'), commands = doJs.split(';');
    if (types.size() != commands.size())
        return;
    QList<QWidget *> items;
    for (int i = 0; i < types.size(); ++i) {
        if (QWidget *item = makeTopButton(types[i], names.value(i), commands[i]))
            items << item;
    }
    navigationBar()->setRightItems(items);
}

QWidget *KNAppViewController::makeTopButton(const QString &type, const QString &name, const QString &doJs)
{
    constexpr int fontSize = 12, margin = 9;
    const bool titled = type == u"0";
    if (titled ? name.isEmpty() : !barItemIconDefine().contains(type))
        return nullptr;
    const WebButtonIcon icon = barItemIconDefine().value(type);
    Button *button = Button::barItem(titled ? name : icon.title, {}, Image::named(icon.imageName));
    button->doJs = doJs;
    button->setAction([this, button] { onBarButtonItemClick(*button->doJs); });
    button->setFont(Theme::font(fontSize));
    button->resize(titled ? QSize(std::min(fontSize * graphemeCount(name), Theme::windowWidth / 3), 30)
                          : QSize(20, 20));

    // The holder spaces the small buttons apart, and a click on its margin counts too.
    auto *holder = new QWidget;
    holder->resize(button->width() + 2 * margin, Theme::navigationContentHeight);
    button->setParent(holder);
    button->move(margin, (holder->height() - button->height()) / 2);
    onTap(holder, [button] { button->click(); });
    return holder;
}

void KNAppViewController::closeTopButton()
{
    navigationBar()->setRightItems({});
}

void KNAppViewController::onBarButtonItemClick(const QString &doJs)
{
    Log::write(TAG, "webView.stringByEvaluatingJavaScriptFromString(" + doJs + ')');
    closeTopButton();
    Log::write(TAG, "onBarButtonItemClick() called ");
    runCommand(doJs);
}

void KNAppViewController::showFootButton(const QString &type, const QString &name, const QString &doJs,
                                         const QString &selSeq)
{
    const QStringList types = type.split(';'), names = name.split(';'), commands = doJs.split(';');
    const qint64 position = parseInteger(selSeq).value_or(0);
    if (types.size() != commands.size() || types.size() != names.size() || position < 0 || position > types.size())
        return;
    QList<TabBarItem> items;
    for (int i = 0; i < types.size(); ++i) {
        const WebButtonIcon icon = tabBarItemIconDefine().value(types[i], tabBarItemIconDefine()["1"]);
        // One picture for both states, which takes the tint when it is selected.
        const Image image = Image::named(icon.imageName);
        items.append(
            {.title = names[i], .image = image, .selectedImage = tinted(image, Theme::accent), .doJs = commands[i]});
    }
    tabBar->setItems(items);
    tabBar->setSelectedIndex(std::max(int(position), 1) - 1);
    hiddenTabBar(false);
}

void KNAppViewController::checkFootButton(const QString &position)
{
    const qint64 wanted = parseInteger(position).value_or(1);
    if (!tabBar->isHidden() && wanted >= 1 && wanted <= tabBar->items().size())
        tabBar->setSelectedIndex(int(wanted) - 1);
}

void KNAppViewController::hiddenTabBar(bool hide)
{
    tabBar->setVisible(!hide);
    webView->resize(width(), hide ? height() : tabBar->y());
    backButton->setGeometry(Theme::inset, webView->height() - Theme::inset - backButtonSide, backButtonSide,
                            backButtonSide);
}

void KNAppViewController::goToLoadBackUrl(const QString &url)
{
    backButton->doJs = url;
    backButton->show();
}

void KNAppViewController::onBackButtonItemClick()
{
    backButton->hide();
    load(QString(*backButton->doJs));
    Log::write(TAG, "onBackButtonItemClick() called ");
}

void KNAppViewController::toast(const QString &duration, const QString &message)
{
    Hud::toast(this, duration, message);
}

void KNAppViewController::saveImage(const QString &url)
{
    const auto tell = [](const QString &message) { Alert::show({}, message, Alert::Style::Plain, "确定"); };
    const QPointer hud = Hud::progress(this, "照片正在下载中...");
    ImageLoader::sharedLoader().imageForUrl(url, [hud, tell](const Image &image, const QString &) {
        if (hud)
            hud->dismiss();
        if (image)
            PhotoLibrary::savePicture(
                image, [tell](bool saved) { tell(saved ? "保存成功！" : "图片下载不下来，请稍候重试！"); });
        else
            tell("文件下载不下来，请稍候重试！");
    });
}

void KNAppViewController::goToSelectPerson(const QString &idList, const QString &type, const QString &selType,
                                           const QString &groupType)
{
    handOver("toKNPersonSelectController", [&](const Segue &segue) {
        auto *picker = segue.destinationAs<KNPersonSelectController>();
        picker->inParam_idList = idList;
        picker->inParam_groupType = groupType;
        picker->inParam_selType = selType;
        picker->inParam_type = type;
    });
}

void KNAppViewController::uploadPhotos(const QString &orgCode, const QString &id, const QString &title)
{
    handOver("toKNAlbumUploadController", [&](const Segue &segue) {
        segue.destinationAs<KNAlbumUploadController>()->inParamForKNAlbumUploadController = {orgCode, id, title};
    });
}

void KNAppViewController::close(const Segue &segue)
{
    if (auto *picker = segue.sourceAs<KNPersonSelectController>()) {
        Log::write("Receive KNPersonSelectController return:" + picker->inParam_idList);
        const auto [ids, names, kind] = picker->getSelectedNodes();
        webView->evaluate(JsBridge::scriptCall("SetPersonID", {ids, names, kind}));
    } else if (auto *upload = segue.sourceAs<KNAlbumUploadController>(); upload && upload->outParam_backLoadUrl) {
        load(*upload->outParam_backLoadUrl);
    }
}
