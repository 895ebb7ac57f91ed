// The bus payloads: small immutable records, read-only after construction.
#pragma once

#include <glm/vec3.hpp>

#include "model/ComponentsForward.h"
#include "model/Enums.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Systems::Event_System {

// Common base that lets the bus carry every payload as one pointer type. It has no type tag, so a
// listener must know from the event type which class to cast to.
class IEventData {
public:
    virtual ~IEventData() = default;
};

// The accessor LootType() hides the enumeration of the same name inside the class, which is why
// the type is written Scripts::LootType here and in the classes below that do the same.
class LootEventData : public IEventData {
public:
    LootEventData(Scripts::LootType type, int amount) : lootType_(type), amount_(amount) {}
    Scripts::LootType LootType() const { return lootType_; }
    int Amount() const { return amount_; }

private:
    Scripts::LootType lootType_;
    int amount_;
};

class SpawnLootEventData : public IEventData {
public:
    // Shorter form for loot without a reward: it delegates with reward 0. The two overloads differ
    // only by the int after `amount`, so (pos, type, 5, true, false, cell) has reward 0 and (pos,
    // type, 5, 20, true, false, cell) has reward 20.
    SpawnLootEventData(glm::vec3 spawnPos, Scripts::LootType lootType, int amount,
                       bool everyWhereStatus, bool needSpawnOffset,
                       Components::PrisonCellComponent* prisonCellComponent)
        : SpawnLootEventData(spawnPos, lootType, amount, 0, everyWhereStatus, needSpawnOffset,
                             prisonCellComponent) {}
    SpawnLootEventData(glm::vec3 spawnPos, Scripts::LootType lootType, int amount, int reward,
                       bool everyWhereStatus, bool needSpawnOffset,
                       Components::PrisonCellComponent* prisonCellComponent)
        : spawnPos_(spawnPos),
          lootType_(lootType),
          amount_(amount),
          reward_(reward),
          everyWhereStatus_(everyWhereStatus),
          prisonCellComponent_(prisonCellComponent),
          needSpawnOffset_(needSpawnOffset) {}

    glm::vec3 SpawnPos() const { return spawnPos_; }
    Scripts::LootType LootType() const { return lootType_; }
    int Amount() const { return amount_; }
    int Reward() const { return reward_; }
    bool EveryWhereStatus() const { return everyWhereStatus_; }
    Components::PrisonCellComponent* PrisonCellComponent() const { return prisonCellComponent_; }
    bool NeedSpawnOffset() const { return needSpawnOffset_; }

private:
    glm::vec3 spawnPos_;
    Scripts::LootType lootType_;
    int amount_;
    int reward_;
    bool everyWhereStatus_;
    // Plain pointer, not owned: the payload neither copies nor deletes the component, which must
    // outlive the publish.
    Components::PrisonCellComponent* prisonCellComponent_;
    bool needSpawnOffset_;
};

// The sign travels apart from the number: `negative` is its own flag, and the constructor does not
// check it against `amount`.
class PopUpEventData : public IEventData {
public:
    PopUpEventData(LootType type, glm::vec3 pos, int amount, bool negative)
        : amount_(amount), type_(type), pos_(pos), negative_(negative) {}
    int Amount() const { return amount_; }
    LootType Type() const { return type_; }
    glm::vec3 Pos() const { return pos_; }
    bool Negative() const { return negative_; }

private:
    int amount_;
    LootType type_;
    glm::vec3 pos_;
    bool negative_;
};

// Defined for doors; nothing publishes it.
class OpenDoorEventData : public IEventData {
public:
    explicit OpenDoorEventData(Components::DoorComponent* door) : door_(door) {}
    Components::DoorComponent* DoorComponent() const { return door_; }

private:
    Components::DoorComponent* door_;
};

// Carries the scene node as a bare pointer that it does not own.
class CameraMoveEventData : public IEventData {
public:
    explicit CameraMoveEventData(platform::SceneNode* target) : target_(target) {}
    platform::SceneNode* Target() const { return target_; }
    // Replaces the target after construction. Listeners receive the payload as a pointer to const,
    // so this is for the code that holds the object itself.
    void Target(platform::SceneNode* target) { target_ = target; }

private:
    platform::SceneNode* target_;
};

// Says only which upgrade type is meant; it holds no level or modifier, so a listener has to get
// those elsewhere.
class PlayerUpgradeEventData : public IEventData {
public:
    explicit PlayerUpgradeEventData(PlayerUpgradeType type) : type_(type) {}
    PlayerUpgradeType Type() const { return type_; }

private:
    PlayerUpgradeType type_;
};

// Separate from the player's payload because the two enumerations share numbers: 0 is Courier here
// and Weapon there.
class ProductionUpgradeEventData : public IEventData {
public:
    explicit ProductionUpgradeEventData(ProductionUpgradeType type) : type_(type) {}
    ProductionUpgradeType Type() const { return type_; }

private:
    ProductionUpgradeType type_;
};

class ZoneOpenEventData : public IEventData {
public:
    explicit ZoneOpenEventData(Scripts::ZoneType type) : type_(type) {}
    Scripts::ZoneType ZoneType() const { return type_; }

private:
    Scripts::ZoneType type_;
};

}  // namespace Source::Scripts::Systems::Event_System
