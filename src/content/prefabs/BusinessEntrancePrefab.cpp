#include "content/prefabs/BusinessEntrancePrefab.h"

#include "actors/BusinessUnlockComponent.h"
#include "content/prefabs/CharacterModel.h"
#include "platform/physics/BoxCollider.h"
#include "content/prefabs/Props.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {
using platform::SceneObject;
constexpr glm::vec3 kVolume{3.0f, 2.0f, 4.0f};  // the trigger in front of the barrier [Units: m]
// The trigger is 4 deep and centred on the entrance, so it ends at z 2 and the man at 2.6 stands
// 0.6 beyond it.
constexpr glm::vec3 kPrisonerAt{1.2f, 0.0f, 2.6f};  // beside the opening, never in the way [Units: m]
constexpr glm::vec4 kUniform{0.9f, 0.5f, 0.15f, 1.0f};
constexpr glm::vec4 kSkin{0.85f, 0.65f, 0.5f, 1.0f};
}  // namespace

BuildStep ReadBusinessEntrance(const JsonReader& r, LevelParse& parse) {
    r.OnlyFields({"prefab", "name", "at", "yaw", "blocker"});
    const Placement place = Placement::Read(r);
    const std::string blocker = r.String("blocker");
    parse.RequireName(r, "blocker", blocker);
    return [place, blocker](LevelBuild& b) {
        SceneObject& o = place.Create(b);
        auto& entrance = o.AddComponent<Source::Scripts::Components::BusinessUnlockComponent>();
        o.AddComponent<platform::BoxCollider>(kVolume, true).Center({0, kVolume.y / 2, 0});

        SceneObject& man = BuildCharacterModel(*b.scene, o, place.name + ".Prisoner", kUniform, kSkin);
        man.Node().LocalPosition(kPrisonerAt);
        man.Node().LocalEulerAngles({0, -90, 0});
        entrance.joinPrisoner = &man;

        SceneObject& bubble = b.scene->CreateObject(place.name + ".Bubble", &o);
        bubble.Node().LocalPosition(kPrisonerAt + glm::vec3(0, 2.9f, 0));
        bubble.Node().LocalScale({0.6f, 0.6f, 0.6f});
        // What he thinks of, turned to the camera (a flat disc seen edge-on read as a stray ring).
        props::Picture(*b.scene, bubble, place.name + ".Bubble.Ball", {0, 0, 0}, "bubble_thought", {1.9f, 1.66f}, true);
        entrance.bubble = &bubble.Node();

        b.links.push_back([&entrance, blocker](LevelBuild& build) { entrance.blocker = &build.Named(blocker); });
    };
}

}  // namespace content
