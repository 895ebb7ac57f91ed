#include "backend/DesktopBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>

#include "backend/BackendError.h"
#include "backend/CharacterAnimator.h"
#include "backend/FrameStats.h"
#include "backend/FrameTarget.h"
#include "backend/GlDriverWarmUp.h"
#include "backend/InputMapper.h"
#include "backend/ArtAtlas.h"
#include "backend/SceneRenderer.h"
#include "backend/SdlInputReader.h"
#include "backend/UiRenderer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/Vibration.h"
#include "platform/ui/InputSource.h"

namespace backend {

namespace {

constexpr float kHudFontPixels = 72.0f;    // the atlas size; texts scale down from it [Units: px]
constexpr float kToolFontPixels = 16.0f;   // [Units: px]
constexpr std::uint16_t kRumbleLow = 0x5000, kRumbleHigh = 0xB000;  // motor strengths of a tap

const char* const kBoldFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/truetype/inter/Inter-Bold.ttf"};
const char* const kPlainFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/inter/Inter-Regular.ttf"};

// SDL's video and controllers for as long as the backend lives.
struct SdlSession {
    // Both the hint and the driver choice come before SDL_Init, because SDL reads them while it
    // starts its video system.
    SdlSession() {
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse is not a finger
        ChooseVideoDriver();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
            throw BackendError(std::string("cannot open a window (") + SDL_GetError() +
                               "); without a display, run with --headless");
        // With no display SDL falls back to drivers that show nothing: a game nobody sees would
        // run on. Only a driver asked for by name (SDL_VIDEODRIVER) is taken as meant.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
            // A constructor that throws gets no destructor call, so SDL has to be shut down by
            // hand here.
            SDL_Quit();
            throw BackendError("no display to open the window on; run with --headless, or under xvfb-run");
        }
    }
    ~SdlSession() { SDL_Quit(); }

    // Without a Wayland session, SDL's Wayland probe makes libwayland print an error on the
    // terminal; X11 is the only display left to try, and with none there is nothing to open.
    static void ChooseVideoDriver() {
#ifdef __EMSCRIPTEN__
        return;  // the page's canvas is the display
#endif
        // A driver named by the user, or a Wayland session, leaves the choice to SDL. Past this
        // line X11 is the one option, so an unset DISPLAY fails early with a message that says
        // what to do.
        if (SDL_getenv("SDL_VIDEODRIVER") || SDL_getenv("WAYLAND_DISPLAY")) return;
        if (!SDL_getenv("DISPLAY"))
            throw BackendError("no display to open the window on; run with --headless, or under xvfb-run");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct PadDeleter {
    void operator()(SDL_GameController* p) const { SDL_GameControllerClose(p); }
};

SDL_Window* OpenWindow(const BackendOptions& o) {
#ifdef __EMSCRIPTEN__
    // WebGL 2 is OpenGL ES 3.0; the canvas's CSS size is the window's, at the screen's density.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    const Uint32 platformFlags = SDL_WINDOW_ALLOW_HIGHDPI;
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    const Uint32 platformFlags = 0;
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // used when the frame is drawn straight into it
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | platformFlags;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const glm::ivec2 size = glm::max(o.windowSize, glm::ivec2(1));
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!w) throw BackendError(std::string("cannot open a window: ") + SDL_GetError());
    return w;
}

// How many drawn pixels one of the window's points takes (2 on a high-density screen).
float PixelsPerPoint(SDL_Window* w) {
    int points = 0, pixels = 0, h = 0;
    SDL_GetWindowSize(w, &points, &h);
    SDL_GL_GetDrawableSize(w, &pixels, &h);
    return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

// Owns the GL context and leaves it current on the calling thread. It must be destroyed before the
// window it was made for, which Impl's member order sees to.
struct GlContext {
    SDL_GLContext context;
    explicit GlContext(SDL_Window* w) : context(SDL_GL_CreateContext(w)) {
        if (!context)
            throw BackendError(std::string("cannot get an OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_GL_MakeCurrent(w, context);
    }
    ~GlContext() { SDL_GL_DeleteContext(context); }
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
};

// Every text the game shows is ASCII: its glyphs are all the atlas holds (the page's fonts are cut
// down to them too, web/CMakeLists.txt). Half of Latin-1's rasterising, at every start.
const ImWchar kGlyphs[] = {0x0020, 0x007E, 0};

ImFont* AddFont(ImFontAtlas& atlas, const char* const* candidates, std::size_t count, float pixels) {
    for (std::size_t i = 0; i < count; ++i)
        if (SDL_RWops* f = SDL_RWFromFile(candidates[i], "rb")) {
            SDL_RWclose(f);
            return atlas.AddFontFromFileTTF(candidates[i], pixels, nullptr, kGlyphs);
        }
    platform::DebugLog().Write("RENDER", "no TrueType font found (install fonts-dejavu-core); using ImGui's own");
    ImFontConfig config;
    config.SizePixels = pixels;
    return atlas.AddFontDefault(&config);
}

#ifdef __EMSCRIPTEN__
constexpr std::launch kAside = std::launch::deferred;  // no threads on the page: done when asked for
#else
constexpr std::launch kAside = std::launch::async;
#endif

// The UI's two fonts, rasterised, with the RGBA copy the upload takes: work for the CPU alone,
// needing neither the window nor ImGui's context, so it is done while the window opens.
struct Fonts {
    std::unique_ptr<ImFontAtlas> atlas = std::make_unique<ImFontAtlas>();
    ImFont* hud = nullptr;  // the tools draw in the other, ImGui's default (the first added)
};

Fonts BuildFonts() {
    Fonts f;
    f.atlas->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;  // rows nothing is drawn from take memory too
    AddFont(*f.atlas, kPlainFonts, std::size(kPlainFonts), kToolFontPixels);
    f.hud = AddFont(*f.atlas, kBoldFonts, std::size(kBoldFonts), kHudFontPixels);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    f.atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    return f;
}

// Dear ImGui for the UI drawing and the tools, tied to this window and context.
struct ImGuiSession {
    Fonts fonts;  // outlives the context, which only borrows the atlas
    ImGuiSession(SDL_Window* w, SDL_GLContext context, Fonts built) : fonts(std::move(built)) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext(fonts.atlas.get());
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // the tools' window places are not worth a file in the cwd
        ImGui::StyleColorsDark();
        ImGui_ImplSDL2_InitForOpenGL(w, context);
        ImGui_ImplOpenGL3_Init(GlProgram330());
        // The atlas is in the driver now; its two CPU copies (alpha and RGBA) would only
        // take room for as long as the window lives.
        ImGui_ImplOpenGL3_CreateDeviceObjects();
        platform::DebugLog().Write("RENDER", "font atlas " + std::to_string(io.Fonts->TexWidth) + "x" +
                                                 std::to_string(io.Fonts->TexHeight));
        io.Fonts->ClearTexData();
    }
    ~ImGuiSession() {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    ImGuiSession(const ImGuiSession&) = delete;
    ImGuiSession& operator=(const ImGuiSession&) = delete;
#ifdef __EMSCRIPTEN__
    static const char* GlProgram330() { return "#version 300 es"; }
#else
    static const char* GlProgram330() { return "#version 330 core"; }
#endif
};

// The press and move events that PollEvents withholds while ImGui wants the mouse. Button-up and
// finger-up are left out on purpose; adding them could leave a drag stuck.
bool IsPointerEvent(Uint32 type) {
    return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEMOTION || type == SDL_FINGERDOWN || type == SDL_FINGERMOTION;
}

}  // namespace

struct DesktopBackend::Impl {
    platform::Engine* engine = nullptr;  // set by Attach
    BackendOptions options;
    std::future<Fonts> fonts = std::async(kAside, BuildFonts);  // taken by imgui, once there is a context
    GlDriverWarmUp driver;  // loading while SDL starts; done once the context holds the driver
    SdlSession sdl;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    GlContext gl;
    ImGuiSession imgui;
    FrameTarget target;
    ArtAtlas art{ArtAtlas::DefaultDir()};
    SceneRenderer scene{&art};
    UiRenderer ui;
    CharacterAnimator animator;
    std::optional<InputMapper> mapper;  // from Attach: it writes the engine's input
    SdlInputReader reader;
    std::unique_ptr<SDL_GameController, PadDeleter> pad;
    FrameStats frames;
    InspectorSource inspector;
    std::function<std::string()> notice;
    bool showInspector = false;
    bool showFrameTimes;
    bool screenshotWanted = false;
    bool covering = false;   // F11: a borderless window over the display
    SDL_Rect windowed{};     // where the window was before it covered the display
    SceneDrawStats lastStats;
    float renderMs = 0.0f;
    std::optional<std::chrono::steady_clock::time_point> lastFrame;

    explicit Impl(BackendOptions o)
        : options(std::move(o)),
          window(OpenWindow(options)),
          gl(window.get()),
          imgui(window.get(), gl.context, fonts.get()),
          target(SamplesForRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)), options.msaaSamples,
                                    PixelsPerPoint(window.get()))),
          showFrameTimes(options.showFrameTimes) {
        driver.Finish();
#ifndef __EMSCRIPTEN__
        SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);  // the browser paces the page's frames
#endif
        platform::DebugLog().Write("RENDER", std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                                                 " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
                                                 ", " + std::to_string(target.Samples()) + "x multisampling");
    }

    // SDL can report a drawable of 0 by 0, for instance for a minimized window. The floor of 1
    // keeps the render target and anything that divides by the size valid.
    glm::ivec2 Drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window.get(), &w, &h);
        return glm::max(glm::ivec2(w, h), glm::ivec2(1));
    }

    // Pairs the window's size in points with its drawable in pixels, because SDL reports mouse
    // positions in points while the UI is laid out in pixels. On a high-density page a 400 by 800
    // window may have an 800 by 1600 drawable.
    PointerSpace Space() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.get(), &w, &h);
        return {glm::ivec2(w, h), Drawable()};
    }

    // F11 and Alt+Enter cover the display with a borderless window rather than asking for
    // fullscreen: without a window manager nobody grants that request, and the game would draw
    // a display-sized picture into the old window (a quarter of it showing).
    void ToggleFullscreen() {
        SDL_Window* w = window.get();
        // SDL_WINDOW_FULLSCREEN_DESKTOP is made of two bits, so this is also true for plain
        // fullscreen. A game started with --fullscreen leaves it on the first toggle; later
        // toggles take the borderless route below.
        if ((SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {  // started with --fullscreen
            SDL_SetWindowFullscreen(w, 0);
            return;
        }
        if (covering) {
            SDL_SetWindowBordered(w, SDL_TRUE);
            SDL_SetWindowSize(w, windowed.w, windowed.h);
            SDL_SetWindowPosition(w, windowed.x, windowed.y);
            covering = false;
            return;
        }
        SDL_Rect display;
        // A negative display index means SDL could not tell, and display 0 is used. If the bounds
        // cannot be read either, the window stays as it is and covering stays false.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &display) != 0) return;
        // The old place and size are saved before anything changes; read after the resize, they
        // would be the display's own and the way back would be lost.
        SDL_GetWindowPosition(w, &windowed.x, &windowed.y);
        SDL_GetWindowSize(w, &windowed.w, &windowed.h);
        SDL_SetWindowBordered(w, SDL_FALSE);
        SDL_SetWindowPosition(w, display.x, display.y);
        SDL_SetWindowSize(w, display.w, display.h);
        covering = true;
    }

    void Rumble(float seconds) {
#ifdef __EMSCRIPTEN__
        // A phone shakes itself: the page's vibration (none where the browser has no such call).
        EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, static_cast<int>(seconds * 1000.0f));
#endif
        if (!pad) return;
        SDL_GameControllerRumble(pad.get(), kRumbleLow, kRumbleHigh, static_cast<Uint32>(seconds * 1000.0f));
    }

    // Only the first controller is used; others are ignored while one is open. That also makes it
    // harmless when SDL announces a pad that the constructor's loop has already opened. The index
    // is a device index, valid only at this moment, unlike the instance id that OnPadRemoved gets.
    void OnPadAdded(int index) {
        if (pad || !SDL_IsGameController(index)) return;
        pad.reset(SDL_GameControllerOpen(index));
        if (pad) platform::DebugLog().Write("INPUT", std::string("gamepad: ") + SDL_GameControllerName(pad.get()));
    }

    void OnPadRemoved(SDL_JoystickID id) {
        if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) == id) {
            pad.reset();
            InputEvent rest;
            rest.kind = InputEvent::Kind::PadStick;
            mapper->Handle(rest);
        }
    }

    // Tool keys; true when the key was one.
    bool ToolKey(const SDL_KeyboardEvent& k) {
        // Key repeats are not tool keys, so holding F11 toggles once instead of flickering.
        if (k.repeat) return false;
        switch (k.keysym.sym) {
            case SDLK_F1: showInspector = !showInspector; return true;
            case SDLK_F2: showFrameTimes = !showFrameTimes; return true;
            case SDLK_F11: ToggleFullscreen(); return true;
            case SDLK_F12: screenshotWanted = true; return true;
            case SDLK_RETURN:
                // Enter without Alt is refused here so that it goes on to the game like any other
                // key.
                if ((k.keysym.mod & KMOD_ALT) == 0) return false;
                ToggleFullscreen();
                return true;
            default: return false;
        }
    }

    // The source is asked every frame, so the notice disappears as soon as it returns an empty
    // string.
    void DrawNotice(glm::ivec2 size) {
        const std::string text = notice ? notice() : std::string();
        if (text.empty()) return;
        // Leaves 8 px free on both sides: a 540 px drawable gives a 524 px window, with text
        // wrapping at 516. The height of 0 below lets ImGui fit the window to the text.
        const float width = static_cast<float>(size.x) - 16.0f;
        ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(width, 0), ImGuiCond_Always);
        ImGui::SetNextWindowBgAlpha(0.85f);
        ImGui::Begin("Saving", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoFocusOnAppearing);
        ImGui::PushTextWrapPos(width - 8.0f);
        // The text goes through "%s" so that a percent sign in it is printed and not taken as a
        // format.
        ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.3f, 1.0f), "%s", text.c_str());
        ImGui::PopTextWrapPos();
        ImGui::End();
    }

    void DrawTools() {
        if (showFrameTimes) {
            ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
            ImGui::SetNextWindowBgAlpha(0.55f);
            ImGui::Begin("Frame times", nullptr,
                         ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
            ImGui::Text("%.0f fps  %.2f ms (worst %.2f)", static_cast<double>(frames.FramesPerSecond()),
                        static_cast<double>(frames.AverageMs()), static_cast<double>(frames.WorstMs()));
            ImGui::Text("draw %.2f ms  %d meshes  %d shadows", static_cast<double>(renderMs), lastStats.meshes,
                        lastStats.shadows);
            ImGui::Text("%d draws  %d triangles", lastStats.draws, lastStats.triangles);
            const auto history = frames.HistoryMs();
            ImGui::PlotLines("##frames", history.data(), static_cast<int>(frames.Count()), 0, nullptr, 0.0f, 50.0f,
                             ImVec2(240, 40));
            ImGui::End();
        }
        if (showInspector) {
            ImGui::SetNextWindowSize(ImVec2(360, 520), ImGuiCond_FirstUseEver);
            if (ImGui::Begin("Data inspector (F1)", &showInspector)) {
                if (!inspector) ImGui::TextUnformatted("Nothing to inspect.");
                else DrawSections(inspector());
            }
            ImGui::End();
        }
    }

    // Titles double as ImGui IDs, so they should differ between sections: two with the same title
    // would fold and unfold together. EndTable is called only when BeginTable returned true, as
    // ImGui requires.
    static void DrawSections(const std::vector<InspectorSection>& sections) {
        for (const InspectorSection& s : sections) {
            if (!ImGui::CollapsingHeader(s.title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
            if (!ImGui::BeginTable(s.title.c_str(), 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV)) continue;
            for (const InspectorRow& r : s.rows) {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(r.name.c_str());
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(r.value.c_str());
            }
            ImGui::EndTable();
        }
    }

    void Draw() {
        const auto started = std::chrono::steady_clock::now();
        if (lastFrame) frames.Add(std::chrono::duration<float>(started - *lastFrame).count());
        lastFrame = started;
        const platform::Scene& s = engine->GetScene();
        animator.Advance(s, engine->GetTime().deltaTime);
        const glm::ivec2 size = Drawable();
        target.Begin(size);
        lastStats = scene.Draw(s, platform::Camera::Main(s), size, animator);

        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        InPixels(size);
        ImGui::NewFrame();
        UiFrame frame;
        frame.drawList = ImGui::GetBackgroundDrawList();
        frame.font = imgui.fonts.hud;
        frame.screen = size;
        frame.drag = mapper->Drag();
        frame.art = &art;
        ui.Draw(s, frame);
        DrawNotice(size);
        DrawTools();
        ImGui::Render();
        target.Begin(size);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        if (screenshotWanted) target.KeepNext();
        target.Present();
        SDL_GL_SwapWindow(window.get());
        renderMs = 1000.0f * std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
        if (screenshotWanted) {
            screenshotWanted = false;
            SaveF12Screenshot();
        }
    }

    // The UI is laid out in drawable pixels. Where the window's points are fewer (a page on a
    // high-density screen), ImGui is told to work in pixels too, its mouse scaled to match.
    static void InPixels(glm::ivec2 size) {
        ImGuiIO& io = ImGui::GetIO();
        const ImVec2 scale = io.DisplayFramebufferScale;
        if (scale.x == 1.0f && scale.y == 1.0f) return;
        // With a scale of 2, a 400 by 800 point display becomes 800 by 1600, and a mouse at (100,
        // 50) moves to (200, 100). Setting the framebuffer scale to 1 stops ImGui from enlarging
        // its output a second time.
        io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
        io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
        if (ImGui::IsMousePosValid(&io.MousePos)) io.MousePos = ImVec2(io.MousePos.x * scale.x, io.MousePos.y * scale.y);
    }

    void SaveF12Screenshot() {
        const auto file = NextScreenshotPath(options.dataDir, std::time(nullptr));
        try {
            WritePng(file, target.Read());
            platform::DebugLog().Write("RENDER", "screenshot saved to " + file.string());
        } catch (const BackendError& e) {
            platform::DebugLog().Write("RENDER", e.what());
        }
    }
};

DesktopBackend::DesktopBackend(BackendOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

DesktopBackend::DesktopBackend(platform::Engine& engine, BackendOptions options) : DesktopBackend(std::move(options)) {
    Attach(engine);
}

void DesktopBackend::Attach(platform::Engine& engine) {
    Impl& d = *impl_;
    d.engine = &engine;
    d.mapper.emplace(engine);
    if (auto* screen = engine.FindService<platform::Screen>()) screen->Size(d.Drawable());
    if (auto* vibration = engine.FindService<platform::Vibration>())
        vibration->RumbleHook([this](float seconds) { impl_->Rumble(seconds); });
    for (int i = 0; i < SDL_NumJoysticks(); ++i) d.OnPadAdded(i);
    engine.AddService(*this);
}

DesktopBackend::~DesktopBackend() {
    if (!impl_->engine) return;
    platform::Engine& engine = *impl_->engine;
    engine.RemoveService(*this);
    if (auto* vibration = engine.FindService<platform::Vibration>()) vibration->RumbleHook(nullptr);
    if (auto* input = engine.FindService<platform::InputSource>()) input->Stick(glm::vec2(0.0f));
}

bool DesktopBackend::PollEvents() {
    Impl& d = *impl_;
    if (!d.mapper) throw std::logic_error("DesktopBackend::PollEvents before Attach: no engine to give the input to");
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        const ImGuiIO& io = ImGui::GetIO();
        switch (e.type) {
            case SDL_QUIT: open = false; continue;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    const glm::ivec2 size = d.Drawable();
                    if (auto* screen = d.engine->FindService<platform::Screen>()) screen->Size(size);
                    Resized.Invoke(size);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    d.mapper->ReleaseAll();
                }
                continue;
            case SDL_CONTROLLERDEVICEADDED: d.OnPadAdded(e.cdevice.which); continue;
            case SDL_CONTROLLERDEVICEREMOVED: d.OnPadRemoved(e.cdevice.which); continue;
            case SDL_KEYDOWN:
                if (d.ToolKey(e.key) || io.WantCaptureKeyboard) continue;
                break;
            default: break;
        }
        // The tools' windows keep what lands on them; a lift always reaches the game, so a
        // drag that ends over a tool window still lets go of the stick.
        if (IsPointerEvent(e.type) && io.WantCaptureMouse) continue;
        if (const auto event = d.reader.Read(e, d.Space())) d.mapper->Handle(*event);
    }
    d.mapper->Apply();
    return open;
}

void DesktopBackend::Render() { impl_->Draw(); }

void DesktopBackend::SceneUnloading() {
    impl_->animator.Clear();
    if (impl_->mapper) impl_->mapper->ReleaseAll();
}

// Before the first Render the target has no size and the image comes back empty. Needs the GL
// context current.
Image DesktopBackend::CaptureFrame() const { return impl_->target.Read(); }

void DesktopBackend::KeepNextFrame() { impl_->target.KeepNext(); }

void DesktopBackend::SaveScreenshot(const std::filesystem::path& file) const { WritePng(file, CaptureFrame()); }

glm::ivec2 DesktopBackend::DrawableSize() const { return impl_->Drawable(); }

SceneDrawStats DesktopBackend::LastDrawStats() const { return impl_->lastStats; }

// The source is kept and called from Draw while the inspector is open, so whatever it captures
// must stay alive until it is replaced or the backend is gone. An empty function takes it away;
// the same holds for Notice.
void DesktopBackend::Inspector(InspectorSource source) { impl_->inspector = std::move(source); }

void DesktopBackend::Notice(std::function<std::string()> source) { impl_->notice = std::move(source); }

}  // namespace backend
