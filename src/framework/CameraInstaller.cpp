/*
 * Adapts the cameras' view to screens narrower than the design shape. Each camera's original value
 * is recorded once, and Resize computes from that recorded value, so repeated calls do not add up.
 * With scaleFOV off, nothing is recorded or changed.
 */
#include "framework/CameraInstaller.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace Corvane {

void CameraInstaller::Process() {
    if (!scaleFOV) return;
    const std::vector<platform::Camera*> chosen =
        allCameras ? GetScene().FindComponents<platform::Camera>() : cameras;
    for (platform::Camera* c : chosen) Record(c);
    Resize();
}

void CameraInstaller::Record(platform::Camera* camera) {
    fovDictionary[camera] = camera->Orthographic() ? camera->OrthographicSize() : camera->FieldOfView();
}

void CameraInstaller::AddCamera(platform::Camera* camera, bool autoResize) {
    if (!scaleFOV) return;
    // Recording a camera again after a resize would store the fitted value as its base, and the
    // next resize would widen it further.
    if (fovDictionary.count(camera)) {
        platform::DebugLog().Write("Camera was already added");
        return;
    }
    Record(camera);
    if (autoResize) Resize();
}

float CameraInstaller::FittedValue(float base, float target, float current) {
    // A screen wider than the design (landscape, a wide window) keeps the design's vertical
    // view and sees more at the sides; keeping the horizontal view would zoom into a strip.
    if (current >= target) return base;
    constexpr float kDegToRad = 3.14159265f / 180.0f;
    constexpr float kRadToDeg = 180.0f / 3.14159265f;
    // h is the horizontal angle the design shape gives, and v the vertical angle that yields the
    // same h on the current shape. Base 60 degrees, target 1.0 and current 0.5 give about 98.2
    // degrees.
    const float h = 2.0f * std::atan(target * std::tan(base * kDegToRad / 2.0f));
    const float v = 2.0f * std::atan(std::tan(h / 2.0f) / current);
    return v * kRadToDeg;
}

void CameraInstaller::Resize() {
    if (!scaleFOV) {
        platform::DebugLog().Write("Resize is disabled in Installer's settings");
        return;
    }
    const glm::ivec2 size = platform::ScreenSizeOf(GetEngine());
    // Cast before dividing: as integers, 1080 by 1920 would give 0 instead of 0.5625.
    const float current = static_cast<float>(size.x) / static_cast<float>(size.y);
    float target = targetResolution.x / targetResolution.y;
    // x is the lower bound and y the upper; std::clamp requires that x does not exceed y.
    if (clampAspectRatio) target = std::clamp(target, screenRatioClamp.x, screenRatioClamp.y);
    platform::DebugLog().Write(
        fmt::format("Current screen size is {}x{}. Aspect ratio is {}", size.x, size.y, current));
    for (const auto& [camera, base] : fovDictionary) {
        if (camera->Orthographic())  // a size scales with the shape; it is no angle
            camera->OrthographicSize(base * std::max(1.0f, target / current));
        else
            camera->FieldOfView(FittedValue(base, target, current));
    }
}

}  // namespace Corvane
