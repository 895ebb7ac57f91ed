/*
 * Checks the scene tree: lookups, hook order, deferred destruction, cloning, parenting and world
 * placement. Small components make the engine's behaviour visible: Probe writes the hooks it
 * receives into a journal, Listed enters and leaves the scene's tracked list, and Linked holds
 * references that a clone has to redirect. Scene order, meaning depth first with siblings by
 * index, is the rule that queries, starts, updates and the tracked list are measured against.
 * Changes are made directly on the scene, and a frame is run where hooks or destruction need one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

using namespace platform;

namespace {

// Records the hooks it sees into a shared journal.
struct Probe : Component {
    // The order argument goes to Component as the execution order. The tag tells probes apart in
    // the journal, as in "late:awake".
    explicit Probe(std::vector<std::string>* j, std::string t = {}, int order = 0)
        : Component(order), journal(j), tag(std::move(t)) {}
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const char* what) { journal->push_back(tag + ":" + what); }
    std::vector<std::string>* journal;
    std::string tag;
};

struct Marker : Component {};
struct SubMarker : Marker {};

// Lists itself in the scene while enabled, as what the window draws does.
struct Listed : Component {
    // Enabling and disabling are the two moments that change the list, so switching off the
    // component or its object, or destroying it, takes it out again.
    void OnEnable() override { GetScene().Track(*this, true); }
    void OnDisable() override { GetScene().Track(*this, false); }
};

struct Linked : Component {
    SceneObject* other = nullptr;
    Marker* marker = nullptr;
    SceneNode* node = nullptr;
    // Called on the copy. A reference to something inside the cloned tree is swapped for its
    // counterpart, and one that points outside is left as it is. Each of the three pointer kinds
    // goes through the map.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(other);
        map.Remap(marker);
        map.Remap(node);
    }
};

std::vector<std::string> Names(const std::vector<Marker*>& found) {
    std::vector<std::string> out;
    for (auto* m : found) out.push_back(m->Object().Name());
    return out;
}

}  // namespace

TEST(Scene, QueriesWalkDepthFirstInSiblingOrderAndSkipInactiveUnlessAsked) {
    Engine engine;
    Scene& s = engine.GetScene();
    auto& a = s.CreateObject("a");
    auto& a1 = s.CreateObject("a1", &a);
    auto& a2 = s.CreateObject("a2", &a);
    auto& b = s.CreateObject("b");
    auto& tmpl = s.CreateObject("template");
    for (SceneObject* o : {&a, &a1, &a2, &b, &tmpl}) o->AddComponent<Marker>();
    // a2 now holds two components that count as Marker, because SubMarker derives from it. That is
    // why "a2" appears twice in the lists below.
    a2.AddComponent<SubMarker>();
    s.MarkAsTemplate(tmpl);
    a1.SetActive(false);

    EXPECT_EQ(Names(s.FindComponents<Marker>()), (std::vector<std::string>{"a", "a2", "a2", "b"}));
    // Asking for inactive objects brings back a1, but still not the template.
    EXPECT_EQ(Names(s.FindComponents<Marker>(true)),
              (std::vector<std::string>{"a", "a1", "a2", "a2", "b"}));
    // Moves a2 ahead of a1 under the same parent, and the walk follows the sibling index, not the
    // order of creation.
    a2.Node().SiblingIndex(0);
    EXPECT_EQ(Names(s.FindComponents<Marker>(true)),
              (std::vector<std::string>{"a", "a2", "a2", "a1", "b"}));
    EXPECT_EQ(s.FindFirst<SubMarker>()->Object().Name(), "a2");
    // The search begins at the object itself, so a1 finds its own Marker before its parent's.
    EXPECT_EQ(a1.GetComponentInParent<Marker>(), a1.GetComponent<Marker>());
    EXPECT_EQ(a.GetComponentInChildren<SubMarker>(), a2.GetComponent<SubMarker>());
    // The object's own components count too: one on a and two on a2. The inactive a1 makes it four
    // when asked for.
    EXPECT_EQ(a.GetComponentsInChildren<Marker>().size(), 3u);
    EXPECT_EQ(a.GetComponentsInChildren<Marker>(true).size(), 4u);

    b.Tag("Player");
    EXPECT_EQ(s.FindWithTag("Player"), &b);
    b.SetActive(false);
    EXPECT_EQ(s.FindWithTag("Player"), nullptr);
}

TEST(Scene, StartRunsOnceByExecutionOrderThenSceneOrderBeforeTheFirstUpdate) {
    std::vector<std::string> j;  // outlives the engine, whose shutdown still reports
    Engine engine;
    Scene& s = engine.GetScene();
    // Between BeginBuild and EndBuild the hooks are held back. This lets "off" be switched off
    // after its component was added and still get no Awake.
    s.BeginBuild();
    s.CreateObject("late").AddComponent<Probe>(&j, "late", 500);
    s.CreateObject("first").AddComponent<Probe>(&j, "first", 0);
    auto& off = s.CreateObject("off");
    off.AddComponent<Probe>(&j, "off", 0);
    off.SetActive(false);
    s.CreateObject("second").AddComponent<Probe>(&j, "second", 0);
    s.EndBuild();
    // Awake and enable go in pairs, object by object in scene order. The execution order of 500
    // has no say here, so "late" comes first.
    EXPECT_EQ(j, (std::vector<std::string>{"late:awake", "late:enable", "first:awake",
                                           "first:enable", "second:awake", "second:enable"}));
    j.clear();
    engine.Frame(1.0f / 60);
    // Now the execution order decides and "late" goes last. The two probes at order 0 keep their
    // scene order, and all starts come before the first update.
    EXPECT_EQ(j, (std::vector<std::string>{"first:start", "second:start", "late:start",
                                           "first:update", "second:update", "late:update"}));
    j.clear();
    off.SetActive(true);
    engine.Frame(1.0f / 60);
    // A late arrival gets its awake, enable and start ahead of the updates, then updates in its
    // scene place between "first" and "second".
    EXPECT_EQ(j, (std::vector<std::string>{"off:awake", "off:enable", "off:start", "first:update",
                                           "off:update", "second:update", "late:update"}));
}

TEST(Scene, StartPlacesOnlyTheNewComponentsInSceneOrderWithoutWalkingTheScene) {
    std::vector<std::string> j;
    Engine engine;
    Scene& s = engine.GetScene();
    for (int i = 0; i < 100; ++i) s.CreateObject("prop").AddComponent<Probe>(&j, "prop");
    // Lets the hundred props have their Start now, so that just the three components added below
    // are still waiting for theirs.
    engine.Frame(1.0f / 60);
    j.clear();
    // Added in the reverse of scene order: a parent's own components come before its children's.
    SceneObject& a = s.CreateObject("a");
    SceneObject& a1 = s.CreateObject("a1", &a);
    SceneObject& b = s.CreateObject("b");
    b.AddComponent<Probe>(&j, "b");
    a1.AddComponent<Probe>(&j, "a1");
    a.AddComponent<Probe>(&j, "a");
    // Puts a and its child ahead of the hundred props, so a place noted when the components were
    // added would now be out of date.
    a.SiblingIndex(0);
    // Drops what adding the components logged and leaves the journal to the starts.
    j.clear();
    const std::uint64_t walks = s.WalkCount();
    s.RunStarts();
    EXPECT_EQ(j, (std::vector<std::string>{"a:start", "a1:start", "b:start"}));
    // An unchanged count shows that the order was worked out from the new components alone, so the
    // cost doesn't grow with the scene.
    EXPECT_EQ(s.WalkCount(), walks);
}

TEST(Scene, ListedComponentsReadInSceneOrderThroughEveryChangeOfTheTree) {
    Engine engine;
    Scene& s = engine.GetScene();
    // Made in the reverse of scene order, under a pool and beside it.
    SceneObject& pool = s.CreateObject("pool");
    SceneObject& b = s.CreateObject("b", &pool);
    SceneObject& a = s.CreateObject("a", &pool);
    SceneObject& loose = s.CreateObject("loose");
    loose.AddComponent<Listed>();
    b.AddComponent<Listed>();
    a.AddComponent<Listed>();
    pool.AddComponent<Listed>();
    // A second one on the same object, to check the order within an object and switching one of
    // the two alone.
    auto& second = a.AddComponent<Listed>();
    // The list must read as a walk of the scene would find the enabled ones.
    const auto expectWalkOrder = [&](const char* step) {
        // The expected list is built afresh by a walk. The filter leaves out a component that is
        // off while its object stays active, as second is in one step, because OnDisable has taken
        // it off the list.
        std::vector<Component*> walked;
        for (Listed* l : s.FindComponents<Listed>())
            if (l->Enabled()) walked.push_back(l);
        EXPECT_EQ(s.TrackedInSceneOrder<Listed>(), walked) << step;
    };
    // The steps build on each other, so their order matters. The list starts as pool, b, a, a,
    // loose and becomes pool, a, a, b, loose once a is first among its siblings.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"as made", [] {}},
        {"a first among its siblings", [&] { a.SiblingIndex(0); }},
        {"a component switched off", [&] { second.Enabled(false); }},
        {"and on again", [&] { second.Enabled(true); }},
        {"an object switched off", [&] { a.SetActive(false); }},
        {"and on again", [&] { a.SetActive(true); }},
        {"moved out of the pool", [&] { b.SetParent(nullptr); }},
        {"moved under another", [&] { loose.SetParent(&a); }},
        {"a clone", [&] { s.Clone(a, &pool); }},
        {"destroyed", [&] {
             // Takes a, loose and the clone with it, as they are under pool by now, and leaves b,
             // which was moved out. FlushDestroyed carries out the destruction without running a
             // frame.
             s.Destroy(pool);
             s.FlushDestroyed();
         }},
    };
    for (const auto& [step, change] : steps) {
        change();
        expectWalkOrder(step);
    }
}

TEST(Scene, DestroyTakesEffectAtTheEndOfTheFrame) {
    std::vector<std::string> j;  // outlives the engine, whose shutdown still reports
    Engine engine;
    Scene& s = engine.GetScene();
    auto& o = s.CreateObject("o");
    o.AddComponent<Probe>(&j, "o");
    s.CreateObject("child", &o).AddComponent<Probe>(&j, "child");
    engine.Frame(1.0f / 60);
    j.clear();
    s.Destroy(o);
    // Still there after Destroy, and merely marked as pending.
    EXPECT_NE(s.Find("o"), nullptr);
    EXPECT_TRUE(o.DestroyPending());
    engine.Frame(1.0f / 60);
    EXPECT_EQ(s.Find("o"), nullptr);
    EXPECT_EQ(s.Find("child"), nullptr);
    // Both still update in their last frame. Then the child is torn down before its parent, each
    // with disable followed by destroy, so a child's last hooks can still reach its parent.
    EXPECT_EQ(j, (std::vector<std::string>{"o:update", "child:update", "child:disable",
                                           "child:destroy", "o:disable", "o:destroy"}));
}

TEST(Scene, CloneCopiesTheTreeAndRemapsReferencesInsideTheTemplateOnly) {
    Engine engine;
    Scene& s = engine.GetScene();
    auto& outside = s.CreateObject("outside");
    auto& tmpl = s.CreateObject("enemy");
    auto& body = s.CreateObject("body", &tmpl);
    body.Node().LocalPosition({0, 1, 0});
    auto& marker = body.AddComponent<Marker>();
    auto& link = tmpl.AddComponent<Linked>();
    link.other = &body;
    link.marker = &marker;
    // Points outside the template on purpose: the copy must share this reference, not lose it.
    link.node = &outside.Node();
    s.MarkAsTemplate(tmpl);

    auto& parent = s.CreateObject("parent");
    parent.Node().Position({10, 0, 0});
    SceneObject& copy = s.Clone(tmpl, &parent, {3, 0, 4}, QuatFromEuler({0, 90, 0}));
    // An ASSERT, because the next line indexes the children and would be undefined on an empty
    // list.
    ASSERT_EQ(copy.Children().size(), 1u);
    SceneObject& copyBody = *copy.Children()[0];
    auto* copyLink = copy.GetComponent<Linked>();
    EXPECT_EQ(copyLink->other, &copyBody);
    EXPECT_EQ(copyLink->marker, copyBody.GetComponent<Marker>());
    EXPECT_EQ(copyLink->node, &outside.Node());
    EXPECT_EQ(link.other, &body);  // the template is untouched
    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_FALSE(copy.IsTemplate());
    // The position given to Clone is in world space. Under a parent at x = 10 the copy still
    // stands at x = 3, where a local reading would put it at 13.
    EXPECT_NEAR(glm::distance(copy.Node().Position(), glm::vec3(3, 0, 4)), 0.0f, 1e-5f);
    EXPECT_NEAR(copy.Node().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(s.FindComponents<Marker>().size(), 1u);  // the copy, not the template
}

TEST(Scene, SetParentKeepsOrResetsTheWorldPlacement) {
    Engine engine;
    Scene& s = engine.GetScene();
    auto& p = s.CreateObject("p");
    p.Node().Position({5, 0, 0});
    p.Node().EulerAngles({0, 90, 0});
    p.Node().LocalScale(2.0f);
    auto& c = s.CreateObject("c");
    c.Node().Position({5, 0, 2});

    // With true the world placement stays and the local values are worked out anew: 2 along world
    // Z becomes (-1, 0, 0) under a parent turned 90 degrees and scaled by 2. The local scale
    // becomes 0.5, so the world scale remains 1.
    c.Node().SetParent(&p.Node(), true);
    EXPECT_NEAR(glm::distance(c.Node().Position(), glm::vec3(5, 0, 2)), 0.0f, 1e-5f);
    EXPECT_NEAR(c.Node().LossyScale().x, 1.0f, 1e-5f);
    // Forward of an object turned 90 degrees is +X.
    EXPECT_NEAR(glm::distance(p.Node().Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);

    c.Node().SetParent(nullptr, true);
    // With false the local values stay instead, and the object moves in the world: local (5, 0, 2)
    // under this parent lies at (9, 0, -10).
    c.Node().SetParent(&p.Node(), false);
    EXPECT_NEAR(glm::distance(c.Node().LocalPosition(), glm::vec3(5, 0, 2)), 0.0f, 1e-5f);
    EXPECT_EQ(c.Node().SiblingIndex(), 0);
}

// World values are kept between reads, so a change to any ancestor has to make those of its
// descendants out of date. The test alternates changes and reads to see that it does.
TEST(Scene, KeptWorldValuesFollowAChangeAnywhereUpTheChain) {
    Engine engine;
    Scene& s = engine.GetScene();
    auto& grand = s.CreateObject("grand");
    auto& parent = s.CreateObject("parent", &grand);
    auto& child = s.CreateObject("child", &parent);
    auto& other = s.CreateObject("other");
    other.Node().Position({-5, 0, 0});
    parent.Node().LocalPosition({1, 0, 0});
    child.Node().LocalPosition({0, 0, 1});
    const auto at = [&](glm::vec3 want, const char* after) {
        EXPECT_NEAR(glm::distance(child.Node().Position(), want), 0.0f, 1e-5f) << after;
    };
    at({1, 0, 1}, "built");
    at({1, 0, 1}, "asked again");
    // Each change below follows a read, so a stale kept value would show.
    grand.Node().LocalPosition({10, 0, 0});
    at({11, 0, 1}, "the grandparent moved");
    grand.Node().LocalEulerAngles({0, 90, 0});
    // The turn carries the local offset (1, 0, 1) to (1, 0, -1), which is added to the
    // grandparent's (10, 0, 0).
    at({11, 0, -1}, "the grandparent turned");
    EXPECT_NEAR(child.Node().EulerAngles().y, 90.0f, 1e-3f);
    parent.Node().LocalScale(2.0f);
    // The child's offset of 1 along Z doubles to 2, so (1, 0, 2) turns into (2, 0, -1) before the
    // 10 is added.
    at({12, 0, -1}, "the parent grew");
    parent.SetParent(&other);
    // The grandparent's place and turn no longer count: (-5, 0, 0) + (1, 0, 0) + the doubled
    // offset (0, 0, 2).
    at({-4, 0, 2}, "the parent moved under another object, keeping its local values");
    EXPECT_NEAR(child.Node().EulerAngles().y, 0.0f, 1e-3f);
    // Writes a world position, which has to be converted to a local one through the current
    // parents. The conversion must use their up-to-date values.
    child.Node().Position({0, 0, 0});
    at({0, 0, 0}, "placed in the world");
    const glm::mat4 world = child.Node().LocalToWorld();
    EXPECT_NEAR(world[3].x, 0.0f, 1e-5f);
    other.Node().LocalPosition({0, 3, 0});
    // Column 3 of a glm matrix holds the translation. The matrix was read just before the change,
    // so it too must be worked out again.
    EXPECT_NEAR(child.Node().LocalToWorld()[3].y, 3.0f, 1e-5f) << "the matrix too";
}
