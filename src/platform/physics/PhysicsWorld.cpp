#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsBody.h"

namespace platform {

namespace {

// A solid contact counts up to this gap: resting contacts hover around zero. [Units: m]
constexpr float kSolidTouch = 0.005f;
// Node moves smaller than this are float noise from the write-back, not teleports. [Units: m]
constexpr float kPoseSlack = 1e-4f;
// Smallest collider extent Bullet is given. [Units: m]
constexpr float kMinExtent = 0.001f;
// Bullet's default collision margin. [Units: m]
constexpr float kMargin = 0.04f;

// Stored as a Bullet object's user index. It tells which entry type the untyped user pointer leads
// to, so the two must be set together.
enum Role { kBodyRole = 1, kColliderRole = 2 };

btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's constructor takes x, y, z, w and glm's takes w, x, y, z, so the order differs between
// the two conversions.
btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

btTransform NodePose(const SceneNode& n) { return btTransform(ToBt(n.Rotation()), ToBt(n.Position())); }

bool NearPose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kPoseSlack * kPoseSlack) return false;
    // A quaternion and its negation are the same rotation, hence the absolute value. The limit
    // allows a turn of about 0.16 degrees: the dot product is the cosine of half the angle.
    return std::abs(a.getRotation().dot(b.getRotation())) >= 1.0f - 1e-6f;
}

// Bullet's damping is the fraction of velocity lost per second; drag is a rate.
float DampingFromDrag(float drag) { return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f); }

// Scales this close are one: a rebuild for float noise would only cost. [Units: fraction]
constexpr float kScaleSlack = 1e-5f;

bool SameScale(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    const glm::vec3 m = glm::max(glm::abs(a), glm::abs(b));
    return d.x <= kScaleSlack * m.x && d.y <= kScaleSlack * m.y && d.z <= kScaleSlack * m.z;
}

// Below 1 mm a shape is given 1 mm. Only a shape that is that small itself is worth a line:
// one shrunk by its object's scale (an item growing in from nothing) follows the scale back.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, glm::vec3 scale,
                                            const std::string& owner) {
    scale = glm::abs(scale);
    const auto atLeast = [&](float v, float unscaled, const char* what) {
        if (v >= kMinExtent) return v;
        if (unscaled < kMinExtent)
            DebugLog().Write("PHYS", std::string("collider on ") + owner + " has a " + what +
                                         " below 1 mm; using 1 mm");
        return kMinExtent;
    };
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 h = s.size * scale * 0.5f;
            const glm::vec3 own = s.size * 0.5f;
            const btVector3 half(atLeast(h.x, own.x, "size"), atLeast(h.y, own.y, "size"),
                                 atLeast(h.z, own.z, "size"));
            auto box = std::make_unique<btBoxShape>(half);
            box->setMargin(std::min(kMargin, 0.5f * std::min({half.x(), half.y(), half.z()})));
            return box;
        }
        case ColliderShape::Kind::Sphere: {
            const float r = atLeast(s.radius * std::max({scale.x, scale.y, scale.z}), s.radius, "radius");
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Kind::Capsule: {
            const float r = atLeast(s.radius * std::max(scale.x, scale.z), s.radius, "radius");
            const float cylinder = std::max(0.0f, s.height * scale.y - 2.0f * r);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

struct BodyEntry;

struct ColliderEntry {
    Collider* comp = nullptr;
    std::uint64_t serial = 0;
    BodyEntry* body = nullptr;
    bool trigger = false;  // as built
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static solids and every trigger
    bool dirty = true;
    bool resolve = false;  // its body is to be found again at the next flush
    bool listens = false;  // a receiver on its object or its body's object
    std::uint32_t layers = 1;     // as built: its layer's bit
    std::uint32_t reports = ~0u;  // as built: the layers its receivers hear of
    bool awake = false;           // a static solid set awake (it moved in the last step)
    std::uint64_t nodeSeen = 0;  // the node's tick when its pose was last taken (0: never)
    glm::vec3 scale{1.0f};        // as built: the node's world scale
    std::uint64_t scaleSeen = 0;  // the node's tick when its scale was last compared
};

struct BodyEntry {
    PhysicsBody* comp = nullptr;
    std::uint64_t serial = 0;
    std::vector<ColliderEntry*> attached;  // serial order
    std::vector<ColliderEntry*> solids;    // as built; index = compound child index
    bool kinematic = false;                // as built
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btRigidBody> rigid;
    btTransform offset = btTransform::getIdentity();  // rigid frame in the node's frame
    btTransform written = btTransform::getIdentity(); // node pose last written (simulated)
    btTransform rigidWritten = btTransform::getIdentity();
    bool dirty = true;
    bool listens = false;  // a receiver on its object or on one of its solids'
    std::uint32_t layers = 0;  // as built: its solids' layers
    std::uint64_t nodeSeen = 0;  // the node's tick when its pose was last taken (0: never)
};

// What the pair filter and the contact scan need to know of a Bullet object.
struct Side {
    const BodyEntry* body = nullptr;
    bool trigger = false;
    bool simulated = false;
    bool inert = false;  // a body with no solid shape: it touches nothing itself
    bool heard = false;  // a receiver would be told of its contacts
    bool levelGeometry = false;  // a static solid with no receiver of its own
    std::uint32_t layers = 0;    // what it is on
    std::uint32_t reports = ~0u;  // what its receivers hear of
};

Side Describe(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kBodyRole) {
        const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
        s.body = b;
        s.simulated = !b->kinematic;
        s.inert = b->solids.empty();
        s.heard = b->listens;
        s.layers = b->layers;
    } else {
        const auto* c = static_cast<const ColliderEntry*>(o->getUserPointer());
        s.body = c->body;
        s.trigger = c->trigger;
        s.heard = c->listens;
        s.levelGeometry = !c->body && !c->trigger && !c->listens;
        s.layers = c->layers;
        s.reports = c->reports;
    }
    return s;
}

// A body on an object under another body's object (a character's look under its walker).
bool Nested(const BodyEntry* a, const BodyEntry* b) {
    if (!a || !b) return false;
    const SceneObject& oa = a->comp->Object();
    const SceneObject& ob = b->comp->Object();
    return oa.IsDescendantOf(ob) || ob.IsDescendantOf(oa);
}

// A pair counts when a body is involved; solid contacts need a simulated side (a kinematic
// body pushes but hears no contacts with walls), and parts of one body never meet.
bool Interacts(const Side& a, const Side& b) {
    if (a.inert || b.inert) return false;
    // Two static colliders both have a null body, so null must not count as the same body.
    if (a.body && a.body == b.body) return false;
    // A trigger on a kinematic body does meet a static wall, but a static trigger and a static
    // wall do not meet.
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.simulated || b.simulated;
}

bool Hears(const Side& listener, const Side& other) { return listener.heard && (listener.reports & other.layers); }

// Pairs nobody hears of: bodies nested under one another (a character and its own look), a
// trigger over level geometry without a receiver (the floor under every walking figure), and
// a trigger pair whose receivers on neither side hear of the other (none there, or the other
// on a layer they do not report). Solid contacts are always tested: the solver needs them.
bool Unheard(const Side& a, const Side& b) {
    if ((a.trigger || b.trigger) && (a.levelGeometry || b.levelGeometry || (!Hears(a, b) && !Hears(b, a))))
        return true;
    return Nested(a.body, b.body);  // last: it walks up the tree
}

bool HasReceiver(const SceneObject& o) { return o.GetComponent<ContactReceiver>() != nullptr; }

// Bullet tests an unheard pair once, when it first meets, so that its contact manifold takes
// its place in the dispatcher as before; from then on the pair costs nothing. The solver meets
// every other contact in the same order, so the simulation stays the same to the bit.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (pair.m_algorithm &&
        Unheard(Describe(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject)),
                Describe(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject))))
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Bullet asks this when two bounding boxes start to overlap and then keeps the pair. A change of
// role, trigger state or body therefore has to take the object out and add it again, as the
// rebuild does.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return Interacts(Describe(static_cast<const btCollisionObject*>(p0->m_clientObject)),
                         Describe(static_cast<const btCollisionObject*>(p1->m_clientObject)));
    }
};

// The shape's pose in the world: the node's rotation at its scaled centre.
btTransform ColliderPose(const Collider& c) {
    const SceneNode& n = c.Node();
    return btTransform(ToBt(n.Rotation()), ToBt(n.TransformPoint(c.Center())));
}

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsSettings s) : settings(s) {
        world.setGravity(ToBt(settings.gravity));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&NearCallback);
    }
    ~Impl() {
        for (auto& [serial, c] : colliders)
            if (c->object) world.removeCollisionObject(c->object.get());
        for (auto& [serial, b] : bodies)
            if (b->rigid) world.removeRigidBody(b->rigid.get());
    }

    PhysicsSettings settings;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::map<std::uint64_t, std::unique_ptr<BodyEntry>> bodies;
    std::map<std::uint64_t, std::unique_ptr<ColliderEntry>> colliders;
    // Shapes a live Bullet body may still point at until the next rebuild.
    std::vector<std::unique_ptr<btCollisionShape>> retired;
    ContactTracker tracker;
    std::uint64_t nextSerial = 0;
    std::uint64_t receiversSeen = 0;
    bool dirty = false;

    BodyEntry* Find(const PhysicsBody& b) const {
        const auto it = bodies.find(b.link_.serial);
        return it == bodies.end() ? nullptr : it->second.get();
    }
    ColliderEntry* Find(const Collider& c) const {
        const auto it = colliders.find(c.link_.serial);
        return it == colliders.end() ? nullptr : it->second.get();
    }
    // The entry of a collider still in the world under that serial, else nullptr.
    const ColliderEntry* Live(std::uint64_t serial, const Collider* c) const {
        const auto it = colliders.find(serial);
        return it != colliders.end() && it->second->comp == c ? it->second.get() : nullptr;
    }

    // The nearest body in this world on the collider's object or an ancestor.
    BodyEntry* NearestBody(const Collider& c, const PhysicsWorld* self) const {
        // Only a body whose link names this world counts, so a disabled body is passed over and
        // the search goes on to its ancestors.
        for (const SceneObject* o = &c.Object(); o; o = o->Parent())
            for (PhysicsBody* b : o->GetComponents<PhysicsBody>())
                if (b->link_.world == self) return Find(*b);
        return nullptr;
    }

    void Listen(ColliderEntry& c) const {
        c.listens = HasReceiver(c.comp->Object()) || (c.body && HasReceiver(c.body->comp->Object()));
    }
    void Listen(BodyEntry& b) const {
        b.listens = HasReceiver(b.comp->Object()) ||
                    std::any_of(b.solids.begin(), b.solids.end(), [](const ColliderEntry* c) { return c->listens; });
    }
    // A receiver was made since the last look (a listener added to an object already in the
    // world): who listens is looked at again.
    void ListenAgain() {
        if (ContactReceiver::Made() == receiversSeen) return;
        receiversSeen = ContactReceiver::Made();
        for (auto& [serial, c] : colliders) Listen(*c);
        for (auto& [serial, b] : bodies) Listen(*b);
    }

    void Attach(ColliderEntry& c, BodyEntry* body) {
        c.dirty = true;
        dirty = true;
        if (c.body == body) return;
        if (c.body) {
            std::erase(c.body->attached, &c);
            // The old body's built shape still includes this collider, so it has to be rebuilt
            // without it.
            Unbuild(*c.body);
        }
        c.body = body;
        if (body) {
            auto& list = body->attached;
            // Inserting by serial keeps the order of compound children independent of the order of
            // attaching: 5 goes between 3 and 7.
            list.insert(std::upper_bound(list.begin(), list.end(), &c,
                                         [](const ColliderEntry* x, const ColliderEntry* y) {
                                             return x->serial < y->serial;
                                         }),
                        &c);
            body->dirty = true;
        }
    }

    // Takes the body out of Bullet until the next rebuild, keeping its velocity for it.
    void Unbuild(BodyEntry& b) {
        // Marked even when nothing is built, so that the next Flush builds the body in any case.
        b.dirty = true;
        dirty = true;
        if (!b.rigid) return;
        // The velocity is saved only if the body was simulated and still is. On a switch to or
        // from kinematic the component has already set its velocities to zero, and those must
        // stand.
        if (!b.kinematic && !b.comp->IsKinematic()) {
            b.comp->velocity_ = ToGlm(b.rigid->getLinearVelocity());
            b.comp->angularVelocity_ = ToGlm(b.rigid->getAngularVelocity());
        }
        // The order matters: Bullet lets go of the body first, then the body is freed, and only
        // then the shapes it points at.
        world.removeRigidBody(b.rigid.get());
        b.rigid.reset();
        b.compound.reset();
        b.empty.reset();
        b.solids.clear();
    }

    void BuildCollider(ColliderEntry& c) {
        if (c.object) {
            world.removeCollisionObject(c.object.get());
            c.object.reset();
        }
        if (c.shape) retired.push_back(std::move(c.shape));
        c.trigger = c.comp->IsTrigger();
        c.layers = 1u << c.comp->Layer();
        c.reports = c.comp->ReportedLayers();
        c.nodeSeen = 0;
        Listen(c);
        c.scale = c.comp->Node().LossyScale();
        c.scaleSeen = SceneNode::Now();
        c.shape = MakeShape(c.comp->Shape(), c.scale, c.comp->Object().Name());
        c.dirty = false;
        if (!c.trigger && c.body) return;  // part of its body's shape
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        int flags = c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setCollisionFlags(flags);
        // Static solids sleep, as Bullet's own static bodies do, so resting items cost nothing;
        // triggers stay awake to keep seeing sleeping items inside them.
        if (c.body || c.trigger)
            c.object->setActivationState(DISABLE_DEACTIVATION);
        else
            c.object->setActivationState(ISLAND_SLEEPING);
        c.awake = false;
        c.object->setFriction(settings.staticFriction);
        c.object->setUserIndex(kColliderRole);
        c.object->setUserPointer(&c);
        c.object->setWorldTransform(ColliderPose(*c.comp));
        world.addCollisionObject(c.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    }

    btCollisionShape* BuildShape(BodyEntry& b, const btTransform& node) {
        b.layers = 0;
        for (ColliderEntry* c : b.attached)
            if (!c->trigger) {
                b.solids.push_back(c);
                b.layers |= c->layers;
            }
        b.offset.setIdentity();
        if (b.solids.empty()) {
            b.empty = std::make_unique<btEmptyShape>();
            return b.empty.get();
        }
        if (b.solids.size() == 1) {
            b.offset = node.inverse() * ColliderPose(*b.solids[0]->comp);
            return b.solids[0]->shape.get();
        }
        b.compound = std::make_unique<btCompoundShape>();
        for (ColliderEntry* c : b.solids)
            b.compound->addChildShape(node.inverse() * ColliderPose(*c->comp), c->shape.get());
        return b.compound.get();
    }

    void BuildBody(BodyEntry& b) {
        Unbuild(b);
        const PhysicsBody& p = *b.comp;
        b.kinematic = p.IsKinematic();
        b.nodeSeen = 0;
        const btTransform node = NodePose(p.Node());
        btCollisionShape* shape = BuildShape(b, node);
        const float mass = b.kinematic ? 0.0f : p.Mass();
        btVector3 inertia(0, 0, 0);
        if (!b.kinematic) {
            if (b.solids.empty())
                inertia = btVector3(1, 1, 1) * mass * 0.1f;
            else
                shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_friction = p.Friction();
        info.m_rollingFriction = 0.02f;
        info.m_spinningFriction = 0.02f;
        info.m_linearDamping = DampingFromDrag(p.Drag());
        info.m_angularDamping = DampingFromDrag(p.AngularDrag());
        info.m_startWorldTransform = node * b.offset;
        b.rigid = std::make_unique<btRigidBody>(info);
        btRigidBody& r = *b.rigid;
        r.setUserIndex(kBodyRole);
        r.setUserPointer(&b);
        int flags = r.getCollisionFlags();
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.solids.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        r.setCollisionFlags(flags);
        if (b.kinematic) r.setActivationState(DISABLE_DEACTIVATION);
        const glm::bvec3 locks = p.RotationLocks();
        r.setAngularFactor(btVector3(locks.x ? 0.0f : 1.0f, locks.y ? 0.0f : 1.0f, locks.z ? 0.0f : 1.0f));
        if (!p.UseGravity()) r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        world.addRigidBody(&r, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        if (!p.UseGravity()) r.setGravity(btVector3(0, 0, 0));
        if (!b.kinematic) {
            r.setLinearVelocity(ToBt(p.velocity_));
            r.setAngularVelocity(ToBt(p.angularVelocity_) * r.getAngularFactor());
            if (!b.solids.empty()) {
                // Small fast items must not tunnel through a floor in one step.
                btVector3 lo, hi;
                shape->getAabb(btTransform::getIdentity(), lo, hi);
                const btVector3 size = hi - lo;
                const float smallest = std::min({size.x(), size.y(), size.z()});
                r.setCcdMotionThreshold(0.5f * smallest);
                r.setCcdSweptSphereRadius(0.4f * smallest);
            }
        }
        b.written = node;
        b.rigidWritten = r.getWorldTransform();
        b.dirty = false;
        Listen(b);
    }

    // A collider's shape follows its object's world scale (a scale tween, a parent's): one
    // whose scale changed since it was built is built again. A trigger is an object of its
    // own; a solid is part of its body's shape, so the body is rebuilt with it.
    // A node unchanged since its scale was last compared is skipped.
    void FollowScales() {
        for (auto& [serial, c] : colliders) {
            if (c->dirty) continue;
            const SceneNode& n = c->comp->Node();
            if (n.UnchangedSince(c->scaleSeen)) continue;
            c->scaleSeen = SceneNode::Now();
            if (SameScale(n.LossyScale(), c->scale)) continue;
            c->dirty = true;
            dirty = true;
            if (c->body && !c->trigger) Unbuild(*c->body);
        }
    }

    // Brings Bullet up to date with all changes since the last step, so several setters on one
    // component cost one rebuild. Bodies are resolved first, then colliders built, then bodies, as
    // each stage uses the result of the one before.
    void Flush(const PhysicsWorld* self) {
        if (!dirty) return;
        // Bodies came or went: colliders look for their body again. Done here, not when a
        // body leaves, because a body may leave from its destructor while its object dies.
        for (auto& [serial, c] : colliders)
            if (c->resolve) {
                c->resolve = false;
                Attach(*c, NearestBody(*c->comp, self));
            }
        for (auto& [serial, c] : colliders)
            if (c->dirty) BuildCollider(*c);
        for (auto& [serial, b] : bodies)
            if (b->dirty) BuildBody(*b);
        // No rebuilt body points at the old shapes any more, so they can be freed now and not
        // earlier.
        retired.clear();
        dirty = false;
    }

    // Kinematic bodies and colliders of their own follow their nodes; a simulated body whose
    // node was moved by hand is teleported there.
    // A node unchanged since its pose was last taken is skipped: it would give the same pose.
    void FollowNodes() {
        for (auto& [serial, b] : bodies) {
            if (!b->rigid) continue;
            const SceneNode& n = b->comp->Node();
            if (n.UnchangedSince(b->nodeSeen)) continue;
            b->nodeSeen = SceneNode::Now();
            const btTransform node = NodePose(n);
            if (b->kinematic) {
                const btTransform target = node * b->offset;
                if (!(target == b->rigid->getWorldTransform())) b->rigid->setWorldTransform(target);
            } else if (!NearPose(node, b->written)) {
                const btTransform target = node * b->offset;
                b->rigid->setWorldTransform(target);
                b->rigid->setInterpolationWorldTransform(target);
                b->rigid->activate(true);
                b->written = node;
            }
        }
        for (auto& [serial, c] : colliders) {
            if (!c->object) continue;
            bool moved = false;
            const SceneNode& n = c->comp->Node();
            if (!n.UnchangedSince(c->nodeSeen)) {
                c->nodeSeen = SceneNode::Now();
                const btTransform pose = ColliderPose(*c->comp);
                moved = !(pose == c->object->getWorldTransform());
                if (moved) c->object->setWorldTransform(pose);
            }
            // A moving static solid (a door) is awake while it moves, to push what sleeps.
            if (!c->body && !c->trigger && moved != c->awake) {
                c->object->setActivationState(moved ? ACTIVE_TAG : ISLAND_SLEEPING);
                c->awake = moved;
            }
        }
    }

    void WriteBack() {
        for (auto& [serial, b] : bodies) {
            if (!b->rigid || b->kinematic) continue;
            const btTransform& now = b->rigid->getWorldTransform();
            // A sleeping body keeps exactly the same transform, so its node is left alone.
            if (now == b->rigidWritten) continue;
            // Undoes the offset: a rigid body at (5, 1, 0) with offset (0, 1, 0) puts the node at
            // (5, 0, 0).
            const btTransform pose = now * b->offset.inverse();
            SceneNode& node = b->comp->Node();
            node.Position(ToGlm(pose.getOrigin()));
            node.Rotation(ToGlm(pose.getRotation()));
            b->written = pose;
            b->rigidWritten = now;
        }
    }

    // Finds the collider behind a contact point. Without a compound or a valid child index the
    // first solid is meant; a body without solids gives nullptr.
    static ColliderEntry* ColliderAt(const btCollisionObject* o, int childIndex) {
        if (o->getUserIndex() == kColliderRole)
            return static_cast<ColliderEntry*>(o->getUserPointer());
        auto* b = static_cast<BodyEntry*>(o->getUserPointer());
        if (b->solids.empty()) return nullptr;
        const bool inRange = b->compound && childIndex >= 0 &&
                             static_cast<std::size_t>(childIndex) < b->solids.size();
        return b->solids[inRange ? static_cast<std::size_t>(childIndex) : 0];
    }

    // Trigger manifolds are emptied after each scan, so Bullet's persistent points never make
    // an exit late: what is left next step is what overlaps next step.
    void Gather() {
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            const Side s0 = Describe(m->getBody0());
            const Side s1 = Describe(m->getBody1());
            const bool trigger = s0.trigger || s1.trigger;
            const bool unheard = Unheard(s0, s1);
            if (Interacts(s0, s1) && !unheard) {
                const float limit = trigger ? 0.0f : kSolidTouch;
                for (int j = 0; j < m->getNumContacts(); ++j) {
                    const btManifoldPoint& p = m->getContactPoint(j);
                    if (p.getDistance() >= limit) continue;
                    ColliderEntry* a = ColliderAt(m->getBody0(), p.m_index0);
                    ColliderEntry* b = ColliderAt(m->getBody1(), p.m_index1);
                    if (a && b) tracker.Add(*a->comp, a->serial, *b->comp, b->serial, trigger);
                }
            }
            if (trigger || unheard) m->clearManifold();
        }
    }

    // The receivers of a collider's notifications: on its object, and on its body's object
    // when it sits on a child.
    std::vector<ContactReceiver*> ReceiversOf(const Collider& c) const {
        std::vector<ContactReceiver*> out = c.Object().GetComponents<ContactReceiver>();
        const ColliderEntry* e = Find(c);
        // On the body's own object the receivers are already in the list, and adding them again
        // would make them hear each call twice.
        if (e && e->body && &e->body->comp->Object() != &c.Object()) {
            auto more = e->body->comp->Object().GetComponents<ContactReceiver>();
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }

    static void Tell(const std::vector<ContactReceiver*>& receivers, SceneNode& other, bool trigger,
                     bool enter) {
        for (ContactReceiver* r : receivers) {
            if (trigger && enter) r->OnTriggerEnter(other);
            if (trigger && !enter) r->OnTriggerExit(other);
            if (!trigger && enter) r->OnCollisionEnter(other);
            if (!trigger && !enter) r->OnCollisionExit(other);
        }
    }

    // A collider that left the world during an earlier call is skipped: it left silently.
    // Each side hears of the other by the layers the step was filtered with.
    void Notify(const ContactPair& p, bool enter) {
        const ColliderEntry* a = Live(p.first, p.a);
        const ColliderEntry* b = Live(p.second, p.b);
        if (!a || !b) return;
        const bool aHears = a->reports & b->layers;
        SceneNode& nodeA = p.a->Node();
        SceneNode& nodeB = p.b->Node();
        const auto toB = (b->reports & a->layers) ? ReceiversOf(*p.b) : std::vector<ContactReceiver*>{};
        if (aHears) Tell(ReceiversOf(*p.a), nodeB, p.trigger, enter);
        if (!Live(p.first, p.a) || !Live(p.second, p.b)) return;
        Tell(toB, nodeA, p.trigger, enter);
    }
};

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : impl_(std::make_unique<Impl>(settings)) {}

// Components can outlive the world. Clearing their links keeps their destructors and setters from
// calling into it; this runs while impl_ still exists.
PhysicsWorld::~PhysicsWorld() {
    for (auto& [serial, c] : impl_->colliders) c->comp->link_.world = nullptr;
    for (auto& [serial, b] : impl_->bodies) b->comp->link_.world = nullptr;
}

void PhysicsWorld::PhysicsStep(float dt) {
    const auto started = std::chrono::steady_clock::now();
    Impl& w = *impl_;
    w.FollowScales();
    w.Flush(this);
    w.ListenAgain();
    w.FollowNodes();
    w.world.stepSimulation(dt, 0);
    w.WriteBack();
    w.Gather();
    const ContactChanges changes = w.tracker.Finish();
    ++stepCount_;
    stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Everything above is settled: receivers may now disable or destroy what they like.
    for (const ContactPair& p : changes.exits) w.Notify(p, false);
    for (const ContactPair& p : changes.enters) w.Notify(p, true);
}

glm::vec3 PhysicsWorld::Gravity() const { return impl_->settings.gravity; }

void PhysicsWorld::Gravity(glm::vec3 g) {
    impl_->settings.gravity = g;
    impl_->world.setGravity(ToBt(g));
    // Bullet's own call passes over sleeping bodies, so live bodies that use gravity get the new
    // value here. It does not wake them.
    for (auto& [serial, b] : impl_->bodies)
        if (b->rigid && b->comp->UseGravity()) b->rigid->setGravity(ToBt(g));
}

std::size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::PairCount() const { return impl_->tracker.Pairs().size(); }

// Answers from the last finished step, with the colliders in either order. A pair that began to
// overlap since then is not seen yet.
bool PhysicsWorld::Touching(const Collider& a, const Collider& b) const {
    for (const ContactPair& p : impl_->tracker.Pairs())
        if ((p.a == &a && p.b == &b) || (p.a == &b && p.b == &a)) return true;
    return false;
}

void PhysicsWorld::Join(Collider& c) {
    if (c.link_.world == this) return;
    Impl& w = *impl_;
    // Given once and kept through leaving and rejoining, so a collider that is switched off and on
    // keeps its place in the notification order.
    if (c.link_.serial == 0) c.link_.serial = ++w.nextSerial;
    c.link_.world = this;
    auto entry = std::make_unique<ColliderEntry>();
    entry->comp = &c;
    entry->serial = c.link_.serial;
    ColliderEntry& e = *entry;
    w.colliders[e.serial] = std::move(entry);
    // Only marks the entry as dirty; the Bullet object is built at the next Flush.
    w.Attach(e, w.NearestBody(c, this));
}

void PhysicsWorld::Leave(Collider& c) {
    Impl& w = *impl_;
    c.link_.world = nullptr;
    const auto it = w.colliders.find(c.link_.serial);
    if (it == w.colliders.end()) return;
    ColliderEntry& e = *it->second;
    if (e.object) w.world.removeCollisionObject(e.object.get());
    if (e.body) {
        std::erase(e.body->attached, &e);
        // The body's shape still refers to this collider's, so the body leaves Bullet until it is
        // rebuilt without it.
        w.Unbuild(*e.body);
    }
    if (e.shape) w.retired.push_back(std::move(e.shape));
    // Without this the next Finish would report an exit for a collider that is gone.
    w.tracker.Forget(e.serial);
    w.colliders.erase(it);
}

void PhysicsWorld::Changed(Collider& c) {
    if (ColliderEntry* e = impl_->Find(c)) {
        e->dirty = true;
        // A solid is part of the body's shape, mass distribution and offset, so the whole body is
        // rebuilt.
        if (e->body) impl_->Unbuild(*e->body);
        impl_->dirty = true;
    }
}

// Reports the attachment as last resolved: a body that joined since then appears only after the
// next Flush.
PhysicsBody* PhysicsWorld::BodyOf(const Collider& c) const {
    const ColliderEntry* e = impl_->Find(c);
    return e && e->body ? e->body->comp : nullptr;
}

void PhysicsWorld::Join(PhysicsBody& b) {
    if (b.link_.world == this) return;
    Impl& w = *impl_;
    if (b.link_.serial == 0) b.link_.serial = ++w.nextSerial;
    b.link_.world = this;
    auto entry = std::make_unique<BodyEntry>();
    entry->comp = &b;
    entry->serial = b.link_.serial;
    w.bodies[entry->serial] = std::move(entry);
    w.dirty = true;
    // Colliders below it now move with it, unless a nearer body holds them.
    for (Collider* c : b.Object().GetComponentsInChildren<Collider>(true))
        if (ColliderEntry* e = w.Find(*c); e && c->link_.world == this) e->resolve = true;
}

void PhysicsWorld::Leave(PhysicsBody& b) {
    Impl& w = *impl_;
    b.link_.world = nullptr;
    const auto it = w.bodies.find(b.link_.serial);
    if (it == w.bodies.end()) return;
    BodyEntry& e = *it->second;
    // Saves the velocity into the component, so a simulated body that joins again goes on with it.
    w.Unbuild(e);
    // Its colliders' overlaps end silently, as if they had left with it.
    for (ColliderEntry* c : e.attached) {
        w.tracker.Forget(c->serial);
        // The entry is about to be freed, so no collider may keep pointing at it; the next Flush
        // looks for another body further up.
        c->body = nullptr;
        c->dirty = true;
        c->resolve = true;
    }
    w.bodies.erase(it);
}

void PhysicsWorld::Changed(PhysicsBody& b) {
    if (BodyEntry* e = impl_->Find(b)) impl_->Unbuild(*e);
}

glm::vec3 PhysicsWorld::VelocityOf(const PhysicsBody& b) const {
    const BodyEntry* e = impl_->Find(b);
    // Between a change and the next Flush there is no rigid body, and the velocity saved by
    // Unbuild answers instead.
    return e && e->rigid ? ToGlm(e->rigid->getLinearVelocity()) : b.velocity_;
}

glm::vec3 PhysicsWorld::AngularVelocityOf(const PhysicsBody& b) const {
    const BodyEntry* e = impl_->Find(b);
    return e && e->rigid ? ToGlm(e->rigid->getAngularVelocity()) : b.angularVelocity_;
}

void PhysicsWorld::SetLinearVelocity(PhysicsBody& b, glm::vec3 v) {
    BodyEntry* e = impl_->Find(b);
    // Nothing is lost while the body waits to be rebuilt: the component has stored the value and
    // BuildBody applies it to a simulated body.
    if (!e || !e->rigid || e->kinematic) return;
    e->rigid->setLinearVelocity(ToBt(v));
    // Setting zero does not wake a sleeping body, which is already at rest.
    if (glm::dot(v, v) > 0.0f) e->rigid->activate(true);
}

void PhysicsWorld::SetAngularVelocity(PhysicsBody& b, glm::vec3 w) {
    BodyEntry* e = impl_->Find(b);
    if (!e || !e->rigid || e->kinematic) return;
    // The solver honours the locks; a velocity set by hand must too.
    e->rigid->setAngularVelocity(ToBt(w) * e->rigid->getAngularFactor());
    if (glm::dot(w, w) > 0.0f) e->rigid->activate(true);
}

void PhysicsWorld::AddImpulse(PhysicsBody& b, glm::vec3 impulse) {
    BodyEntry* e = impl_->Find(b);
    // Both are checked because the component may have become kinematic since the last build.
    if (!e || e->kinematic || b.IsKinematic()) return;
    if (!e->rigid) {
        // The change goes into the stored velocity, which BuildBody applies: an impulse of 6 on a
        // mass of 2 adds 3 m/s.
        b.velocity_ += impulse / b.Mass();
        return;
    }
    // Applied at the centre of mass, so it adds no spin.
    e->rigid->applyCentralImpulse(ToBt(impulse));
    e->rigid->activate(true);
}

bool PhysicsWorld::IsSleeping(const PhysicsBody& b) const {
    const BodyEntry* e = impl_->Find(b);
    // Kinematic bodies are built with sleeping disabled, and a body waiting to be rebuilt has no
    // rigid, so both report false.
    return e && e->rigid && e->rigid->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace platform
