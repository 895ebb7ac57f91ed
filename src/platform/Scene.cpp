/*
 * Owns the object tree through roots_ and drives the components' life: registration, Awake and
 * OnEnable, Start, the per-frame hooks, then OnDisable and OnDestroy. Register sorts a component
 * into the hook lists and the start queue; Wake, RunStarts and Dispatch later call it according to
 * its flags, so an inactive or unstarted one may sit in a list without being run. Destruction is
 * queued and carried out by FlushDestroyed, while building_ holds back waking until a batch is
 * wired. The hook lists, queues and tracked lists hold plain pointers into the tree, so whatever
 * leaves it must leave them too.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

namespace {
// Where a component stands in scene order, as a key compared element by element: each
// object's place among its siblings (plus one), then 0 and the component's place on its object.
std::vector<std::size_t> OrderKey(const Component& c, const std::vector<std::unique_ptr<SceneObject>>& roots) {
    // Built from the component upwards, then reversed. The second component of the first child of
    // the third root pushes 1, 0, 1, 3 and gives {3, 1, 0, 1}. A component on that root itself has
    // {3, 0, n}, and as 0 is below any child's place, it sorts before all the children's
    // components.
    std::vector<std::size_t> key;
    const auto& own = c.Object().Components();
    const auto at = std::find_if(own.begin(), own.end(), [&](const auto& p) { return p.get() == &c; });
    key.push_back(static_cast<std::size_t>(at - own.begin()));
    key.push_back(0);
    for (const SceneObject* o = &c.Object(); o; o = o->Parent()) {
        const auto& siblings = o->Parent() ? o->Parent()->Children() : roots;
        const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == o; });
        key.push_back(static_cast<std::size_t>(it - siblings.begin()) + 1);
    }
    std::reverse(key.begin(), key.end());
    return key;
}
}  // namespace

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
    // Children die with their parents; the registry holds no owning pointers.
    updaters_.clear();
    lateUpdaters_.clear();
    fixedUpdaters_.clear();
    startQueue_.clear();
    roots_.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *owned;
    if (parent) {
        o.parent_ = parent;
        o.node_.Touch();
        o.isTemplate_ = parent->isTemplate_;
        // Template mark and activity come from the parent, so an object made under a template or
        // an inactive parent is not woken. It goes last among its siblings, which shifts no
        // existing order key, so the sorted lists stay valid without OrderChanged.
        o.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    return o;
}

// Lists are sorted by execution order, then by serial. The serial is the highest so far, so a
// newcomer lands behind its equals: with orders -1, 0, 0 in the list, a new 0 goes last and a new
// -1 goes second.
void Scene::Register(Component& c) {
    c.serial_ = ++nextSerial_;
    const auto bySerial = [](const Component* a, const Component* b) {
        if (a->ExecutionOrder() != b->ExecutionOrder())
            return a->ExecutionOrder() < b->ExecutionOrder();
        return a->serial_ < b->serial_;
    };
    const auto insert = [&](std::vector<Component*>& list) {
        list.insert(std::upper_bound(list.begin(), list.end(), &c, bySerial), &c);
    };
    if (c.hasUpdate_) insert(updaters_);
    if (c.hasLateUpdate_) insert(lateUpdaters_);
    if (c.hasFixedUpdate_) insert(fixedUpdaters_);
    startQueue_.push_back(&c);
    // If this test fails, Awake is left to a later Wake, from EndBuild, Clone or an activation.
    if (building_ == 0 && c.object_->ActiveInHierarchy() && !c.object_->isTemplate_) {
        c.awoken_ = true;
        c.Awake();
        // Tested afresh because Awake may have disabled the component or deactivated its object.
        // The flag is set before the hook, so a Wake reached from within OnEnable does not call it
        // a second time.
        if (c.enabled_ && !c.onEnableCalled_ && c.object_->ActiveInHierarchy()) {
            c.onEnableCalled_ = true;
            startsDue_ = true;
            c.OnEnable();
        }
    }
}

void Scene::Unregister(Component& c) {
    const auto drop = [&](std::vector<Component*>& list) { std::erase(list, &c); };
    drop(updaters_);
    drop(lateUpdaters_);
    drop(fixedUpdaters_);
    drop(startQueue_);
    // Nulled rather than erased: Dispatch may be walking snapshot_ by index, and a removal would
    // shift the next component into a place already passed.
    std::replace(snapshot_.begin(), snapshot_.end(), &c, static_cast<Component*>(nullptr));
}

// Awakes and enables a subtree, an object's components before its children. It may run again over
// objects already awake: awoken_ and onEnableCalled_ make it skip what was done. Loops go by index
// because a hook may add components or children and so reallocate the vectors.
void Scene::Wake(SceneObject& object) {
    if (!object.ActiveInHierarchy() || object.isTemplate_) return;
    // Components may deactivate their own object from a hook: re-check before each call.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!object.ActiveInHierarchy()) return;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.onEnableCalled_ && object.ActiveInHierarchy()) {
            c.onEnableCalled_ = true;
            startsDue_ = true;
            c.OnEnable();
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) Wake(*object.children_[i]);
}

void Scene::OnActivated(SceneObject& object) {
    if (building_ == 0) Wake(object);
}

// Calls OnDisable just where OnEnable was called, and clears the flag so that the next Wake
// enables the component again. awoken_ stays set, so Awake is not repeated. The engine is told
// once, for the top object, after the whole subtree has been disabled.
void Scene::OnDeactivated(SceneObject& object) {
    const std::function<void(SceneObject&)> sleep = [&](SceneObject& o) {
        for (auto& c : o.components_)
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
        for (auto& child : o.children_) sleep(*child);
    };
    sleep(object);
    engine_->OnObjectDeactivated(object);
}

void Scene::MarkAsTemplate(SceneObject& object) {
    object.isTemplate_ = true;
    for (auto& c : object.children_) MarkAsTemplate(*c);
}

bool Scene::IsTemplate(const SceneObject& object) const { return object.isTemplate_; }

// Builds the copy outside the tree and calls no life-cycle hook. The map pairs each original
// object and component with its copy, for RegisterTree to use once the whole tree exists. The
// template mark is not carried over; Clone decides it from the new parent.
std::unique_ptr<SceneObject> Scene::CopyTree(const SceneObject& original, CloneMap& map) {
    auto copy = std::make_unique<SceneObject>(*this, original.name_);
    copy->tag_ = original.tag_;
    copy->activeSelf_ = original.activeSelf_;
    copy->node_.LocalPosition(original.node_.LocalPosition());
    copy->node_.LocalRotation(original.node_.LocalRotation());
    copy->node_.LocalScale(original.node_.LocalScale());
    map.Add(original, *copy);
    for (const auto& c : original.components_) {
        assert(c->copier_ && "Clone met a component that cannot be copied; make it copyable");
        std::unique_ptr<Component> cc = c->copier_(*c);
        // The copier and hook flags are handed on, so that the copy can itself be cloned and
        // Register knows which lists it belongs in.
        cc->copier_ = c->copier_;
        cc->hasUpdate_ = c->hasUpdate_;
        cc->hasLateUpdate_ = c->hasLateUpdate_;
        cc->hasFixedUpdate_ = c->hasFixedUpdate_;
        cc->object_ = copy.get();
        map.Add(*c, *cc);
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : original.children_) {
        auto cc = CopyTree(*child, map);
        cc->parent_ = copy.get();
        cc->node_.Touch();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

// Needs the finished map: a component may refer to an object deeper in the tree or in a later
// branch.
void Scene::RegisterTree(SceneObject& object, const CloneMap& map) {
    for (auto& c : object.components_) {
        c->RemapReferences(map);
        // Registration without waking: the whole copy is wired before any Awake.
        ++building_;
        Register(*c);
        --building_;
    }
    for (auto& child : object.children_) RegisterTree(*child, map);
}

SceneObject& Scene::Clone(const SceneObject& original, SceneObject* parent) {
    // Passes the original's world pose, so the copy appears in the same place even under another
    // parent.
    return Clone(original, parent, original.Node().Position(), original.Node().Rotation());
}

SceneObject& Scene::Clone(const SceneObject& original, SceneObject* parent, glm::vec3 position,
                          glm::quat rotation) {
    CloneMap map;
    std::unique_ptr<SceneObject> owned = CopyTree(original, map);
    SceneObject& copy = *owned;
    copy.parent_ = parent;
    copy.node_.Touch();
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        roots_.push_back(std::move(owned));
    // The world pose is set after the parent is linked, since the local pose that yields it
    // depends on the parent.
    copy.node_.Position(position);
    copy.node_.Rotation(rotation);
    // A copy of a template is a live object unless it lands under a template itself.
    if (parent && parent->isTemplate_) MarkAsTemplate(copy);
    // A root counts as having an active parent. Activity must be settled before Wake, which turns
    // back at an inactive object.
    copy.UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    RegisterTree(copy, map);
    // During a build the copy stays asleep; EndBuild reaches it from the roots.
    if (building_ == 0) Wake(copy);
    return copy;
}

void Scene::Destroy(SceneObject& object) {
    // A second call for the same object does nothing, so it cannot be queued twice. Until the
    // flush it stays in the tree and its hooks still run.
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.push_back(&object);
}

// Takes the object out of its parent's list, or the roots, and hands its ownership to the caller.
// Later siblings move up one place, which changes their order keys, hence OrderChanged.
std::unique_ptr<SceneObject> Scene::Detach(SceneObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [&](const auto& p) { return p.get() == &object; });
    assert(it != siblings.end());
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    object.parent_ = nullptr;
    object.node_.Touch();
    OrderChanged();
    return owned;
}

void Scene::DestroyNow(SceneObject& object) {
    // Children are torn down before their parent's components, so a parent's OnDestroy runs after
    // theirs. A component that never awoke gets no OnDestroy but is still unregistered.
    const std::function<void(SceneObject&)> tearDown = [&](SceneObject& o) {
        for (auto& child : o.children_) tearDown(*child);
        for (auto& c : o.components_) {
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            Unregister(*c);
        }
        engine_->OnObjectDestroyed(o);
    };
    tearDown(object);
    std::unique_ptr<SceneObject> owned = Detach(object);
    // Descendants may have been queued on their own. They die with `owned` at the end of this
    // method, so their entries are dropped while the objects can still be asked for their parents.
    std::erase_if(destroyQueue_, [&](SceneObject* q) { return q->IsDescendantOf(object) && q != &object; });
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        SceneObject* o = destroyQueue_.front();
        // Taken off before DestroyNow, which frees the object and whose hooks may add to the
        // queue.
        destroyQueue_.erase(destroyQueue_.begin());
        DestroyNow(*o);
    }
}

void Scene::Clear(bool includeKept) {
    // Gathered first, because DestroyNow changes roots_. The persistent mark is read on roots
    // alone; a child shares the fate of its root.
    std::vector<SceneObject*> doomed;
    for (const auto& r : roots_)
        if (includeKept || !r->persistent_) doomed.push_back(r.get());
    for (SceneObject* o : doomed) {
        // An earlier OnDestroy may have queued this root, and the final flush would then meet a
        // freed object. Setting the pending mark keeps its own hooks from queueing it again.
        std::erase(destroyQueue_, o);
        o->destroyPending_ = true;
        DestroyNow(*o);
    }
    FlushDestroyed();
}

void Scene::BeginBuild() { ++building_; }

void Scene::EndBuild() {
    assert(building_ > 0 && "EndBuild without BeginBuild");
    // Builds nest: with two open, the first EndBuild lowers the count to 1 and wakes nothing, the
    // second reaches 0 and wakes the scene.
    if (--building_ > 0) return;
    for (std::size_t i = 0; i < roots_.size(); ++i) Wake(*roots_[i]);
}

void Scene::RunStarts() {
    if (!startsDue_) return;
    // Cleared before any Start runs, so a component enabled by a Start raises it again and is
    // picked up by the next call.
    startsDue_ = false;
    std::vector<Component*> ready;
    // Components not yet awake or enabled stay queued; enabling them later sets startsDue_ again.
    for (Component* c : startQueue_)
        if (!c->started_ && c->awoken_ && c->IsActiveAndEnabled()) ready.push_back(c);
    if (ready.empty()) return;
    // Execution order first, then scene order; only the ready ones are placed, never the scene.
    std::vector<std::pair<std::vector<std::size_t>, Component*>> keyed;
    keyed.reserve(ready.size());
    for (Component* c : ready) keyed.emplace_back(OrderKey(*c, roots_), c);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second->ExecutionOrder() != b.second->ExecutionOrder())
            return a.second->ExecutionOrder() < b.second->ExecutionOrder();
        return a.first < b.first;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) ready[i] = keyed[i].second;
    // Marked as a batch so the queue can be trimmed before any Start adds to it.
    for (Component* c : ready) c->started_ = true;
    std::erase_if(startQueue_, [](const Component* c) { return c->started_; });
    for (Component* c : ready)
        if (c->IsActiveAndEnabled()) c->Start();
        else {
            c->started_ = false;  // switched off by an earlier Start: it starts when it returns
            startQueue_.push_back(c);
        }
}

// Walks a copy, so a component added by a hook first runs in a later pass. The copy is a member so
// that Unregister can null entries in it. Activity is tested just before each call, as an earlier
// hook may have switched the component off.
void Scene::Dispatch(std::vector<Component*>& list, void (Component::*hook)()) {
    snapshot_ = list;  // hooks may add or destroy components while we walk
    for (std::size_t i = 0; i < snapshot_.size(); ++i) {
        Component* c = snapshot_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) (c->*hook)();
    }
}

void Scene::RunUpdates() { Dispatch(updaters_, &Component::Update); }
void Scene::RunLateUpdates() { Dispatch(lateUpdaters_, &Component::LateUpdate); }
void Scene::RunFixedUpdates() { Dispatch(fixedUpdaters_, &Component::FixedUpdate); }

void Scene::ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive) const {
    ++walks_;
    const std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        // A skipped object hides its whole subtree, so nothing below a template is visited even
        // with includeInactive.
        if (Skipped(o, includeInactive)) return;
        fn(o);
        for (std::size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

void Scene::TrackAs(std::type_index kind, Component& c, bool enabled) {
    TrackedList& list = tracked_[kind];
    // Erasing first keeps an entry single: enabling twice moves the component to the end instead
    // of listing it twice.
    std::erase(list.came, &c);
    if (enabled) list.came.push_back(&c);
    // An unsorted list is rebuilt from `came` at its next read, so there is nothing to maintain. A
    // sorted one is kept sorted by a binary search, which builds keys for a few entries instead of
    // all.
    if (!list.sorted) return;
    std::erase(list.ordered, &c);
    if (enabled)
        list.ordered.insert(std::upper_bound(list.ordered.begin(), list.ordered.end(), &c,
                                             [](const Component* a, const Component* b) { return InSceneOrder(*a, *b); }),
                            &c);
}

const std::vector<Component*>& Scene::TrackedAs(std::type_index kind) const {
    static const std::vector<Component*> none;
    const auto it = tracked_.find(kind);
    return it == tracked_.end() ? none : it->second.came;
}

const std::vector<Component*>& Scene::TrackedInSceneOrderAs(std::type_index kind) const {
    static const std::vector<Component*> none;
    const auto it = tracked_.find(kind);
    if (it == tracked_.end()) return none;
    const TrackedList& list = it->second;
    if (!list.sorted) {
        // Each key once: a comparison would build both of its keys again.
        std::vector<std::pair<std::vector<std::size_t>, Component*>> keyed;
        keyed.reserve(list.came.size());
        for (Component* c : list.came) keyed.emplace_back(OrderKey(*c, roots_), c);
        // Two components never share a key, so the pointer in the pair does not decide the order.
        std::sort(keyed.begin(), keyed.end());
        list.ordered.clear();
        for (const auto& [key, c] : keyed) list.ordered.push_back(c);
        list.sorted = true;
    }
    return list.ordered;
}

void Scene::OrderChanged() {
    // Marks the lists and leaves the work to the next read, so ten moves in a row cost one sort
    // for each kind that is read.
    for (auto& [kind, list] : tracked_) list.sorted = false;
}

// Both components must belong to the same scene, as the roots of a's scene serve for both keys.
bool Scene::InSceneOrder(const Component& a, const Component& b) {
    const auto& roots = a.GetScene().Roots();
    return OrderKey(a, roots) < OrderKey(b, roots);
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    // The walk cannot stop early, so `!found` is what keeps the first match in scene order from
    // being overwritten.
    ForEachObject([&](SceneObject& o) { if (!found && o.tag_ == tag) found = &o; }, false);
    return found;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    ForEachObject([&](SceneObject& o) { if (o.tag_ == tag) out.push_back(&o); }, false);
    return out;
}

SceneObject* Scene::Find(std::string_view name, bool includeInactive) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& o) { if (!found && o.name_ == name) found = &o; },
                  includeInactive);
    return found;
}

}  // namespace platform
