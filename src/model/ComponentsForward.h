// The game's components by name, for the records and systems that only point at them.
#pragma once

namespace Source::Scripts::Components {
class ArrowComponent;
class BusinessUnlockComponent;
class CellUnlockComponent;
class CustomerComponent;
class DoorComponent;
class EnemyComponent;
class InteractiveEnemyComponent;
class ItemComponent;
class NPCPointComponent;
class PlayerComponent;
class PlayerUpgradePointComponent;
class PopUpCanvasComponent;
class PopUpComponent;
class PrisonCellComponent;
class ProductionComponent;
class ProductionUpgradePointComponent;
class SafeComponent;
class ShopComponent;
class SpawnPointComponent;
class ZoneComponent;
}  // namespace Source::Scripts::Components
