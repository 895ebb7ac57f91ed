// What the game's tutorial steps share: the texts of a message step and the few moves every
// step makes on the game (the screen, the movement gate, camera moves).
#pragma once

#include <string>

namespace platform {
class SceneNode;
class SceneObject;
}  // namespace platform

namespace Source::Scripts {
class GameData;
class PlayerData;
}  // namespace Source::Scripts

namespace Source::Scripts::UI {
class TutorialUIScreen;
}

namespace Source::Scripts::Tutorial {

// What a message step shows: its text and the label of its button.
struct StepTexts {
    std::string text;
    std::string buttonText;
};

namespace steps {
GameData& Game();
PlayerData& Player();
UI::TutorialUIScreen* Screen();
void Block();
void Release();
void CameraMove(platform::SceneNode* target);
void CameraBack();
float DistanceToPlayer(const platform::SceneObject& o);
// Whether the player can see and reach it: a hint never points at a hidden object.
bool Shown(const platform::SceneObject* o);
}  // namespace steps

}  // namespace Source::Scripts::Tutorial
