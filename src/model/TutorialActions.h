// The hub through which game systems report what the tutorial waits for. One per game
// record; the tutorial's steps listen while they run.
#pragma once

#include "platform/Event.h"

namespace Source::Scripts::Tutorial {

class TutorialActions {
public:
    platform::Event<> OnCellUnlocked;
    platform::Event<> OnItemLooted;
    platform::Event<> OnMainZoneUnlocked;
    platform::Event<> OnBusinessZoneUnlocked;
    platform::Event<> OnLootPlaced;
    platform::Event<> OnKnivesTaken;

    void CellUnlocked() { OnCellUnlocked.Invoke(); }
    void ItemLooted() { OnItemLooted.Invoke(); }
    void MainZoneUnlocked() { OnMainZoneUnlocked.Invoke(); }
    void BusinessZoneUnlocked() { OnBusinessZoneUnlocked.Invoke(); }
    void LootPlaced() { OnLootPlaced.Invoke(); }
    void KnivesTaken() { OnKnivesTaken.Invoke(); }
};

}  // namespace Source::Scripts::Tutorial
