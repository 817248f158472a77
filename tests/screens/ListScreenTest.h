#pragma once
// The screen test scene with the list screens' own tables joined to the
// HUD's: items of every kind, shop rows, map marks and offers.
#include <vector>

#include "screens/ScreenTestSupport.h"

namespace screentest {

class ListScreenTest : public ScreenTest {
protected:
    std::vector<const char*> MoreTables() const override { return {"lists"}; }
};

}  // namespace screentest
