/*
 * Runs the game loop and owns its objects, components, routines and scene changes. Step moves the
 * clock on, then runs posted calls, input, pending Starts, fixed steps, Update, routines,
 * LateUpdate, drawing, end-of-frame routines, destroys and scene loads in that order. Components
 * sit in numbered slots whose state is mirrored in bit arrays, so a pass finds its calls by
 * scanning words. Ended components and routines leave empty places, closed between passes so that
 * indices hold while hooks run. Requests made by game code, such as Destroy, LoadScene or injected
 * input, are queued and take effect at a fixed point of a frame.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <fstream>

#include "engine/store/Content.h"
#include "engine/base/Input.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Time.h"
#include "engine/time/detail/RoutineState.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// Shared so that a version number handed to one engine is not handed to another; a cache keyed on
// it cannot mistake one engine's hierarchy for another's.
uint64_t g_structureVersions = 0;  // shared by every engine of the process
constexpr int kMaxFixedStepsPerFrame = 8;
// A microsecond of slack, so that rounding in the summed times does not push a step or a wait into
// the following frame.
constexpr double kTimeEpsilon = 1e-6;

// Word i / 64, bit i % 64: i = 70 is bit 6 of word 1. None of these three helpers grows the
// vector, so the word must exist already.
void SetBit(std::vector<uint64_t>& bits, size_t i) { bits[i >> 6] |= uint64_t{1} << (i & 63); }
void ClearBit(std::vector<uint64_t>& bits, size_t i) { bits[i >> 6] &= ~(uint64_t{1} << (i & 63)); }
bool TestBit(const std::vector<uint64_t>& bits, size_t i) { return bits[i >> 6] >> (i & 63) & 1; }
}  // namespace

// Pointer and back-key state as the game sees it. Injected events wait in the queues until Apply,
// once per frame, turns them into flags that stay put for the rest of that frame.
struct Engine::InputState {
    struct Injected {
        Input::PointerEvent event;
        Vec2 position;
    };
    std::vector<Injected> pending;
    std::vector<bool> pendingBack;
    bool down = false, up = false, held = false;
    Vec2 position;
    bool backDown = false, backHeld = false;

    // One press or release reaches the game per frame, so a tap needs two frames.
    void Apply() {
        // The down and up flags last one frame, while held carries over to the next.
        down = up = false;
        backDown = false;
        while (!pending.empty()) {
            Injected e = pending.front();
            if (e.event == Input::PointerEvent::Press) {
                // The event stays at the front for the next frame, and whatever follows it waits
                // too, so order is kept. Press, move, release gives down and the moved position in
                // one frame, then up in the next.
                if (down || up) break;
                position = e.position;
                // A press while already held is no new press: down stays false, so the loop goes
                // on to later events in the same frame.
                down = !held;
                held = true;
            } else if (e.event == Input::PointerEvent::Release) {
                if (down || up) break;
                position = e.position;
                // A release with nothing held moves the position but reports no up.
                up = held;
                held = false;
            } else {
                position = e.position;
            }
            pending.erase(pending.begin());
        }
        // One key event per frame, for the same reason as with the pointer; a repeated press keeps
        // backHeld without raising backDown again.
        if (!pendingBack.empty()) {
            bool pressed = pendingBack.front();
            pendingBack.erase(pendingBack.begin());
            backDown = pressed && !backHeld;
            backHeld = pressed;
        }
    }
};

// Components in creation order, null where one left; found by creation number.
struct Engine::ComponentList {
    std::vector<Component*> members;
    // Runs parallel to members and keeps its number where a member has become null, so the binary
    // search in Remove still works across holes.
    std::vector<uint64_t> seqs;
    size_t holes = 0;

    // Must be called in rising creationSeq order, since appending is what keeps seqs sorted.
    void Add(Component* c) {
        members.push_back(c);
        seqs.push_back(c->creationSeq);
    }
    bool Remove(Component* c) {
        auto at = std::lower_bound(seqs.begin(), seqs.end(), c->creationSeq);
        if (at == seqs.end() || *at != c->creationSeq) return false;
        size_t i = static_cast<size_t>(at - seqs.begin());
        // A hole still has its number, so a component dropped earlier is found here as null and
        // reported as not removed.
        if (members[i] != c) return false;
        Drop(i);
        return true;
    }
    void Drop(size_t i) {
        members[i] = nullptr;
        ++holes;
    }
    // Only between passes over the list.
    void Compact() {
        // Survivors slide down in order: members A, null, C with numbers 1, 2, 3 become A, C with
        // 1, 3.
        size_t kept = 0;
        for (size_t k = 0; k < members.size(); ++k)
            if (members[k]) {
                members[kept] = members[k];
                seqs[kept] = seqs[k];
                ++kept;
            }
        members.resize(kept);
        seqs.resize(kept);
        holes = 0;
    }
};

// The components of one exact dynamic type; base-class queries gather several buckets through
// TypeQuery.
struct Engine::TypeBucket : ComponentList {
    explicit TypeBucket(std::type_index t) : type(t) {}
    std::type_index type;
    // Members that are not null; members.size() equals live plus holes.
    size_t live = 0;
    Component* Sample() const {
        for (Component* c : members)
            if (c) return c;
        return nullptr;
    }
};

// Remembers, for one queried type, which buckets answer to it, so that the test in isA runs once
// per bucket and not once per component.
struct Engine::TypeQuery {
    bool (*isA)(Component*) = nullptr;
    std::vector<TypeBucket*> matching;
    std::vector<TypeBucket*> undecided;  // empty when first seen: decided at their first member
    // Buckets below this index have already been taken into undecided or beyond; buckets are
    // appended, so those from here on are new.
    size_t bucketsSeen = 0;
    std::vector<Component*> merged;      // several matching types, merged in creation order
    // The all-ones start value marks the merged list as not built yet.
    uint64_t mergedVersion = ~uint64_t{0};
};

struct Engine::TimedRoutine {
    double wake;     // game time from which the wait may be over
    uint32_t order;  // the routine's place in the start-order list
};

namespace {
// The wheel of timed routines: slots of 1/120 s, 256 of them around the clock;
// a wait longer than a turn stays in its slot and is passed over until due.
constexpr double kWheelSlotsPerSecond = 120.0;
constexpr int64_t kWheelSlots = 256;  // a power of two: slots are found by masking
// The cast rounds towards zero, so a negative fraction needs one less: t = 0.5 gives slot 60,
// while t = -0.001 gives s = -0.12, whole = 0 and slot -1. Such times occur when a zero wait
// starts at time 0 and its wake is moved slightly earlier.
int64_t WheelSlotOf(double t) {
    const double s = t * kWheelSlotsPerSecond;
    const auto whole = static_cast<int64_t>(s);
    return whole - (s < static_cast<double>(whole));  // rounded down, without a libm call
}
}  // namespace

Engine::Engine() : input(std::make_unique<InputState>()) {
    // Engines stack: the newest is current, and its destructor puts the earlier one back, so they
    // must be destroyed in reverse order of creation.
    previous = g_current;
    g_current = this;
    OnHierarchyChanged();
}

Engine::~Engine() {
    // Routines first: their frames may hold handles into the objects.
    for (RoutineState* r : routines) {
        if (!r) continue;
        r->stopped = true;
        // DestroyFrame puts off its work while a routine counts as running, so the flag is cleared
        // first to end the frame now.
        r->running = false;
        r->DestroyFrame();
        // Clears the list head, so that the component is not left pointing at a record that has
        // gone back to the pool.
        if (r->owner) r->owner->routines = nullptr;
        r->owner = nullptr;
        RoutineState::Release(r);
    }
    routines.clear();
    passing.clear();
    wheel.clear();
    buildDepth = 1;  // no lifecycle calls while tearing down
    // OnDestroy runs over the trees before roots.clear() frees them, so a hook can still reach
    // other objects. Setting bRemoved first keeps a component from being told twice.
    for (auto& root : roots) {
        root->ForEachInTree(
            [](Object* o) {
                for (auto& c : o->componentList)
                    if (c->bAwoken && !c->bRemoved) {
                        c->bRemoved = true;
                        c->OnDestroy();
                    }
            },
            true);
    }
    // Objects go before systems, and g_current changes last, so destructors run here still find
    // this engine and its systems.
    roots.clear();
    systems.clear();
    g_current = previous;
}

void Engine::OnHierarchyChanged() { structureVersion = ++g_structureVersions; }

// Needs a living engine, as it dereferences the pointer unchecked; Current gives null when there
// is none.
Engine& Engine::Get() { return *g_current; }
Engine* Engine::Current() { return g_current; }

// --- frames ---

void Engine::Step() {
    ++frame;
    if (bRealTime) {
        uint64_t now = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                  std::chrono::steady_clock::now().time_since_epoch())
                                                  .count());
        // The first real-time frame has no earlier reading to measure from, so it takes the fixed
        // stepDelta.
        double d = lastRealTicks ? (now - lastRealTicks) / 1e6 : stepDelta;
        lastRealTicks = now;
        delta = static_cast<float>(std::min(d, 1.0 / 3.0));  // a long stall does not leap the game ahead
    } else {
        delta = stepDelta;
    }
    time += delta;

    std::vector<std::function<void()>> calls;
    // Swapped out first: a posted call that posts again lands in the new list and runs next frame,
    // without disturbing this loop.
    calls.swap(posted);
    for (auto& call : calls) call();

    input->Apply();
    ForEachSystem([&](System& s) { s.OnInput(); });
    // Components queued so far get Start before their first FixedUpdate; the flush after the fixed
    // steps does the same before Update for those queued meanwhile.
    FlushStarts();

    fixedAccumulator += delta;
    int steps = 0;
    // Runs as many fixed steps as the saved-up time covers and carries the rest over. Were the
    // fixed step 0.02 s, a 0.05 s frame would run two and leave 0.01 s.
    while (fixedAccumulator + kTimeEpsilon >= Time::kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator -= Time::kFixedDeltaTime;
        ++steps;
        CallEach<&Component::FixedUpdate, &Component::bNoFixedUpdate>(fixedUpdateBits);
        ForEachSystem([&](System& s) { s.OnFixedStep(Time::kFixedDeltaTime); });
    }
    // At the limit of eight the remaining backlog is dropped, so one slow frame does not burden
    // the next ones with catching up.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator = 0;

    FlushStarts();
    CallEach<&Component::Update, &Component::bNoUpdate>(updateBits);
    RunRoutines(false);
    ForEachSystem([&](System& s) { s.OnAnimate(); });
    CallEach<&Component::LateUpdate, &Component::bNoLateUpdate>(lateUpdateBits);
    ForEachSystem([&](System& s) { s.OnLateUpdate(); });
    ForEachSystem([&](System& s) { s.OnDraw(); });
    RunRoutines(true);
    ForEachSystem([&](System& s) { s.OnEndFrame(); });
    // Destroys wait until here, so an object destroyed during the frame stays usable through
    // drawing. They run before the scene load, which then builds on a tidied list.
    RunDestroys();
    RunSceneLoad();
    // Compacts when over half the slots are empty: 300 removed of 500 slots qualifies, 300 of 700
    // does not. It moves slots, so it must stay outside every CallEach pass.
    if (removedComponents > 256 && removedComponents * 2 > allComponents.size()) CompactComponents();
}

// One per-frame hook on every started, active and enabled component whose
// hook is its own, in creation order; components added meanwhile wait for the
// next frame. The bits are read afresh at every step, so a call that enables,
// disables or ends a component further on is seen by this pass.
template <void (Component::*Hook)(), bool Component::*Unused>
void Engine::CallEach(std::vector<uint64_t>& hookBits) {
    // The count is taken once, which is what makes newcomers wait. The vectors may still grow
    // during a hook, so they are indexed afresh rather than held by pointer or iterator.
    const size_t n = allComponents.size();
    for (size_t k = 0, words = (n + 63) / 64; k < words; ++k) {
        // Masks off slots past n in the last word: with n = 70, word 1 has 6 slots and the mask is
        // 63. A full word takes the other branch, since shifting by 64 is undefined.
        uint64_t ahead = n - k * 64 >= 64 ? ~uint64_t{0} : (uint64_t{1} << (n - k * 64)) - 1;
        for (;;) {
            const uint64_t due = callableBits[k] & hookBits[k] & ahead;
            if (!due) break;
            const unsigned b = static_cast<unsigned>(std::countr_zero(due));
            // Drops this bit and those below it, so the pass only moves forward: b = 5 clears bits
            // 0 to 5. For b = 63 the shift yields 0, and 0 - 1 clears the whole word.
            ahead &= ~((uint64_t{2} << b) - 1);
            const size_t i = k * 64 + b;
            // The components ahead, then their objects (whose transforms most
            // hooks touch), are fetched while this one runs.
            if (i + 32 < n) __builtin_prefetch(allComponents[i + 32]);
            if (i + 16 < n)
                if (Component* next = allComponents[i + 16]) __builtin_prefetch(&next->owner->localPosition);
            // Not null: ForgetComponent clears a slot's bits together with its pointer.
            Component* c = allComponents[i];
            (c->*Hook)();
            // Still in its slot means still alive: the base hook ran, so it never needs calling.
            if (allComponents[i] == c && c->*Unused) ClearBit(hookBits, i);
        }
    }
}

void Engine::StepFrames(int count) {
    for (int i = 0; i < count; ++i) Step();
}

void Engine::StepSeconds(float seconds) {
    // Pulled back a little so that rounding in the summed deltas does not cost an extra frame;
    // zero or negative seconds run none.
    double end = time + seconds - kTimeEpsilon;
    while (time < end) Step();
}

void Engine::FlushStarts() {
    // A Start may create components that need Start too, so batches repeat until the queue is
    // empty. After 64 rounds the rest stay queued for the next flush, which keeps an endless chain
    // from hanging the frame.
    for (int guard = 0; guard < 64 && !pendingStarts.empty(); ++guard) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStarts);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared even if Start is not called now, so that a component found inactive here can
            // be queued again later; QueueStart refuses one whose flag is set.
            c->bStartQueued = false;
            if (c->bStarted || c->bRemoved || !c->isActiveAndEnabled()) continue;
            // Set before the call, so that nothing done inside Start can queue it a second time.
            c->bStarted = true;
            RefreshCallable(c);
            c->Start();
        }
    }
}

void Engine::RegisterComponent(Component* c) {
    c->creationSeq = ++componentSeq;
    c->slot = static_cast<uint32_t>(allComponents.size());
    allComponents.push_back(c);
    // One word serves 64 slots, so the 65th component adds the second. The four arrays grow
    // together, since CallEach combines their words by index.
    if (allComponents.size() > callableBits.size() * 64)
        for (auto* bits : {&callableBits, &updateBits, &lateUpdateBits, &fixedUpdateBits}) bits->push_back(0);
    // Every hook counts as its own until a pass finds the base one ran.
    for (auto* bits : {&updateBits, &lateUpdateBits, &fixedUpdateBits}) SetBit(*bits, c->slot);
    // The dynamic type is needed, so this must run after the component is fully constructed;
    // inside a base constructor typeid would name the base.
    const std::type_index type(typeid(*c));
    TypeBucket*& bucket = bucketOf[type];
    if (!bucket) {
        buckets.push_back(std::make_unique<TypeBucket>(type));
        bucket = buckets.back().get();
    }
    bucket->Add(c);
    ++bucket->live;
    // Outdates the merged lists kept by ComponentsOfType.
    ++componentsVersion;
    OnHierarchyChanged();
}

void Engine::RefreshCallable(Component* c) {
    // An unregistered component has slot 0 by default, which may belong to another, so the pointer
    // is compared as well as the range.
    if (c->slot >= allComponents.size() || allComponents[c->slot] != c) return;
    // The bit stands for four flags together and must be refreshed whenever one of them changes,
    // or CallEach goes by the old state.
    if (c->bStarted && c->bEnabled && !c->bRemoved && c->bOwnerActive) SetBit(callableBits, c->slot);
    else ClearBit(callableBits, c->slot);
}

void Engine::ForgetComponent(Component* c) {
    ++componentsVersion;
    OnHierarchyChanged();
    if (c->slot < allComponents.size() && allComponents[c->slot] == c) {
        // Emptied rather than erased, so that the slots of other components and a pass under way
        // keep their indices.
        allComponents[c->slot] = nullptr;
        ++removedComponents;
        for (auto* bits : {&callableBits, &updateBits, &lateUpdateBits, &fixedUpdateBits}) ClearBit(*bits, c->slot);
    }
    // typeid needs the whole object, so the destroy functions below call this before the component
    // is deleted.
    auto found = bucketOf.find(std::type_index(typeid(*c)));
    if (found == bucketOf.end()) return;
    TypeBucket& b = *found->second;
    // False when the component was dropped before, so live falls once per component.
    if (!b.Remove(c)) return;
    --b.live;
    // Compacts once holes exceed both 32 and the living members: 40 holes among 30 living
    // qualifies, among 100 they do not.
    if (b.holes > 32 && b.holes > b.live) b.Compact();
}

// Returns a list owned by the engine, in creation order. With one matching type it is the bucket's
// own list, where removed components show as null, so callers must skip nulls. Adding or removing
// components can change or move the list under a caller still walking it.
const std::vector<Component*>& Engine::ComponentsOfType(std::type_index query, bool (*isA)(Component*)) const {
    static const std::vector<Component*> none;
    std::unique_ptr<TypeQuery>& slot = queries[query];
    if (!slot) {
        slot = std::make_unique<TypeQuery>();
        slot->isA = isA;
    }
    TypeQuery& q = *slot;
    // A type is decided once, from any component of it: every one gives the same answer.
    for (; q.bucketsSeen < buckets.size(); ++q.bucketsSeen) q.undecided.push_back(buckets[q.bucketsSeen].get());
    for (size_t i = 0; i < q.undecided.size();) {
        TypeBucket* b = q.undecided[i];
        Component* sample = b->live ? b->Sample() : nullptr;
        // With no living member to test, the bucket stays undecided until a later query.
        if (!sample) {
            ++i;
            continue;
        }
        if (q.isA(sample)) {
            q.matching.push_back(b);
            q.mergedVersion = ~uint64_t{0};
        }
        // The last entry takes this place and i stays put, so that the moved one is examined next.
        q.undecided[i] = q.undecided.back();
        q.undecided.pop_back();
    }
    if (q.matching.empty()) return none;
    if (q.matching.size() == 1) return q.matching.front()->members;
    // Rebuilt only after a component came or went; otherwise the earlier merge is returned as it
    // is.
    if (q.mergedVersion != componentsVersion) {
        q.merged.clear();
        for (const TypeBucket* b : q.matching)
            for (Component* c : b->members)
                if (c) q.merged.push_back(c);
        std::sort(q.merged.begin(), q.merged.end(),
                  [](const Component* a, const Component* b) { return a->creationSeq < b->creationSeq; });
        q.mergedVersion = componentsVersion;
    }
    return q.merged;
}

void Engine::QueueStart(Component* c) {
    if (c->bStartQueued || c->bStarted) return;
    c->bStartQueued = true;
    pendingStarts.emplace_back(c);
}

// Closes the holes of removed components, keeping creation order and bits;
// between passes only.
void Engine::CompactComponents() {
    std::vector<uint64_t>* const lists[] = {&callableBits, &updateBits, &lateUpdateBits, &fixedUpdateBits};
    // Rounded up to whole words: 130 slots with 60 removed leave 70 components, and (70 + 63) / 64
    // = 2 words.
    const size_t words = (allComponents.size() - removedComponents + 63) / 64;
    std::vector<uint64_t> kept[std::size(lists)];
    for (auto& bits : kept) bits.assign(words, 0);
    size_t next = 0;
    for (size_t i = 0; i < allComponents.size(); ++i) {
        Component* c = allComponents[i];
        if (!c) continue;
        for (size_t l = 0; l < std::size(lists); ++l)
            if (TestBit(*lists[l], i)) SetBit(kept[l], next);
        c->slot = static_cast<uint32_t>(next);
        // Writing in place is sound because next never passes i; the slot is updated too, as
        // RefreshCallable and ForgetComponent find the component by it.
        allComponents[next++] = c;
    }
    allComponents.resize(next);
    for (size_t l = 0; l < std::size(lists); ++l) lists[l]->swap(kept[l]);
    removedComponents = 0;
}

// --- routines ---

void Engine::UnlinkFromOwner(RoutineState& r) {
    if (!r.owner) return;
    // A record without a predecessor is the head of the list, so the owner's own pointer moves on
    // instead.
    if (r.prevOfOwner) r.prevOfOwner->nextOfOwner = r.nextOfOwner;
    else r.owner->routines = r.nextOfOwner;
    if (r.nextOfOwner) r.nextOfOwner->prevOfOwner = r.prevOfOwner;
    r.prevOfOwner = r.nextOfOwner = nullptr;
    r.owner = nullptr;
}

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    // Takes the coroutine frame over from the Routine; an empty one gives an empty handle.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineState* state = RoutineState::Acquire();
    state->handle = h;
    state->owner = owner;
    state->nextOfOwner = owner->routines;
    if (owner->routines) owner->routines->prevOfOwner = state;
    owner->routines = state;
    // A record's order is its index in routines; the bit arrays and wheel entries refer to it by
    // that number.
    state->order = static_cast<uint32_t>(routines.size());
    routines.push_back(state);
    if (routines.size() > polledBits.size() * 64) {
        polledBits.push_back(0);
        dueBits.push_back(0);
    }
    h.promise().state = state;
    // Made before the first step, because a routine that ends in that step has its record released
    // by PlaceRoutine.
    RoutineHandle handle = state->MakeHandle();
    // Looked at by the pass under way, as a routine started inside it always was.
    if (inRoutinePass) passing.push_back(state);
    ResumeRoutine(*state);
    // Inside a pass the record was added to passing and the pass will place it; placing it here as
    // well would free a finished one twice.
    if (!inRoutinePass) PlaceRoutine(*state);
    return handle;
}

void Engine::StartChildRoutine(RoutineState* parent, Routine child) {
    parent->kind = WaitKind::Child;
    parent->waitFrame = frame;
    parent->child.Reset();
    // Without an owner no child starts, and the emptied handle does not keep that of an earlier
    // child.
    if (!parent->owner) return;
    parent->child = StartRoutine(parent->owner, std::move(child));
}

void Engine::ResumeRoutine(RoutineState& r) {
    if (!r.handle || r.Finished()) return;
    r.running = true;
    // Forgets the previous wait, so the step leaves behind only what it asks for; None is then
    // treated like NextFrame.
    r.kind = WaitKind::None;
    r.handle.resume();
    // Cleared before DestroyFrame, which otherwise defers. Finished also covers a routine that
    // stopped itself during the step.
    r.running = false;
    if (r.handle.done()) r.done = true;
    if (r.Finished()) r.DestroyFrame();
}

void Engine::StopRoutine(const RoutineHandle& handle) {
    RoutineState* s = handle.Get();
    if (!s) return;
    // The frame goes at once, but the record keeps its place until its next turn in a pass. For a
    // timed wait that is when the wheel hands it over.
    s->stopped = true;
    s->DestroyFrame();  // deferred while the routine is inside its own step
}

void Engine::StopRoutines(Component* owner) {
    for (RoutineState* r = owner->routines; r; r = r->nextOfOwner)
        if (!r->Finished()) {
            r->stopped = true;
            r->DestroyFrame();
        }
}

void Engine::ReleaseRoutinesOf(Component* owner) {
    for (RoutineState* r = owner->routines; r;) {
        RoutineState* next = r->nextOfOwner;
        r->stopped = true;
        r->DestroyFrame();
        // Unlike StopRoutines, this also cuts the link back, so records awaiting their turn do not
        // refer to an owner that is going away.
        r->owner = nullptr;
        r->prevOfOwner = r->nextOfOwner = nullptr;
        r = next;
    }
    owner->routines = nullptr;
}

// A finished routine's record goes back to the pool; its place stays empty
// until the list is compacted.
void Engine::FreeRoutine(RoutineState& r) {
    // PlaceRoutine calls this when the record has no wheel entry left, so its order can be given
    // up without a stale entry naming it.
    r.DestroyFrame();
    ClearBit(polledBits, r.order);
    routines[r.order] = nullptr;
    ++routineHoles;
    UnlinkFromOwner(r);
    RoutineState::Release(&r);
}

// After its turn: a routine waiting on time sleeps in the wheel until due; any
// other wait is looked at every pass; a finished one is let go.
void Engine::PlaceRoutine(RoutineState& r) {
    if (r.Finished()) {
        FreeRoutine(r);
    } else if (r.kind == WaitKind::Time) {
        ClearBit(polledBits, r.order);
        // Two epsilons early, while the test in RunRoutines allows one, so the wheel does not
        // deliver late. One delivered too early fails that test and is placed here again.
        double wake = r.waitStart + r.waitSeconds - 2 * kTimeEpsilon;
        if (wheel.empty()) wheel.resize(kWheelSlots);
        // Slots wrap by masking: a 3 s wait from time 0 has slot 359, stored at 359 & 255 = 103.
        // The lower bound keeps a wake already past out of slots that would not be visited for
        // another turn.
        int64_t slot = std::max(WheelSlotOf(wake), wheelDone + 1);  // never behind the hand
        wheel[static_cast<size_t>(slot) & (kWheelSlots - 1)].push_back({wake, r.order});
    } else {
        SetBit(polledBits, r.order);
    }
}

// Closes the holes of ended routines, keeping start order; between passes only.
void Engine::CompactRoutines() {
    // Maps old orders to new ones, because wheel entries hold the number and not the record.
    std::vector<uint32_t> moved(routines.size());
    std::vector<uint64_t> polled((routines.size() - routineHoles + 63) / 64);
    uint32_t kept = 0;
    for (size_t i = 0; i < routines.size(); ++i) {
        RoutineState* r = routines[i];
        if (!r) continue;
        moved[i] = kept;
        if (TestBit(polledBits, i)) SetBit(polled, kept);
        r->order = kept;
        routines[kept++] = r;
    }
    routines.resize(kept);
    polledBits.swap(polled);
    dueBits.assign(polledBits.size(), 0);
    for (auto& slot : wheel)
        for (TimedRoutine& t : slot) t.order = moved[t.order];
    routineHoles = 0;
}

void Engine::RunRoutines(bool endOfFrame) {
    // Before drawing, the timed routines that may be due join this pass.
    if (!endOfFrame) {
        // The slots from the last pass's to this time's, each once at most.
        const int64_t now = WheelSlotOf(time);
        if (!wheel.empty() && now > wheelDone) {
            // At most one turn is scanned: with wheelDone = 10 and now = 400 it runs from 145 to
            // 400, 256 slots, each visited once.
            for (int64_t s = std::max(wheelDone + 1, now - kWheelSlots + 1); s <= now; ++s) {
                std::vector<TimedRoutine>& slot = wheel[static_cast<size_t>(s) & (kWheelSlots - 1)];
                size_t kept = 0;
                for (const TimedRoutine& t : slot) {
                    // Entries whose time lies in a later turn share the slot and are kept.
                    if (t.wake <= time) SetBit(dueBits, t.order);
                    else slot[kept++] = t;
                }
                slot.resize(kept);
            }
        }
        wheelDone = std::max(wheelDone, now - 1);  // this time's slot may hold later waits still
    }
    // The routines of this pass in start order: every polled one and the due ones.
    passing.clear();
    for (size_t k = 0; k < polledBits.size(); ++k) {
        // Due bits are used up here, so a timed routine joins one pass; taking the lowest bit
        // first gives start order.
        uint64_t bits = polledBits[k] | dueBits[k];
        dueBits[k] = 0;
        for (; bits; bits &= bits - 1) passing.push_back(routines[k * 64 + static_cast<size_t>(std::countr_zero(bits))]);
    }
    inRoutinePass = true;
    // The size is read each time round, as routines started by a step are appended and get their
    // turn in this same pass.
    for (size_t i = 0; i < passing.size(); ++i) {
        // Records and frames of the turns ahead are fetched while this one runs.
        if (i + 16 < passing.size()) __builtin_prefetch(passing[i + 16]);
        if (i + 8 < passing.size())
            if (void* frameAhead = passing[i + 8]->handle.address()) __builtin_prefetch(frameAhead);
        RoutineState& r = *passing[i];
        if (!r.Finished()) {
            bool ready = false;
            // A wait begun in this frame is not answered in it, however short it is.
            bool later = frame > r.waitFrame;
            switch (r.kind) {
                case WaitKind::EndOfFrame: ready = endOfFrame; break;
                case WaitKind::None:
                case WaitKind::NextFrame: ready = !endOfFrame && later; break;
                case WaitKind::Time: ready = !endOfFrame && later && time - r.waitStart + kTimeEpsilon >= r.waitSeconds; break;
                // An empty condition makes Until wait without end, while the While case below goes
                // on at the next frame.
                case WaitKind::Until: ready = !endOfFrame && later && r.condition && r.condition(); break;
                case WaitKind::While: ready = !endOfFrame && later && !(r.condition && r.condition()); break;
                // No frame test here. A child comes after its parent in start order, so one that
                // ends during its own turn is noticed by the parent in a later pass.
                case WaitKind::Child: ready = !endOfFrame && !r.child.IsRunning(); break;
            }
            if (ready) ResumeRoutine(r);
        }
        PlaceRoutine(r);
    }
    inRoutinePass = false;
    passing.clear();
    // Needs more than 64 holes making up over a quarter of the list: 100 of 300 qualifies, 100 of
    // 500 does not.
    if (routineHoles > 64 && routineHoles * 4 > routines.size()) CompactRoutines();
}

// --- objects ---

Object* Engine::CreateObject(std::string name, Object* parent) {
    auto obj = std::make_unique<Object>(std::move(name));
    Object* raw = obj.get();
    if (parent) {
        raw->parentObj = parent;
        parent->childList.push_back(std::move(obj));
        // The new object may sit under an inactive parent, so its inherited state has to be worked
        // out. Ownership lies with the parent's child list, or with roots; the returned pointer is
        // borrowed.
        raw->RefreshActiveInHierarchy();
    } else {
        roots.push_back(std::move(obj));
    }
    OnHierarchyChanged();
    return raw;
}

void Engine::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    // Held through a Ref, so a request for something that is already gone by then does nothing. A
    // negative delay counts as zero.
    destroys.push_back({Ref<Object>(object), {}, time + std::max(0.0f, delaySeconds)});
}

void Engine::Destroy(Component* component, float delaySeconds) {
    if (!component) return;
    destroys.push_back({{}, Ref<Component>(component), time + std::max(0.0f, delaySeconds)});
}

void Engine::RunDestroys() {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& d : destroys) (d.at <= time + kTimeEpsilon ? due : later).push_back(d);
    // The queue is replaced before any hook runs, so a Destroy called from OnDestroy waits for the
    // next frame.
    destroys.swap(later);
    for (auto& d : due) {
        if (Object* o = d.object.get()) DestroyNow(o);
        if (Component* c = d.component.get()) DestroyComponentNow(c);
    }
}

void Engine::DestroyComponentNow(Component* c) {
    if (!c || c->bRemoved) return;
    Object* owner = c->owner;
    if (c->bEnableNotified) {
        c->bEnableNotified = false;
        c->OnDisable();
    }
    // Set before OnDestroy, so a nested call for the same component returns at once. The order is
    // OnDisable if owed, leaving the lists, stopping routines, OnDestroy, and last the erase that
    // deletes it.
    c->bRemoved = true;
    ForgetComponent(c);
    StopRoutines(c);
    if (c->bAwoken) c->OnDestroy();
    auto& list = owner->componentList;
    for (auto i = list.begin(); i != list.end(); ++i)
        if (i->get() == c) {
            list.erase(i);
            break;
        }
}

void Engine::DestroyNow(Object* object) {
    if (!object || object->bDestroying) return;
    std::vector<Object*> tree;
    object->ForEachInTree([&](Object* o) { tree.push_back(o); }, true);
    // The whole tree is marked before the first hook, so Find and Roots already pass over it while
    // the hooks run.
    for (Object* o : tree) o->bDestroying = true;
    OnHierarchyChanged();
    for (Object* o : tree) {
        for (auto& c : o->componentList) {
            if (c->bRemoved) continue;
            if (c->bEnableNotified) {
                c->bEnableNotified = false;
                c->OnDisable();
            }
            c->bRemoved = true;
            ForgetComponent(c.get());
            StopRoutines(c.get());
            if (c->bAwoken) c->OnDestroy();
        }
    }
    // Hooks for the entire subtree are finished by now, so each could still reach its relatives;
    // only from here on is memory given up.
    std::unique_ptr<Object> owned;
    auto& list = object->parentObj ? object->parentObj->childList : roots;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == object) {
            owned = std::move(*it);
            list.erase(it);
            break;
        }
    // `owned` ends here, taking the subtree with it.
}

Object* Engine::Find(std::string_view name) const {
    Object* found = nullptr;
    // Depth first, a parent before its children, and the first match wins. An inactive object
    // hides its whole subtree from the search. The lambda receives itself as an argument in order
    // to recurse.
    auto visit = [&](Object* o, auto& self) -> bool {
        if (!o->activeSelf() || o->bDestroying) return false;
        if (o->name == name) {
            found = o;
            return true;
        }
        for (auto& c : o->childList)
            if (self(c.get(), self)) return true;
        return false;
    };
    for (auto& r : roots)
        if (visit(r.get(), visit)) break;
    return found;
}

std::vector<Object*> Engine::Roots() const {
    std::vector<Object*> out;
    for (auto& r : roots)
        if (!r->bDestroying) out.push_back(r.get());
    return out;
}

void Engine::KeepAcrossLoads(Object* object) {
    if (!object) return;
    // UnloadScene looks at the flag on roots alone, so the object has to become a root for it to
    // count.
    if (object->parentObj) object->SetParent(nullptr, true);
    object->keepAcrossLoads = true;
}

// Reaches disabled components too, as long as they have awoken; those created by a hook here are
// past n and are not called.
void Engine::NotifyApplicationPause(bool paused) {
    for (size_t i = 0, n = allComponents.size(); i < n; ++i)
        if (Component* c = allComponents[i]; c && !c->bRemoved && c->bAwoken) c->OnApplicationPause(paused);
}

void Engine::NotifyApplicationQuit() {
    for (size_t i = 0, n = allComponents.size(); i < n; ++i)
        if (Component* c = allComponents[i]; c && !c->bRemoved && c->bAwoken) c->OnApplicationQuit();
}

// Runs near the start of the next Step, before input is applied.
void Engine::Post(std::function<void()> call) { posted.push_back(std::move(call)); }

// --- scenes ---

bool Engine::SceneExists(std::string_view name) const {
    if (!Content::IsSafeRelativePath(name)) return false;
    auto path = Content::Resolve("scenes/" + std::string(name) + ".json");
    return path && std::ifstream(*path).good();
}

// Only notes the name, and RunSceneLoad acts on it at the end of the frame. A later request in the
// same frame replaces this one, and an empty name means no request.
void Engine::LoadScene(std::string_view name) { requestedScene = std::string(name); }

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
    asyncLoad = std::make_shared<AsyncLoad>();
    asyncLoad->sceneName = std::string(name);
    // Counted down by RunSceneLoad: the first call leaves 1 and sets progress to 0.9, the second
    // reaches 0 and loads.
    asyncFramesLeft = 2;  // progress shows for a frame before the switch
    return asyncLoad;
}

void Engine::UnloadScene() {
    // Collected first, because DestroyNow erases from roots.
    std::vector<Object*> doomed;
    for (auto& r : roots)
        if (!r->keepAcrossLoads) doomed.push_back(r.get());
    for (Object* o : doomed) DestroyNow(o);
    ForEachSystem([&](System& s) { s.OnSceneUnloaded(); });
}

void Engine::RunSceneLoad() {
    if (asyncLoad && !requestedScene.empty()) asyncLoad.reset();  // a direct load wins
    if (asyncLoad) {
        if (--asyncFramesLeft > 0) {
            asyncLoad->progress = 0.9f;
        } else {
            auto load = asyncLoad;
            // Cleared before loading, so that an async load requested by the new scene's hooks is
            // not wiped; the local copy keeps this record alive.
            asyncLoad.reset();
            bool ok = LoadSceneNow(load->sceneName);
            load->failed = !ok;
            load->progress = 1.0f;
            load->isDone = true;
        }
    }
    if (requestedScene.empty()) return;
    std::string name;
    // Emptied before the load, so a LoadScene called while the new scene is built stays for the
    // next frame.
    name.swap(requestedScene);
    LoadSceneNow(name);
}

bool Engine::LoadSceneNow(std::string_view name) {
    // The name is checked before it becomes part of a path. This and a failed read return before
    // anything is unloaded, so the current scene stays.
    if (!Content::IsSafeRelativePath(name)) {
        Log::Error("scene: refused scene name \"" + std::string(name) + "\"");
        return false;
    }
    auto text = Content::ReadText("scenes/" + std::string(name) + ".json");
    if (!text) {
        Log::Error("scene: no scene named \"" + std::string(name) + "\"");
        return false;
    }
    return LoadSceneFromText(name, *text);
}

bool Engine::LoadSceneFromText(std::string_view name, std::string_view json) {
    // Checked before UnloadScene, so text that fails validation leaves the running scene
    // untouched.
    if (!Prefabs::ValidateText(json, "scene " + std::string(name))) return false;
    UnloadScene();
    sceneName = std::string(name);
    // Set before building, so that Awake in the new scene already reads timeSinceLevelLoad as 0.
    sceneLoadTime = time;
    return Prefabs::BuildScene(json, "scene " + std::string(name));
}

// --- static accessors ---

namespace Time {
// Precision falls as the game runs: past 65536 s neighbouring floats are 1/128 s apart, so long
// spans are better taken from timeAsDouble.
float time() { return static_cast<float>(Engine::Get().time); }
double timeAsDouble() { return Engine::Get().time; }
float deltaTime() { return Engine::Get().delta; }
float timeSinceLevelLoad() { return static_cast<float>(Engine::Get().time - Engine::Get().sceneLoadTime); }
uint64_t frameCount() { return Engine::Get().frame; }
float fixedDeltaTime() { return kFixedDeltaTime; }
}  // namespace Time

namespace Input {
bool PointerDown() { return Engine::Get().Input().down; }
bool PointerUp() { return Engine::Get().Input().up; }
bool PointerHeld() { return Engine::Get().Input().held; }
Vec2 PointerPosition() { return Engine::Get().Input().position; }
bool BackKeyDown() { return Engine::Get().Input().backDown; }
bool BackKey() { return Engine::Get().Input().backHeld; }
// Queued only; the flags read above change at the next Step.
void InjectPointer(PointerEvent event, Vec2 p) { Engine::Get().Input().pending.push_back({event, p}); }
// With nothing else queued, the next frame shows down and the one after it up.
void InjectTap(Vec2 p) {
    InjectPointer(PointerEvent::Press, p);
    InjectPointer(PointerEvent::Release, p);
}
void InjectBackKey(bool pressed) { Engine::Get().Input().pendingBack.push_back(pressed); }
}  // namespace Input

}  // namespace engine
