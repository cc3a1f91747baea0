/*
 * Fills one header row from a profile and later refreshes its photo and labels in place through
 * the pointers kept here.
 */
#pragma once

#include "Model/KNProfile.h"
#include "Ui/FormScreen.h"

/// The personal page, the fourth tab.
class KNProfileController : public FormScreen {
protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void prepareForSegue(const Segue &segue) override;

private:
    KNProfile loadPersonalInfo();
    void showPersonalInfo(const KNProfile &profile);

    ImageView *headPhoto = nullptr;
    Label *name = nullptr;
    Label *selfIntro = nullptr;
};
