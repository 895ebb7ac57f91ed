// Until cells can be paid for, puts every cell in its bought or unbought state once the
// start-up fill is done: free and bought cells open, the others locked (no guards) with
// their unlock point showing paid/price. The cell-buying system takes this over.
#pragma once

#include "framework/GameSystem.h"

namespace Source::Scripts::Systems {

class CellStartStatusSystem : public Corvane::GameSystem {
public:
    int startPrice = 20;  // price of the first cell; each cell bought adds as much [Units: $] [Limit: >= 1]

    void OnInit() override;
};

}  // namespace Source::Scripts::Systems
