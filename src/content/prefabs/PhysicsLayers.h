// The physics layers of the prison's figures, so that a trigger reports only what its listeners
// act on (the player's reach only enemies, a doorway only who walks through it).
#pragma once

#include <cstdint>

namespace content::layers {

constexpr int kDefault = 0;  // level geometry, cells, shops, points and everything else
constexpr int kPlayer = 1;   // the player's body
constexpr int kEnemy = 2;    // an enemy's (or a courier's) walker capsule
constexpr int kRagdoll = 3;  // an enemy's look: the body that topples when it is defeated
constexpr int kItem = 4;     // loot, coins and knives

constexpr std::uint32_t Bit(int layer) { return 1u << layer; }

}  // namespace content::layers
