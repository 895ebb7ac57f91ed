// Fits the cameras to the screen's shape at start-up, so a screen narrower than the design
// resolution sees its horizontal field of view and a wider one (landscape) its vertical one. Base values are recorded once, so refitting never
// accumulates.
#pragma once

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/IInstaller.h"

namespace platform {
class Camera;
}

namespace Corvane {

class CameraInstaller : public Installer {
public:
    int Order() const override { return 1000; }
    void Process() override;
    void Resize();
    void AddCamera(platform::Camera* camera, bool autoResize);

    bool scaleFOV = false;
    bool allCameras = false;
    bool clampAspectRatio = false;
    std::vector<platform::Camera*> cameras;
    glm::vec2 targetResolution{1080.0f, 1920.0f};
    glm::vec2 screenRatioClamp{0.0f, 1.0f};  // (minimum, maximum) aspect ratio
    // Each fitted camera's value as the scene set it: vertical FOV [degrees] or orthographic size.
    std::map<platform::Camera*, float> fovDictionary;

    // The refitted value for a base value on a screen of aspect `current`.
    static float FittedValue(float base, float target, float current);

private:
    void Record(platform::Camera* camera);
};

}  // namespace Corvane
