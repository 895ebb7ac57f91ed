// Every tutorial step of the game, for the loader of assets/tutorial.
#pragma once

#include "tutorial/LetsMakeMoneyTutorialStep.h"
#include "tutorial/ShowLockPrisonCellTutorialStep.h"
#include "tutorial/UnlockSpawnLootTutorialStep.h"
#include "tutorial/NewLootTutorialStep.h"
#include "tutorial/ArrowToShopTutorialStep.h"
#include "tutorial/WaitUnlockMainZoneTutorialStep.h"
#include "tutorial/BringLootTutorialStep.h"
#include "tutorial/TakeKnivesTutorialStep.h"
#include "tutorial/HeldInputTestStep.h"
