/*
 * Lays out the stored profile once as rows without actions, long values wrapping as far as they
 * need.
 */
#include "Controllers/SettingController/KNProfileDetailController.h"

#include "Service/KNProfileService.h"

void KNProfileDetailController::viewDidLoad()
{
    setTitle("个人信息");
    const KNProfile profile = KNProfileService::sharedInstance().getProfile();
    auto *headPhoto = new ImageView(nullptr, profile.headPhoto, Theme::headRadius);
    headPhoto->resize(60, 60);
    addRow(new TableCell(TableCell::Style::Default, "头像"), 80)->setAccessoryView(headPhoto);

    const auto addValue = [this](const QString &title, const QString &value) {
        constexpr int valueWidth = 250, padding = 23;
        TableCell *cell = addRow(title);
        cell->detailTextLabel()->setText(value);
        cell->detailTextLabel()->setMaximumLines(0);
        // Measured after the text is set, since the height depends on it. Wrapped text 60 high
        // gives 60 + 23 = 83, and a short value still gets at least Theme::rowHeight.
        setRowHeight(cell, std::max(Theme::rowHeight, cell->detailTextLabel()->heightForWidth(valueWidth) + padding));
    };
    addValue("姓名", profile.name);
    addValue("个人简介", profile.selfIntro.isEmpty() ? "未填写" : profile.selfIntro);
    addSection();
    addValue("手机号", profile.mobile);
    addValue("所在单位", profile.orgName);
}
