#pragma once

#include "Controllers/AppController/WebRouting.h"
#include "Controllers/Base/KNBaseViewController.h"
#include "Model/KNAppInfo.h"

class TabBar;
class WebView;

/// Runs one web app: keeps its pages signed in, and gives them native controls through "js://" navigations.
class KNAppViewController : public KNBaseViewController, public UnwindTarget {
public:
    /// Set before the screen loads: `name` is the title and `url` the first page.
    KNAppInfo appInfo;

    /// Hands the picker's people, or the upload's result page, back to the web app.
    void close(const Segue &segue) override;

    // The bridge's commands. Lists are separated by ";". A `doJs` is a web address or the name of a page function.
    void showTopButton(const QString &type, const QString &name, const QString &doJs);
    void closeTopButton();
    void showFootButton(const QString &type, const QString &name, const QString &doJs, const QString &selSeq);
    void checkFootButton(const QString &position);
    void closeFootButton() { hiddenTabBar(true); }
    void showTopTitle(const QString &title) { setTitle(title); }
    void goToLoadBackUrl(const QString &url);
    void goToSelectPerson(const QString &idList, const QString &type, const QString &selType, const QString &groupType);
    void uploadPhotos(const QString &orgCode, const QString &id, const QString &title);
    void saveImage(const QString &url);
    void toast(const QString &duration, const QString &message);

protected:
    void viewDidLoad() override;

private:
    void load(const QString &address);
    bool shouldStartLoad(const QString &address);
    void webCallAppMethod(const QString &address);
    void runCommand(const QString &doJs);
    void handOver(const QString &identifier, const std::function<void(const Segue &)> &prepare);

    QWidget *makeTopButton(const QString &type, const QString &name, const QString &doJs);
    void hiddenTabBar(bool hide);
    void onBarButtonItemClick(const QString &doJs);
    void onBackButtonItemClick();

    WebView *webView = nullptr;
    TabBar *tabBar = nullptr;
    Button *backButton = nullptr;
    std::optional<WebRouting> routing_;
};
