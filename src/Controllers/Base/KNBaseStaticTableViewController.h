#pragma once

#include "Ui/FormScreen.h"

/// A form that ends editing when it is scrolled. It does not look at the token's age.
class KNBaseStaticTableViewController : public FormScreen {
protected:
    void scrollViewDidScroll() override { endEditing(); }
};
