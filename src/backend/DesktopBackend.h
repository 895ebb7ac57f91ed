// The game in a window: an SDL2 window with an OpenGL 3.3 core context, the engine's renderer
// service (3D view, UI, tools), and the engine's input, screen size and rumble on the desktop.
// Created after the game's engine services (it finds the Screen, InputSource and Vibration);
// it adds itself as the engine's last service and takes itself off when destroyed.
// Keys: F1 data inspector, F2 frame times, F11 or Alt+Enter fullscreen, F12 screenshot.
#pragma once

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/SceneRenderer.h"
#include "backend/Screenshot.h"
#include "platform/EngineService.h"
#include "platform/Event.h"

namespace platform {
class Engine;
}

namespace backend {

// What the data inspector lists: sections of named values, gathered fresh every frame it shows.
struct InspectorRow {
    std::string name;
    std::string value;
};
struct InspectorSection {
    std::string title;
    std::vector<InspectorRow> rows;
};
using InspectorSource = std::function<std::vector<InspectorSection>()>;

struct BackendOptions {
    glm::ivec2 windowSize{540, 960};  // portrait, like a phone [Units: px] [Limit: both > 0]
    bool fullscreen = false;
    bool vsync = true;                // off for benchmarks and scripted screenshots
    std::optional<int> msaaSamples;   // unset: by the renderer [Limit: 0 (off) to the driver's maximum]
    bool showFrameTimes = false;      // the overlay at start (F2 toggles it)
    std::string title = "Cellblock";
    std::filesystem::path dataDir;    // F12 screenshots go to its screenshots/ folder
};

class DesktopBackend : public platform::EngineService {
public:
    // Opens the window and readies its drawing (the GL context, the UI's font, the renderer's
    // programs and meshes) before there is a game: the game can be built meanwhile, on another
    // thread, and attached once both are ready. Throws BackendError when there is no display or
    // no OpenGL 3.3.
    explicit DesktopBackend(BackendOptions options);
    // Opens the window and attaches the engine at once.
    DesktopBackend(platform::Engine& engine, BackendOptions options);
    ~DesktopBackend() override;
    // Takes over the engine's screen size, input and rumble and becomes its last service; once,
    // before the first PollEvents.
    void Attach(platform::Engine& engine);
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Reads the window's events into the engine's input; false once the player closed it.
    bool PollEvents();
    // The engine's render hook: draws the frame and shows it.
    void Render() override;
    void SceneUnloading() override;

    // The next frame drawn is kept for CaptureFrame: one drawn straight into the window (no
    // multisampling) is gone once shown.
    void KeepNextFrame();
    // The frame drawn last (the last kept one when drawn straight into the window), rows from the top.
    Image CaptureFrame() const;
    void SaveScreenshot(const std::filesystem::path& file) const;
    glm::ivec2 DrawableSize() const;
    // What the last frame's 3D view drew.
    SceneDrawStats LastDrawStats() const;
    void Inspector(InspectorSource source);
    // A line the player must read (progress not being saved), drawn across the top of the
    // window while the source gives one; empty draws nothing.
    void Notice(std::function<std::string()> source);

    // The window's drawable got a new size (already in the engine's Screen). [Units: px]
    platform::Event<glm::ivec2> Resized;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace backend
