#pragma once
#include <memory>

namespace Engine {

// Shared by an object and every handle to it; `alive` turns false when the object is destroyed.
struct ObjectLife {
    bool alive = true;
};

// Base of everything that lives in a scene and can be handed out as a Ref.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    // True once the object has been destroyed (it may still be in memory until the frame ends).
    bool IsDestroyed() const { return !life_->alive; }

protected:
    void MarkDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<ObjectLife> life_ = std::make_shared<ObjectLife>();
};

// Weak handle to an object: reads as none once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = LifeOf(target);
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    template <class U>
    static std::shared_ptr<ObjectLife> LifeOf(U* target) {
        if constexpr (std::is_base_of_v<Object, U>) {
            return static_cast<const Object*>(target)->Life();
        } else {
            // Interfaces implemented by components reach the object through a cross cast.
            const auto* object = dynamic_cast<const Object*>(target);
            return object ? object->Life() : nullptr;
        }
    }

    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

// True when the pointer is null or its object was destroyed.
inline bool IsNone(const Object* o) { return o == nullptr || o->IsDestroyed(); }

}  // namespace Engine
