#pragma once
// Weak handles to scene objects and components: a `Ref<T>` reads as none once
// its target has been destroyed (at the end of the frame in which Destroy was
// asked), so code can keep handles across frames without dangling pointers.
#include <memory>

namespace engine {

// Shared flag that outlives the object it describes.
struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at.
class Tracked {
public:
    Tracked() : life(std::make_shared<LifeToken>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { life->alive = false; }
    const std::shared_ptr<LifeToken>& Life() const { return life; }
    bool IsAlive() const { return life->alive; }

protected:
    void MarkDead() { life->alive = false; }

private:
    std::shared_ptr<LifeToken> life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr(p), token(p ? p->Life() : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    // The target, or nullptr once it has been destroyed.
    T* get() const { return token && token->alive ? ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() { ptr = nullptr; token.reset(); }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> token;
};

}  // namespace engine
