/*
 * Shows floating amount labels from a fixed pool. A request from the bus takes the label idle the
 * longest, places it over the projected world point, sets its text and colour, and starts a rise
 * and fade. When that ends the label is hidden, made opaque again and put at the back of the
 * queue. A label is thus either idle in the queue or showing, and the queue's length limits how
 * many can show.
 */
#include "economy/PopUpSystem.h"

#include <iterator>

#include "economy/PopUpCanvasComponent.h"
#include "economy/PopUpComponent.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/WidgetTweens.h"

namespace Source::Scripts::Systems {

namespace {
using Event_System::InteractionEventBus;
using Event_System::InteractionEventType;
using Event_System::PopUpEventData;

constexpr glm::vec4 kGain{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kLoss{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void PopUpSystem::OnInit() {
    cam = platform::Camera::Main(GetScene());
    // Starts from an empty queue, so it holds only the copies made by PreparePool.
    popUpComponentsQueue.clear();
    PreparePool();
    subscriptions += InteractionEventBus::Subscribe(InteractionEventType::PopUp, [this](const auto* data) {
        if (const auto* p = dynamic_cast<const PopUpEventData*>(data))
            PopUpOnScreen(p->Amount(), p->Pos(), p->Type(), p->Negative());
    });
}

void PopUpSystem::PreparePool() {
    platform::SceneObject& canvas = game->popUpCanvasComponent->Object();
    for (int i = 0; i < poolSize; ++i) {
        platform::SceneObject& copy = GetScene().Clone(popUpTemplate->Object(), &canvas);
        copy.Name(popUpTemplate->Object().Name() + "." + std::to_string(i));
        copy.SetActive(false);
        popUpComponentsQueue.push_back(copy.GetComponent<Components::PopUpComponent>());
    }
}

Components::PopUpComponent* PopUpSystem::GetPopUp() {
    if (popUpComponentsQueue.empty()) return nullptr;
    Components::PopUpComponent* popUp = popUpComponentsQueue.front();
    popUpComponentsQueue.pop_front();
    return popUp;
}

void PopUpSystem::PopUpOnScreen(int count, glm::vec3 pos, Scripts::LootType type, bool negative) {
    Components::PopUpComponent* popUp = GetPopUp();
    if (!popUp) {
        // Only the first dropped request is logged, so a busy moment can't flood the log; the
        // counter goes on counting.
        if (dropped_++ == 0)
            platform::DebugLog().Write("POPUP", "every label is showing: requests are dropped until one is free");
        return;
    }
    if (cam)
        if (auto* rect = popUp->GetComponent<platform::UIRect>()) {
            // The offset is added in world space before projecting, so its height on screen
            // depends on the camera; the spread is added afterwards in pixels.
            const glm::vec3 screen = cam->WorldToScreenPoint(pos + spawnOffset);
            rect->ScreenPosition(glm::vec2(screen.x, screen.y) + Spread());
        }
    popUp->Object().SetActive(true);
    popUp->Text()->Text(TextFormat(type, count, negative));
    popUp->Text()->Color(negative ? kLoss : kGain);
    AnimateOnScreen(*popUp);
}

void PopUpSystem::DollarsGained(glm::vec3 pos, int amount) {
    const PopUpEventData popUp(LootType::Money, pos, amount, false);
    InteractionEventBus::Publish(InteractionEventType::PopUp, &popUp);
}

// Labels of one sale come from one point: each next one starts a little aside and higher, in a
// steady pattern (no random draw), so they read apart instead of piling into a column.
glm::vec2 PopUpSystem::Spread() {
    // Steps are fractions of the screen size, so the pattern scales with it. On a 1000 by 2000
    // screen the second label starts 90 px aside and 40 px along y; the eighth uses the first step
    // again.
    static constexpr glm::vec2 kSteps[] = {{0.0f, 0.0f},    {0.09f, 0.02f},  {-0.09f, 0.035f}, {0.05f, 0.055f},
                                           {-0.05f, 0.07f}, {0.13f, 0.045f}, {-0.13f, 0.06f}};
    const glm::vec2 step = kSteps[spread_++ % std::size(kSteps)];
    const glm::vec2 screen(platform::ScreenSizeOf(GetEngine()));
    return {step.x * screen.x, step.y * screen.y};
}

std::string PopUpSystem::TextFormat(Scripts::LootType type, int count, bool negative) {
    // The sign comes from the flag alone, so count is expected without one: 40 dollars with
    // negative set gives "-40$", and 1 thing gives "+1".
    return (negative ? "-" : "+") + std::to_string(count) + (type == Scripts::LootType::Money ? "$" : "");
}

void PopUpSystem::AnimateOnScreen(Components::PopUpComponent& popUp) {
    platform::SceneNode& node = popUp.Node();
    // Read after the label was placed, so the rise is relative to its new start; AnimateOnScreen
    // must come after the positioning.
    const glm::vec3 at = node.LocalPosition();
    auto seq = std::make_unique<platform::Sequence>();
    seq->Append(platform::LocalMoveTo(node, {at.x, at.y + moveY, at.z}, animDuration));
    // Joined, not appended, so the fade runs alongside the rise and both take animDuration.
    seq->Join(platform::FadeTo(*popUp.Text(), 0.0f, animDuration));
    seq->OnComplete([this, &popUp] {
        popUp.Object().SetActive(false);
        // The fade left the text at zero opacity. It is restored before the label is queued, so
        // every idle label is ready to show.
        popUp.Text()->Opacity(1.0f);
        popUpComponentsQueue.push_back(&popUp);
    });
    PlayTween(std::move(seq));
}

}  // namespace Source::Scripts::Systems
